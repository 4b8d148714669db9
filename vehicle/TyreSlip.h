#pragma once
#include <cstddef>

namespace skyramp {

class CarController;

// How hard a tyre slides, 0 (gripping) to 1: its sideways slip, and for a rear wheel at least
// the lock of a pulled hand brake (stronger with speed). A wheel in the air, or a car slower
// than a walk, does not slide. The tyre squeal and the skid marks both follow it.
float tyreSlip(const CarController& car, size_t wheel);

// Below this the tyre grips quietly and leaves no mark.
inline constexpr float kTyreSlipFrom = 0.15f;

} // namespace skyramp
