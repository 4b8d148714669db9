/*
 * Gives a component its link to the engine: enabling, calling methods by name, and delayed calls
 * and sequences. Timed work is kept by the engine's scheduler under this component's pointer,
 * while the named methods are stored in the component itself.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"

namespace skyramp {

Component::~Component() = default;

// Needs an owning object, and so does everything here that reaches the scheduler or the log.
Engine& Component::engine() const {
    return object_->engine();
}

void Component::setEnabled(bool on) {
    if (on == enabled_)
        return;
    enabled_ = on;
    // Before the component has an object, only the flag is stored and the engine is not told.
    if (object_)
        engine().onEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
    // enabled_ itself is not consulted; the answer follows the recorded notification.
    return enableNotified_ && !destroyed_;
}

void Component::registerMethod(std::string name, std::function<void()> action) {
    // Registering a name again replaces the earlier action.
    methods_[std::move(name)] = std::move(action);
}

bool Component::callMethod(std::string_view name) {
    auto it = methods_.find(name);
    if (it == methods_.end()) {
        engine().log().error("No method '" + std::string(name) + "' to call on '" + gameObject().name() +
                             "'");
        return false;
    }
    it->second();
    return true;
}

void Component::invoke(std::string_view method, float delay) {
    std::string name(method);
    // The name is copied because the view may be gone when the delay ends. The method is looked up
    // only then, so it may be registered after this call.
    engine().scheduler().schedule(
        this, name, [this, name] { callMethod(name); }, delay);
}

void Component::invoke(std::string_view label, std::function<void()> action, float delay) {
    engine().scheduler().schedule(this, std::string(label), std::move(action), delay);
}

void Component::cancelInvoke(std::string_view method) {
    // An empty name is what the overload without arguments passes to the scheduler, so it is
    // ignored here rather than treated as a method.
    if (!method.empty())
        engine().scheduler().cancel(this, method);
}

void Component::cancelInvoke() {
    engine().scheduler().cancel(this, {});
}

bool Component::isInvoking(std::string_view method) const {
    return engine().scheduler().isScheduled(this, method);
}

SequenceId Component::startSequence(Sequence sequence, std::string_view name) {
    // A destroyed component starts nothing and returns 0.
    if (destroyed_)
        return 0;
    return engine().scheduler().start(this, std::move(sequence), std::string(name));
}

void Component::stopSequence(SequenceId id) {
    engine().scheduler().stop(id);
}

void Component::stopSequence(std::string_view name) {
    if (!name.empty())
        engine().scheduler().stop(this, name);
}

void Component::stopAllSequences() {
    engine().scheduler().stop(this, std::string_view{});
}

bool Component::isSequenceRunning(std::string_view name) const {
    return engine().scheduler().isRunning(this, name);
}

} // namespace skyramp
