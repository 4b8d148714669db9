#pragma once

namespace skyramp {

// The engine speed a car's sound follows: its road speed through a simple gearbox. Gear g
// (1-based) runs from rest to g/gears of the top speed at the red line, so the revs climb
// through each gear and drop at every change up.
struct EngineRevs {
    float idleRpm = 900.0f;
    float redlineRpm = 6500.0f;
    int gears = 5;
    float topSpeed = 150.0f; // km/h

    int gear = 1;
    float rpm = 900.0f;

    // One step: road speed in km/h (either way), throttle 0..1 (free revving while standing
    // still or airborne), the time step for the revs to follow.
    void update(float speedKmh, float throttle, bool wheelsOnGround, float dt);
    // The revs the road speed gives in the current gear, before smoothing.
    float targetRpm(float speedKmh, float throttle, bool wheelsOnGround) const;
    // 0 at idle .. 1 at the red line.
    float load() const;
};

} // namespace skyramp
