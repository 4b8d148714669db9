#pragma once
#include "platform/engine/Component.h"

namespace skyramp {

class CarController;
class GroundMarks;

// Tyre marks where the car's wheels slide: each wheel lays its own strip on the surface under
// it while its slip (TyreSlip.h, what the squeal follows) is past quiet grip, darker the harder
// it slides. A car whose tyres are silenced (it carries a SkidOff) leaves none.
class SkidMarks : public Component {
public:
    GroundMarks* marks = nullptr; // where the strips go (set by the builder)
    float tyreWidth = 0.25f;      // metres

    void start() override;
    void lateUpdate() override;

private:
    CarController* car_ = nullptr;
};

} // namespace skyramp
