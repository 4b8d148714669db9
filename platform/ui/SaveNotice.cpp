/*
 * Puts a strip on screen that tells the player about trouble with the save. endFrame() polls the
 * store and shows its start notice and its save problem at most once each; show() builds the strip
 * and notes the unscaled time, by which endFrame() later takes it down.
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

// The strip names files by their name; the full path is in the log.
std::string withoutFolder(std::string text, const std::filesystem::path& file) {
    const std::string folder = file.parent_path().string() + "/";
    // A path without a folder leaves just "/", and removing that would strip every slash from the
    // text.
    if (folder.size() > 1)
        for (size_t at; (at = text.find(folder)) != std::string::npos;)
            text.erase(at, folder.size());
    return text;
}
} // namespace

void SaveNotice::show(Engine& engine, const std::string& text) {
    // The life token tells whether the strip still exists, since the raw pointer cannot.
    if (notice_ && !noticeLife_.expired())
        engine.destroy(notice_);
    SceneObject& layer = ui::canvas(engine, kObjectName, kSortOrder);
    layer.dontDestroyOnLoad();
    UiImage& strip = ui::image(layer, "Strip", {{0.5f, 0.0f}, {0.0f, 12.0f}, {860.0f, 56.0f}}, kBack);
    ui::text(strip.gameObject(), "Text", text, {{0.5f, 0.5f}, {0.0f, 0.0f}, {840.0f, 52.0f}}, 26.0f);
    notice_ = &layer;
    noticeLife_ = layer.lifeToken();
    shownAt_ = engine.time().unscaledTime();
    engine.log().info("Told the player: " + text);
}

void SaveNotice::endFrame(Engine& engine) {
    const KeyValueStore& store = engine.store();
    const double now = engine.time().unscaledTime();
    // Worked out before show() can run, so the branches below return right after it; otherwise the
    // stale value would remove the new strip at once.
    const bool showing = notice_ && now - shownAt_ < kShownSeconds;
    if (!startShown_ && !store.startNotice().empty()) {
        startShown_ = true;
        show(engine, store.startNotice());
        return;
    }
    // A problem waits until the strip on screen has had its time.
    if (!problemShown_ && !store.saveProblem().empty() && !showing) {
        problemShown_ = true;
        show(engine, withoutFolder("Progress cannot be saved: " + store.saveProblem(), store.path()));
        return;
    }
    if (notice_ && !showing) {
        if (!noticeLife_.expired())
            engine.destroy(notice_);
        notice_ = nullptr;
    }
}

} // namespace skyramp
