#pragma once

namespace skyramp {
class Engine;
class Scene;
} // namespace skyramp

namespace skyramp::content {

// A showcase of what levels are built from: ground, a road with a banked bend, a ramp, a
// loop, buildings, props, a vehicle rolling along, confetti and nitro flames under a location
// sky (the "LocationMode" saved key, 0 New York to 3 UK, picks it).
void buildRenderDemoScene(Engine& engine, Scene& scene);
inline constexpr const char* kRenderDemoScene = "RenderDemo";

} // namespace skyramp::content
