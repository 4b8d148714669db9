/*
 * Removes rotation about a body's locked own axes, from a spin vector and from a finished turn.
 * With no lock the input comes back; with three the spin is zero and the old orientation stays.
 * One lock subtracts that axis's share, two keep only the free axis's share.
 */
#include "platform/physics/detail/RotationLocks.h"

#include <LinearMath/btMatrix3x3.h>
#include <bit>

namespace skyramp::physics {

namespace {
btVector3 ownAxis(const btQuaternion& q, int i) {
    return btMatrix3x3(q).getColumn(i);
}
int onlyAxis(unsigned bits) {
    return bits & 1u ? 0 : bits & 2u ? 1 : 2;
}
// The part of `delta` that turns about `axis` (swing-twist split).
btQuaternion twistAbout(const btQuaternion& delta, const btVector3& axis) {
    const btVector3 v(delta.x(), delta.y(), delta.z());
    const btVector3 p = axis * v.dot(axis);
    btQuaternion twist(p.x(), p.y(), p.z(), delta.w());
    const btScalar len = twist.length();
    // Both p and w vanish for a half turn about an axis at right angles, which leaves nothing to
    // normalise.
    if (len < btScalar(1e-9))
        return btQuaternion::getIdentity();
    return twist / len;
}
} // namespace

btVector3 removeLockedSpin(const btVector3& w, const btQuaternion& orientation, unsigned locked) {
    locked &= 7u;
    if (locked == 0)
        return w;
    if (locked == 7u)
        return btVector3(0, 0, 0);
    if (std::popcount(locked) == 1) {
        const btVector3 a = ownAxis(orientation, onlyAxis(locked));
        return w - a * w.dot(a);
    }
    // Locks 5 (X and Z) invert to 2, so only spin about own Y survives.
    const btVector3 f = ownAxis(orientation, onlyAxis(~locked & 7u));
    return f * w.dot(f);
}

btQuaternion removeLockedTurn(const btQuaternion& before, const btQuaternion& after, unsigned locked) {
    locked &= 7u;
    if (locked == 0)
        return after;
    if (locked == 7u)
        return before;
    const btQuaternion delta = after * before.inverse();
    if (std::popcount(locked) == 1) {
        const btQuaternion twist = twistAbout(delta, ownAxis(before, onlyAxis(locked)));
        // delta is swing times twist, so the inverse on the right leaves the swing.
        return (delta * twist.inverse() * before).normalized();
    }
    const btQuaternion twist = twistAbout(delta, ownAxis(before, onlyAxis(~locked & 7u)));
    return (twist * before).normalized();
}

} // namespace skyramp::physics
