#pragma once

namespace skyramp {

class CarController;
class Rigidbody;

// The skid the finish line puts the car into: no gas, hand brake on, full lock to the left,
// drifting, cut-gas off, and a body that slows and stops turning (drag 2.5, angular drag 6).
void skidAtFinish(CarController* car, Rigidbody* body);

} // namespace skyramp
