#pragma once

namespace skyramp {
class Engine;
}

namespace skyramp::content {

// The camera paths of the cinematic start countdown, "Animation/AnimCamera2" to
// "Animation/AnimCamera5": local motions of the countdown camera around the car.
void registerCameraPaths(Engine& engine);

} // namespace skyramp::content
