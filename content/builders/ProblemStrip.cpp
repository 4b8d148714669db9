/*
 * Shows a message strip on its own canvas for a limited time. The name is the key: a second call
 * with it replaces the earlier strip, so it must not be the name of some other object.
 */
#include "content/builders/ProblemStrip.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace skyramp::content {

namespace {
constexpr int kSortOrder = 940; // over the screens, under the save notice
constexpr glm::vec4 kBack{0.55f, 0.08f, 0.08f, 0.92f};
} // namespace

SceneObject& showProblemStrip(Engine& engine, const std::string& name, const std::string& text,
                              float seconds) {
    if (SceneObject* old = engine.find(name))
        engine.destroy(old);
    SceneObject& layer = ui::canvas(engine, name, kSortOrder);
    UiImage& strip = ui::image(layer, "Strip", {{0.5f, 0.0f}, {0.0f, 80.0f}, {1100.0f, 80.0f}}, kBack);
    ui::text(strip.gameObject(), "Text", text, {{0.5f, 0.5f}, {0.0f, 0.0f}, {1080.0f, 76.0f}}, 20.0f);
    // The returned reference is good only until this timed destroy, or until another call replaces
    // the strip.
    engine.destroy(&layer, seconds);
    return layer;
}

} // namespace skyramp::content
