/*
 * Adds a TrackMap component to the HUD canvas, builds the panel, picture and car dot, and hands it
 * pointers to them; the component's own size sets both panel and picture.
 */
#include "content/scenes/gameplay/TrackMapSetting.h"

#include "content/builders/UiStyle.h"
#include "driving/TrackMap.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace skyramp::content {

TrackMap& buildTrackMap(SceneObject& hudCanvas) {
    auto* map = hudCanvas.addComponent<TrackMap>();
    SceneObject& box = style::panel(hudCanvas, "TrackMapBox", {{0, 0}, {20, 266}, map->size}).gameObject();
    // With the pivot in the corner, the offset (20, 266) places the box's corner, whatever the
    // map's size.
    box.getComponent<UiRect>()->pivot = {0, 0};
    UiImage& picture = ui::image(box, "TrackMapPicture", {{0.5f, 0.5f}, {0, 0}, map->size}, glm::vec4(1.0f));
    picture.raycastTarget = false;
    UiImage& dot = ui::image(box, "TrackMapCar", {{0, 0}, {0, 0}, {14, 14}}, {1.0f, 0.2f, 0.15f, 1.0f});
    dot.sprite = sprites::circle();
    dot.raycastTarget = false;
    // Centred, so a position set on the dot means its middle.
    dot.gameObject().getComponent<UiRect>()->pivot = {0.5f, 0.5f};
    map->box = &box;
    map->picture = &picture;
    map->carDot = dot.gameObject().getComponent<UiRect>();
    return *map;
}

} // namespace skyramp::content
