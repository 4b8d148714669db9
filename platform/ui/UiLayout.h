#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "platform/ui/UiGeometry.h"

namespace skyramp {

class Canvas;
class SceneObject;
class UiRect;

// One laid-out object of a canvas for this frame.
struct UiNode {
    SceneObject* object = nullptr;
    UiRect* rect = nullptr; // null: the object fills its parent
    UiBox local;            // in the object's layout space (canvas units)
    UiAffine toScreen;      // layout space to screen pixels
    UiBox screen;           // where it is on screen
    UiBox clip;             // what of the screen it may draw on and be hit in
    float alpha = 1.0f;
    float rotation = 0.0f;

    float pixelsPerUnit() const { return toScreen.scale.y; }
    bool hitAt(glm::vec2 p) const { return screen.contains(p) && clip.contains(p); }
};

// Every active object of a canvas, parents before children, siblings in order: the drawing
// order, and in reverse the hit-testing order.
void layoutCanvas(const Canvas& canvas, glm::vec2 screen, std::vector<UiNode>& out);
// One object's node, found by walking up to its canvas; nothing when the object is hidden or
// not under an enabled canvas.
std::optional<UiNode> layoutOf(const SceneObject& object, glm::vec2 screen);

} // namespace skyramp
