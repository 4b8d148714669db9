/*
 * Keeps a tree of objects in which parents own their children and a scene owns the roots. Active
 * state is pushed down the tree at once, while world poses are lazy: a setter stores local values
 * and marks the subtree dirty, and the next world getter recomputes from the parents down. World
 * setters convert to local values and take the same path.
 */
#include "platform/engine/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

namespace skyramp {

namespace {

// Euler angles follow the usual game-engine convention: degrees, applied Z, then X, then Y.
Quat quatFromEulerDegrees(const Vec3& d) {
    Vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, Vec3(0, 1, 0)) * glm::angleAxis(r.x, Vec3(1, 0, 0)) *
           glm::angleAxis(r.z, Vec3(0, 0, 1));
}

// Brings an angle into [0, 360). fmod keeps the sign, so -90 needs the added turn to become 270; a
// tiny negative would then round to 360 itself, so the top end snaps to 0.
float wrapDegrees(float deg) {
    float w = std::fmod(deg, 360.0f);
    if (w < 0.0f)
        w += 360.0f;
    if (w >= 359.9999f)
        w = 0.0f;
    return w;
}

// Reads the angles off the matrix of Y * X * Z, whose row 1, column 2 is -sin(x). As x comes from
// asin, (100, 0, 0) reads back as about (80, 180, 180), the same rotation.
Vec3 eulerDegreesFromQuat(const Quat& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&](int row, int col) { return m[col][row]; };
    float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // With x near 90 or -90 degrees, cos(x) nearly vanishes from both atan2 calls above, and Y
        // and Z turn about one axis. Y takes the whole turn: (90, 30, 10) reads back as (90, 20,
        // 0).
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0.0f;
    }
    Vec3 deg = glm::degrees(Vec3(x, y, z));
    return {wrapDegrees(deg.x), wrapDegrees(deg.y), wrapDegrees(deg.z)};
}

} // namespace

SceneObject::SceneObject(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

SceneObject::~SceneObject() {
    // Children first, then components, so a component's destructor can still see its object.
    children_.clear();
    // Turned off before the cache is emptied, so a look-up made from a component's destructor
    // stores no pointer to a component about to go.
    cacheLookups_ = false;
    forgetLookups();
    components_.clear();
}

void SceneObject::setActive(bool active) {
    if (active == activeSelf_)
        return;
    activeSelf_ = active;
    refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

// Stops where the result is unchanged, since nothing below can change either: showing a parent
// leaves a child that is itself hidden, and its subtree, inactive.
void SceneObject::refreshActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_)
        return;
    activeInHierarchy_ = now;
    engine_.onActiveChanged(*this, now);
    // Indexed because the callback may run code that adds children, which would invalidate an
    // iterator.
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->refreshActiveInHierarchy(activeInHierarchy_);
}

// Climbs to the root first, so a call on a child moves its whole tree.
void SceneObject::dontDestroyOnLoad() {
    SceneObject* root = this;
    while (root->parent_)
        root = root->parent_;
    if (root->scene_ == &engine_.persistentScene())
        return;
    Scene* from = root->scene_;
    auto it =
        std::find_if(from->roots_.begin(), from->roots_.end(), [&](auto& p) { return p.get() == root; });
    if (it == from->roots_.end())
        return;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    from->roots_.erase(it);
    engine_.persistentScene().roots_.push_back(std::move(owned));
    root->setSceneRecursive(&engine_.persistentScene());
}

bool SceneObject::persistent() const {
    return scene_ == &engine_.persistentScene();
}

// Each step takes the first child of that name and never goes back: for "a/b" with two children
// "a", only the first is searched for "b". An empty path gives null.
SceneObject* SceneObject::findChild(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (auto& ch : at->children_)
            if (ch->name_ == part) {
                next = ch.get();
                break;
            }
        if (!next)
            return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<SceneObject*>(at);
}

SceneObject* SceneObject::findDescendant(std::string_view name) const {
    for (auto& ch : children_) {
        if (ch->name_ == name)
            return ch.get();
        if (SceneObject* deep = ch->findDescendant(name))
            return deep;
    }
    return nullptr;
}

SceneObject& SceneObject::createChild(std::string name) {
    return engine_.createObject(std::move(name), this);
}

bool SceneObject::isDescendantOf(const SceneObject* other) const {
    for (const SceneObject* p = parent_; p; p = p->parent_)
        if (p == other)
            return true;
    return false;
}

std::unique_ptr<SceneObject> SceneObject::detachChild(SceneObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& p) { return p.get() == child; });
    if (it == children_.end())
        return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

void SceneObject::setSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& ch : children_)
        ch->setSceneRecursive(scene);
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorldPose) {
    if (newParent == parent_ || newParent == this || (newParent && newParent->isDescendantOf(this))) {
        if (newParent && newParent != parent_)
            engine_.log().error("Cannot parent '" + name_ + "' under its own descendant '" +
                                newParent->name_ + "'");
        return;
    }
    // Read before relinking, as these getters go through the current parent.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();

    std::unique_ptr<SceneObject> owned;
    if (parent_) {
        owned = parent_->detachChild(this);
    } else if (scene_) {
        auto& roots = scene_->roots_;
        auto it = std::find_if(roots.begin(), roots.end(), [&](auto& p) { return p.get() == this; });
        if (it != roots.end()) {
            owned = std::move(*it);
            roots.erase(it);
        }
    }
    // Neither a parent nor a root list held this object, so there is no ownership to pass on.
    if (!owned)
        return;
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(std::move(owned));
        setSceneRecursive(newParent->scene_);
    } else {
        parent_ = nullptr;
        Scene* target = scene_ ? scene_ : &engine_.activeScene();
        target->roots_.push_back(std::move(owned));
    }
    if (keepWorldPose) {
        setPosition(worldPos);
        setRotation(worldRot);
        Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        // World scale is the parent's times the local one, per axis: world 2 under a parent of 4
        // needs local 0.5.
        setLocalScale(worldScale / glm::max(parentScale, Vec3(1e-6f)));
    } else {
        markWorldDirty();
    }
    refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

namespace {
// Shared by every object, so a stamp is never reused, not even by an object made at the address
// of a freed one.
uint64_t g_nextPoseStamp = 0;
} // namespace

void SceneObject::markWorldDirty() {
    // Refreshing a child refreshes its parents first, so everything below a dirty object is
    // already dirty and the walk can end here.
    if (worldDirty_)
        return;
    worldDirty_ = true;
    poseStamp_ = ++g_nextPoseStamp;
    for (auto& ch : children_)
        ch->markWorldDirty();
}

void SceneObject::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    worldDirty_ = false; // force the walk below to reach every child
    markWorldDirty();
}

void SceneObject::setLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    // Cleared so that an object already dirty still gets a new pose stamp.
    worldDirty_ = false;
    markWorldDirty();
}

void SceneObject::setLocalScale(const Vec3& s) {
    localScale_ = s;
    worldDirty_ = false;
    markWorldDirty();
}

void SceneObject::setLocalEulerAngles(const Vec3& degrees) {
    setLocalRotation(quatFromEulerDegrees(degrees));
}
Vec3 SceneObject::localEulerAngles() const {
    return eulerDegreesFromQuat(localRotation_);
}

void SceneObject::refreshWorld() const {
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    if (parent_) {
        // This call must come first: it brings the parent's worldRotation_ and worldScale_ up to
        // date for the two lines below.
        world_ = parent_->localToWorld() * local;
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        worldScale_ = parent_->worldScale_ * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldDirty_ = false;
}

const Mat4& SceneObject::localToWorld() const {
    if (worldDirty_)
        refreshWorld();
    return world_;
}

Vec3 SceneObject::position() const {
    return Vec3(localToWorld()[3]);
}

Quat SceneObject::rotation() const {
    if (worldDirty_)
        refreshWorld();
    return worldRotation_;
}

void SceneObject::setPosition(const Vec3& p) {
    // Under an unrotated parent at x = 10 with scale 2, world x = 14 becomes local x = 2.
    if (parent_)
        setLocalPosition(Vec3(glm::inverse(parent_->localToWorld()) * glm::vec4(p, 1.0f)));
    else
        setLocalPosition(p);
}

void SceneObject::setRotation(const Quat& q) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void SceneObject::setEulerAngles(const Vec3& degrees) {
    setRotation(quatFromEulerDegrees(degrees));
}
Vec3 SceneObject::eulerAngles() const {
    return eulerDegreesFromQuat(rotation());
}

Vec3 SceneObject::lossyScale() const {
    if (worldDirty_)
        refreshWorld();
    return worldScale_;
}

Vec3 SceneObject::forward() const {
    return rotation() * Vec3(0, 0, 1);
}
Vec3 SceneObject::right() const {
    return rotation() * Vec3(1, 0, 0);
}
Vec3 SceneObject::up() const {
    return rotation() * Vec3(0, 1, 0);
}

void SceneObject::rotateLocal(const Vec3& degrees) {
    // Multiplying on the right turns about the object's own axes; on the left it would use the
    // parent's.
    setLocalRotation(localRotation_ * quatFromEulerDegrees(degrees));
}

void SceneObject::lookAt(const Vec3& target, const Vec3& worldUp) {
    Vec3 dir = target - position();
    // A target at the object's own position gives no direction, so the rotation stays.
    if (glm::length(dir) < 1e-6f)
        return;
    // The left-handed form points +Z at the target, matching forward().
    setRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->object_ = this;
    components_.push_back(std::move(component));
    // An earlier look-up may have cached null for this type, which would hide the new component.
    forgetLookups();
    engine_.onComponentAttached(raw);
}

} // namespace skyramp
