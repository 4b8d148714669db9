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

namespace {
template <class T, class... Args> T& once(Engine& e, Args&&... args) {
    if (T* t = e.system<T>())
        return *t;
    return e.addSystem<T>(std::forward<Args>(args)...);
}
} // namespace

std::string assembleEngine(Engine& engine, const EngineConfig& config) {
    if (config.window) {
        auto& window = once<WindowSystem>(engine, engine, *config.window);
        if (!window.ok())
            return "cannot open a window: " + window.error();
    }
    if (!engine.system<WindowSystem>())
        textures::setPixelsNeeded(false); // nothing is ever drawn
    RenderSystem& renderer = once<RenderSystem>(engine);
    if (config.keepFrameReadable)
        renderer.setKeepFrameReadable(true);
    once<PhysicsWorld>(engine);
    installInterface(engine, config.speakers, config.heard);
    once<AnalyticsSystem>(engine, config.analyticsDir);
    once<ShareSystem>(engine);
    if (config.ads)
        once<LocalAdNetwork>(engine, engine, *config.ads);
    return {};
}

} // namespace skyramp::content
