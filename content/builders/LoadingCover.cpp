/*
 * Builds the opaque black layer and its centred title on one canvas, then hides the canvas and
 * returns it for the caller to show.
 */
#include "content/builders/LoadingCover.h"

#include "content/builders/UiStyle.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiBuilder.h"

namespace skyramp::content {

namespace {
constexpr int kOverEverything = 20; // above every prompt of every screen
}

SceneObject& loadingCover(Engine& engine) {
    SceneObject& cover = ui::canvas(engine, "loadingpanel", kOverEverything);
    ui::panel(cover, "Cover", {0, 0, 0, 1});
    style::title(cover, "Loading", "LOADING...", {{0.5f, 0.5f}, {0, 0}, {600, 80}}, 50.0f);
    cover.hide();
    return cover;
}

} // namespace skyramp::content
