#pragma once

namespace skyramp {

class CarController;
class Rigidbody;
class SceneObject;

// The skid the finish line puts the car into: no gas, hand brake on, full lock to the left,
// drifting, cut-gas off, and a body that slows and stops turning (drag 2.5, angular drag 6).
void skidAtFinish(CarController* car, Rigidbody* body);

// The car's skid once the finish line is crossed. Three of its rules write one: the finish
// sequence (CarRotationSet) the plain skid above, the finish rule (player_Car) its own over it
// (cut gas on, counter-steering 0), and the tyre grip (HandleTyreGrip), while a grip zone holds
// the car, the plain skid over both. Each of them calls this, so the outcome is that precedence
// whichever order the finish trigger reaches them in.
void settleFinishSkid(SceneObject& car);

} // namespace skyramp
