#pragma once
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace skyramp {

// The root of one screen of user interface, drawn over the 3D view. Layout happens in canvas
// units: the canvas is `referenceSize` high on every screen (with the default match of 1) and
// as wide as the screen's aspect ratio makes it, so a 20:9 phone gets a wider canvas than a
// 16:9 one and edge-anchored content moves out to the edges. Canvases draw in `sortOrder`,
// then in the order they were shown; later ones are on top and win hits.
class Canvas : public Component {
public:
    glm::vec2 referenceSize{1280.0f, 720.0f};
    float match = 1.0f; // 0 keeps the reference width, 1 the reference height (log blend between)
    int sortOrder = 0;

    // Pixels per canvas unit on a screen of the given size.
    float scaleFor(glm::vec2 screen) const;
    // The canvas's size in canvas units on that screen.
    glm::vec2 sizeFor(glm::vec2 screen) const { return screen / scaleFor(screen); }

    void onEnable() override;
    void onDisable() override;
};

} // namespace skyramp
