#pragma once
#include <glm/glm.hpp>

#include "platform/ui/UiSelectable.h"

namespace skyramp {

class UiRect;

// A horizontal strip that scrolls `content` (a child, usually wider than the strip) by
// dragging, also when the drag starts on a button inside it. Code scrolls it by setting the
// content's anchored position, as the level grid does. With `clampToContent` the content's
// edges never come inside the strip's. Give the strip's UiRect `clipChildren` to cut the
// content at its edges.
class ScrollStrip : public UiSelectable {
public:
    UiRect* content = nullptr;
    bool clampToContent = true;

    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    bool followsDrag() const override { return true; }
    bool scrollsChildren() const override { return true; }

    // Keeps the content's edges outside the strip's (when clamping).
    void clamp();
    // A mouse wheel turned over the strip: positive notches reveal what lies to the right.
    void wheel(float notches);
    static constexpr float kWheelStep = 240.0f; // canvas units a notch

private:
    float startX_ = 0.0f;
};

} // namespace skyramp
