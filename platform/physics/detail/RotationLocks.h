#pragma once
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btVector3.h>

// Rotation locks about a body's own axes. Bullet only locks world axes, so a partly locked body
// has the locked part of its angular velocity removed before each sub-step and the locked part
// of the sub-step's turn undone after it.
namespace skyramp::physics {

// `locked` bits: 1 = own X, 2 = own Y, 4 = own Z; `orientation` is the body's at the sub-step start.
btVector3 removeLockedSpin(const btVector3& angularVelocity, const btQuaternion& orientation,
                           unsigned locked);
btQuaternion removeLockedTurn(const btQuaternion& before, const btQuaternion& after, unsigned locked);

} // namespace skyramp::physics
