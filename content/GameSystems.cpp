/*
 * Brings an engine up to the full set of game systems, adding input, physics, rendering,
 * interface, sharing and analytics in that order.
 */
#include "content/GameSystems.h"

#include "platform/analytics/AnalyticsSystem.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/share/ShareSystem.h"
#include "platform/ui/InstallInterface.h"
#include "platform/vehicle/DriverInput.h"

namespace skyramp::content {

void installGameSystems(Engine& engine, bool speakers, const char* dataDir) {
    // An existing system is kept, so a caller can install its own variant or settings first.
    if (!engine.system<VehicleInputSystem>())
        engine.addSystem<VehicleInputSystem>();
    if (!engine.system<PhysicsWorld>())
        engine.addSystem<PhysicsWorld>();
    RenderSystem::of(engine);
    installInterface(engine, speakers);
    if (!engine.system<ShareSystem>())
        engine.addSystem<ShareSystem>();
    // dataDir is used only when the analytics system is created here.
    if (!engine.system<AnalyticsSystem>())
        engine.addSystem<AnalyticsSystem>(dataDir);
}

} // namespace skyramp::content
