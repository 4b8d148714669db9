#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Sequence.h"

namespace skyramp {

class Engine;
class SceneObject;
class Collider;   // defined by the physics layer
struct Collision; // defined by the physics layer

// Base of every game component: a plain class with public fields set by a scene builder and
// hooks the engine calls in the order of docs/engine-frame.md. Hooks are never called on a
// disabled component or one whose object is inactive (awake/onDestroy aside).
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    // Created: once, when the object is (or first becomes) active in the hierarchy.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    // Just before the component's first update.
    virtual void start() {}
    // The per-frame hooks. Reaching these do-nothing versions means the component's class has
    // none of its own, so the engine stops calling that hook on it (most components have no
    // per-frame work). Overrides are never to call them explicitly.
    virtual void update() { idleHooks_ |= kIdleUpdate; }
    // After every component's update and the scheduler.
    virtual void lateUpdate() { idleHooks_ |= kIdleLateUpdate; }
    // Every physics step, before the simulation advances.
    virtual void fixedUpdate() { idleHooks_ |= kIdleFixedUpdate; }
    virtual void onTriggerEnter(Collider& other) {}
    virtual void onTriggerStay(Collider& other) {}
    virtual void onTriggerExit(Collider& other) {}
    virtual void onCollisionEnter(const Collision& collision) {}
    virtual void onDestroy() {}

    SceneObject& gameObject() const { return *object_; }
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    bool destroyed() const { return destroyed_; }

    // A weak token: expired once this component is destroyed. WeakRef<T> is built on it.
    std::weak_ptr<void> lifeToken() const { return life_; }

    // Scheduled calls: run an operation once after `delay` seconds of scaled time.
    // By name, the operation must have been registered with registerMethod.
    void invoke(std::string_view method, float delay);
    void invoke(std::string_view label, std::function<void()> action, float delay);
    void cancelInvoke(std::string_view method);
    void cancelInvoke();
    bool isInvoking(std::string_view method) const;
    void registerMethod(std::string name, std::function<void()> action);
    bool callMethod(std::string_view name);

    // Timed sequences (coroutines): run at once up to their first wait, then resume from the
    // scheduler. They stop when this component is destroyed.
    SequenceId startSequence(Sequence sequence, std::string_view name = {});
    void stopSequence(SequenceId id);
    void stopSequence(std::string_view name);
    void stopAllSequences();
    bool isSequenceRunning(std::string_view name) const;

private:
    friend class SceneObject;
    friend class Engine;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool enableNotified_ = false; // onEnable delivered without a matching onDisable
    bool constructionPending_ = false;
    bool startQueued_ = false;
    enum : uint8_t { kIdleUpdate = 1, kIdleLateUpdate = 2, kIdleFixedUpdate = 4 };
    uint8_t idleHooks_ = 0; // per-frame hooks found to do nothing
    size_t registryIndex_ = 0;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    std::map<std::string, std::function<void()>, std::less<>> methods_;
};

// A reference that turns null when its target is destroyed (the ad manager checks that a
// screen's controller is alive this way).
template <class T> class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* target) { reset(target); }
    void reset(T* target) {
        ptr_ = target;
        token_ = target ? target->lifeToken() : std::weak_ptr<void>{};
    }
    T* get() const { return ptr_ && !token_.expired() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<void> token_;
};

} // namespace skyramp
