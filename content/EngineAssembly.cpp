/*
 * Adds the systems a run of the game needs to an engine, as one config selects them. A requested
 * window that fails to open ends the assembly there, before the renderer and the systems after it
 * are added.
 */
#include "content/EngineAssembly.h"

#include "platform/ads/LocalAdNetwork.h"
#include "platform/analytics/AnalyticsSystem.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextureFiles.h"
#include "platform/share/ShareSystem.h"
#include "platform/ui/InstallInterface.h"

namespace skyramp::content {

std::string assembleEngine(Engine& engine, const EngineConfig& config) {
    if (config.window) {
        auto& window = engine.systemOrAdd<WindowSystem>(engine, *config.window);
        if (!window.ok())
            return "cannot open a window: " + window.error();
    }
    // Asks the engine, not the config: a caller may have added its own window beforehand, and then
    // pixels are needed though config.window is empty.
    if (!engine.system<WindowSystem>())
        textures::setPixelsNeeded(false); // nothing is ever drawn
    RenderSystem& renderer = engine.systemOrAdd<RenderSystem>();
    if (config.keepFrameReadable)
        renderer.setKeepFrameReadable(true);
    engine.systemOrAdd<PhysicsWorld>();
    installInterface(engine, config.speakers, config.heard);
    engine.systemOrAdd<AnalyticsSystem>(config.analyticsDir);
    engine.systemOrAdd<ShareSystem>();
    if (config.ads)
        engine.systemOrAdd<LocalAdNetwork>(engine, *config.ads);
    return {};
}

} // namespace skyramp::content
