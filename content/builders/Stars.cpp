/*
 * Builds a star as a tinted image with the star sprite, and keeps it out of hit testing so that it
 * takes no presses.
 */
#include "content/builders/Stars.h"

#include "content/builders/Artwork.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiImage.h"

namespace skyramp::content {

SceneObject& star(SceneObject& parent, std::string name, const ui::Place& place, glm::vec4 color) {
    UiImage& s = ui::image(parent, std::move(name), place, color);
    s.sprite = starSprite();
    s.raycastTarget = false;
    return s.gameObject();
}

} // namespace skyramp::content
