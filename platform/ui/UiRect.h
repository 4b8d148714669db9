#pragma once
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/ui/UiGeometry.h"

namespace skyramp {

// Where a user-interface object sits inside its parent's rectangle, in canvas units, y down.
// Anchors are fractions of the parent rectangle (0,0 top left .. 1,1 bottom right); when both
// anchors are equal the object keeps `sizeDelta` as its size, otherwise it stretches between
// them and `sizeDelta` is added. `anchoredPosition` moves the pivot away from the anchors'
// reference point. Objects inside a canvas without a UiRect fill their parent.
class UiRect : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
    glm::vec2 scale{1.0f};     // about the pivot; children scale with it
    float rotation = 0.0f;     // degrees clockwise; turns this object's own drawing only
    float alpha = 1.0f;        // multiplies this object's drawing and its children's
    bool clipChildren = false; // children are cut to this rectangle (scroll strips)

    // Written by animators on top of the authored values above, so stopping an animation
    // returns the object to how the scene built it.
    struct Motion {
        glm::vec2 offset{0.0f};
        float scale = 1.0f;
        float alpha = 1.0f;
        float rotation = 0.0f;
    } motion;

    // Stretches over the whole parent (with an optional inset on every side).
    void fillParent(float inset = 0.0f);
    // Anchors and pivot at the same point of the parent, with a fixed size.
    void place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);

    // This rectangle inside `parent` (both in the parent's layout space), before scaling.
    UiBox layoutIn(const UiBox& parent) const;
    // The pivot's location inside `parent`, the point scaling happens about.
    glm::vec2 pivotIn(const UiBox& parent) const;
};

} // namespace skyramp
