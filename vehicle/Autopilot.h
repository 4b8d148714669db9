#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

namespace skyramp {

class CarController;

// A driver for testing and demos: follows a driving line (points from start to finish) by
// working the car's throttle, brake and steering, as a player would; the car package does the
// rest. It looks a little way ahead along the line, steers towards that point, and eases off
// before sharp bends. It lets go of the controls once the run starts to end.
class Autopilot : public Component {
public:
    std::vector<Vec3> line;
    float cruiseKmh = 120.0f; // on straights
    float cornerKmh = 55.0f;  // through the sharpest bends
    float lookAhead = 10.0f;  // metres ahead along the line, plus 0.5 s of travel
    float steerGain = 2.2f;   // steering per radian of heading error

    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;

    size_t segment() const { return segment_; }
    bool finished() const { return finished_; }

private:
    Vec3 pointAhead(const Vec3& from, float distance) const;
    float bendAhead(float distance) const; // degrees of heading change over that distance
    void advance(const Vec3& position);
    void letGo();

    CarController* car_ = nullptr;
    size_t segment_ = 0;
    bool finished_ = false;
};

} // namespace skyramp
