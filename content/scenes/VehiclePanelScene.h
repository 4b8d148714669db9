#pragma once

namespace skyramp {
class Engine;
class Scene;
} // namespace skyramp

namespace skyramp::content {

// The garage "VehiclePanel": a turntable with the twelve display vehicles, their stats, the
// buy and next buttons, and the garage's settings, exit, rating and avatar prompts.
void buildVehiclePanelScene(Engine& engine, Scene& scene);

} // namespace skyramp::content
