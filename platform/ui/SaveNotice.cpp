/*
 * Looks at the store's save problem at the end of each frame and, at the first one found, builds a
 * strip of UI that quotes it. The time it was shown doubles as the "already told" flag and is
 * never reset, so later frames only wait to take the strip down.
 */
#include "platform/ui/SaveNotice.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace skyramp {

namespace {
constexpr int kSortOrder = 950; // over every screen and the banners
constexpr glm::vec4 kBack{0.55f, 0.08f, 0.08f, 0.92f};
} // namespace

void SaveNotice::endFrame(Engine& engine) {
    const double now = engine.time().unscaledTime();
    if (!shown()) {
        const std::string& problem = engine.store().saveProblem();
        if (problem.empty())
            return;
        shownAt_ = now;
        SceneObject& layer = ui::canvas(engine, kObjectName, kSortOrder);
        // A scene change within the six seconds must not take the notice away with the old scene.
        layer.dontDestroyOnLoad();
        UiImage& strip = ui::image(layer, "Strip", {{0.5f, 0.0f}, {0.0f, 12.0f}, {860.0f, 56.0f}}, kBack);
        ui::text(strip.gameObject(), "Text", "Progress cannot be saved: " + problem,
                 {{0.5f, 0.5f}, {0.0f, 0.0f}, {840.0f, 52.0f}}, 26.0f);
        notice_ = &layer;
        noticeLife_ = layer.lifeToken();
        engine.log().info("Told the player that progress cannot be saved (" + problem + ")");
        return;
    }
    if (notice_ && now - shownAt_ >= kShownSeconds) {
        // Something else may have destroyed the layer already; the life token tells so without
        // touching the pointer.
        if (!noticeLife_.expired())
            engine.destroy(notice_);
        notice_ = nullptr;
    }
}

} // namespace skyramp
