/*
 * Grows strips of quads from successive contact points and ages them until they have faded. Each
 * trail remembers its last point and edge corners, and extend joins the next quad to them so that
 * a strip has no gaps. All trails put their quads in one queue in the order they were laid, which
 * lets both the capacity limit and the expiry in update drop from the front.
 */
#include "platform/render/GroundMarks.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/render/LiveList.h"

namespace skyramp {

namespace {
constexpr float kLift = 0.02f; // metres above the surface, against depth fighting
}

void GroundMarks::onEnable() {
    LiveList<GroundMarks>::add(this);
}
void GroundMarks::onDisable() {
    LiveList<GroundMarks>::remove(this);
}
// Removing an item that is not listed does nothing, so this is harmless after onDisable.
GroundMarks::~GroundMarks() {
    LiveList<GroundMarks>::remove(this);
}

void GroundMarks::extend(size_t trail, const glm::vec3& point, const glm::vec3& normal, float width,
                         float strength) {
    if (trail >= trails_.size())
        trails_.resize(trail + 1);
    TrailEnd& end = trails_[trail];
    const glm::vec3 at = point + normal * kLift;
    const float moved = glm::length(at - end.point);
    // The stored end is left alone, so short steps add up: at 0.1 m a call and a minStep of 0.25,
    // the third call lays a quad.
    if (end.down && moved < minStep)
        return;
    const glm::vec3 along = end.down && moved > 1e-4f ? (at - end.point) / moved : glm::vec3(0.0f);
    // With the normal up (+Y) and travel along +Z this points to +X, the right-hand side. It is
    // zero for a new strip or for movement straight along the normal, and both restart the strip
    // below.
    glm::vec3 side = glm::cross(normal, along);
    const float sideLength = glm::length(side);
    if (!end.down || moved > breakDistance || sideLength < 1e-4f) {
        // The first point of a strip: nothing drawn until the wheel has moved on.
        end = TrailEnd{true, at, at, at};
        return;
    }
    side *= width * 0.5f / sideLength;
    const glm::vec3 left = at - side, right = at + side;
    // A restart stores the same point in both edges, so equality marks a strip without a quad yet.
    const bool fresh = end.left == end.right; // the strip's first quad starts square
    const glm::vec3 startLeft = fresh ? end.point - side : end.left;
    const glm::vec3 startRight = fresh ? end.point + side : end.right;
    quads_.push_back({{startLeft, startRight, right, left}, std::clamp(strength, 0.0f, 1.0f), 0.0f});
    while (quads_.size() > capacity)
        quads_.pop_front();
    end = TrailEnd{true, at, left, right};
}

void GroundMarks::lift(size_t trail) {
    if (trail < trails_.size())
        trails_[trail].down = false;
}

void GroundMarks::clear() {
    quads_.clear();
    trails_.clear();
}

float GroundMarks::opacityOf(const Quad& q) const {
    // With a hold of 8 and a fade of 4, a quad aged 10 is half faded. A fade of zero skips the
    // division and cuts off after the hold.
    const float fade = fadeSeconds > 0.0f ? std::clamp((q.age - holdSeconds) / fadeSeconds, 0.0f, 1.0f)
                                          : (q.age > holdSeconds ? 1.0f : 0.0f);
    return color.a * q.strength * (1.0f - fade);
}

void GroundMarks::update() {
    const float dt = engine().time().deltaTime();
    for (Quad& q : quads_)
        q.age += dt;
    // Laid in time order, so the oldest are at the front.
    while (!quads_.empty() && quads_.front().age >= holdSeconds + fadeSeconds)
        quads_.pop_front();
}

} // namespace skyramp
