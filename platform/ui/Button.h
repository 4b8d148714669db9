#pragma once
#include <functional>
#include <glm/glm.hpp>

#include "platform/ui/UiSelectable.h"

namespace skyramp {

// A button: `onClick` runs when a press is released over it. Hold buttons (nitro, pedals)
// use `onPress` and `onRelease`, which bracket every press, also one that slides off or is cut
// short by hiding the button. A button that is not interactable takes no presses and shows
// `disabledTint`; while held it shows `pressedTint`. The tints colour the UiImage on the
// same object.
class Button : public UiSelectable {
public:
    std::function<void()> onClick;
    std::function<void()> onPress;
    std::function<void()> onRelease;
    glm::vec4 normalTint{1.0f};
    glm::vec4 pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledTint{0.6f, 0.6f, 0.6f, 0.55f};

    bool held() const { return holds_ > 0; }

    void onPointerDown(const PointerEvent&) override;
    void onPointerUp(const PointerEvent&) override;
    void onPointerClick(const PointerEvent&) override;
    void onPointerCancel() override;
    void awake() override { refreshLook(); }
    void lateUpdate() override { refreshLook(); }
    void onDisable() override;

private:
    void letGo();
    void refreshLook();
    int holds_ = 0;
};

} // namespace skyramp
