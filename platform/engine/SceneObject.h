#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"

namespace skyramp {

class Engine;
class Scene;

using Vec3 = glm::vec3;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// A scene object: name, tag, active flag, a place in the hierarchy, a transform and components.
// Showing and hiding an object is activating and deactivating it. Objects are created through
// Engine::createObject or SceneObject::createChild and destroyed through Engine::destroy.
class SceneObject {
public:
    SceneObject(Engine& engine, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // Tags are compared exactly, case included.
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    void show() { setActive(true); }
    void hide() { setActive(false); }

    // Survives scene loads (moved to the engine's persistent scene). Root objects only.
    void dontDestroyOnLoad();
    bool persistent() const;

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    SceneObject* child(size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    // Direct child by name; "a/b" walks a path of direct children.
    SceneObject* findChild(std::string_view path) const;
    // Any descendant by name, depth first, inactive ones included.
    SceneObject* findDescendant(std::string_view name) const;
    SceneObject& createChild(std::string name);
    // Moves this object under another parent (nullptr: scene root). Keeps the world pose by default.
    void setParent(SceneObject* newParent, bool keepWorldPose = true);
    bool isDescendantOf(const SceneObject* other) const;
    Scene* scene() const { return scene_; }
    Engine& engine() const { return engine_; }
    bool pendingDestroy() const { return pendingDestroy_; }
    // Expires when the object is destroyed.
    std::weak_ptr<void> lifeToken() const { return life_; }

    // Transform. Local values are relative to the parent; world values to the scene.
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalScale(const Vec3& s);
    void setLocalEulerAngles(const Vec3& degrees);
    Vec3 localEulerAngles() const; // degrees, each in [0, 360)

    Vec3 position() const;
    Quat rotation() const;
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    void setEulerAngles(const Vec3& degrees);
    Vec3 eulerAngles() const; // degrees, each in [0, 360)
    Vec3 lossyScale() const;
    const Mat4& localToWorld() const;
    // Grows every time the object's world pose may have changed (its own transform or a
    // parent's): equal stamps mean the same world matrix, rotation and scale as before.
    uint64_t poseStamp() const { return poseStamp_; }
    Vec3 forward() const; // +Z
    Vec3 right() const;   // +X
    Vec3 up() const;      // +Y
    void translate(const Vec3& worldDelta) { setPosition(position() + worldDelta); }
    void rotateLocal(const Vec3& degrees); // rotates about the object's own axes
    void lookAt(const Vec3& target, const Vec3& worldUp = Vec3(0, 1, 0));

    // Components.
    template <class T, class... Args> T* addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        attach(std::move(owned));
        return raw;
    }
    // The first live component of the type (or deriving from it). Each kind asked for is found
    // once and remembered, keyed by type, until the object's components change: per-frame
    // look-ups cost a short scan instead of a dynamic_cast per component.
    template <class T> T* getComponent() const {
        const void* key = &lookupKey<T>;
        for (const FoundComponent& f : found_)
            if (f.key == key)
                return static_cast<T*>(f.component);
        T* hit = nullptr;
        for (auto& c : components_)
            if (!c->destroyed())
                if ((hit = dynamic_cast<T*>(c.get())))
                    break;
        if (cacheLookups_)
            found_.push_back({key, hit});
        return hit;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        if (!getComponent<T>())
            return out;
        for (auto& c : components_)
            if (!c->destroyed())
                if (auto* t = dynamic_cast<T*>(c.get()))
                    out.push_back(t);
        return out;
    }
    // Searches this object, then its descendants depth first.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_)
            return nullptr;
        if (T* t = getComponent<T>())
            return t;
        for (auto& ch : children_)
            if (T* t = ch->getComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    // Searches this object, then its ancestors.
    template <class T> T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (T* t = o->getComponent<T>())
                return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Visits this object and every descendant, parents before children.
    template <class F> void forEachInTree(F&& f) {
        f(*this);
        for (size_t i = 0; i < children_.size(); ++i)
            children_[i]->forEachInTree(f);
    }

private:
    friend class Engine;
    friend class Scene;

    template <class T> static constexpr char lookupKey = 0; // its address names the type
    struct FoundComponent {
        const void* key;
        void* component; // a T*, or null when the object has none
    };
    // Called whenever a component is added, marked destroyed or removed.
    void forgetLookups() const { found_.clear(); }

    template <class T> void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_)
            return;
        for (auto* t : getComponents<T>())
            out.push_back(t);
        for (auto& ch : children_)
            ch->collectInChildren<T>(out, includeInactive);
    }
    void attach(std::unique_ptr<Component> component);
    void refreshActiveInHierarchy(bool parentActive);
    void markWorldDirty();
    std::unique_ptr<SceneObject> detachChild(SceneObject* child);
    void setSceneRecursive(Scene* scene);

    Engine& engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingDestroy_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<FoundComponent> found_;
    bool cacheLookups_ = true; // off while the object is torn down

    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    // World matrix, rotation and scale, worked out together when first asked for after a change.
    void refreshWorld() const;
    mutable Mat4 world_{1.0f};
    mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Vec3 worldScale_{1.0f};
    mutable bool worldDirty_ = true;
    uint64_t poseStamp_ = 0;
};

} // namespace skyramp
