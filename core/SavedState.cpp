/*
 * Passes each typed key's name to the matching call of the current engine's store, so the key's
 * type picks the kind of value read or written. Nothing is cached here.
 */
#include "core/SavedState.h"

#include <algorithm>
#include <cstdint>

#include "platform/engine/Engine.h"

namespace skyramp::saved {

namespace {
KeyValueStore& store() {
    // Looked up afresh on every call, so no reference to an earlier engine's store is held.
    return Engine::current().store();
}
} // namespace

int get(keys::IntKey key) {
    return store().getInt(key.name, key.absent);
}
int get(keys::IntKey key, int fallback) {
    // The caller's fallback takes the place of key.absent for this read only.
    return store().getInt(key.name, fallback);
}
float get(keys::FloatKey key) {
    return store().getFloat(key.name, key.absent);
}
float get(keys::FloatKey key, float fallback) {
    return store().getFloat(key.name, fallback);
}
std::string get(keys::StringKey key) {
    return store().getString(key.name);
}
void set(keys::IntKey key, int value) {
    store().setInt(key.name, value);
}
void set(keys::FloatKey key, float value) {
    store().setFloat(key.name, value);
}
void set(keys::StringKey key, const std::string& value) {
    store().setString(key.name, value);
}
int saturatedSum(int a, int b) {
    // The sum is made in 64 bits, where two ints cannot overflow: 2147483647 + 1 gives 2147483648
    // and is then held to 2147483647.
    return int(std::clamp<int64_t>(int64_t(a) + b, INT32_MIN, INT32_MAX));
}
int add(keys::IntKey key, int delta) {
    return store().addInt(key.name, delta, key.absent);
}
bool has(const char* key) {
    return store().hasKey(key);
}
void remove(const char* key) {
    store().deleteKey(key);
}

void declareCatalogue(KeyValueStore& store) {
    // Works on the store it is given, not on store(), so it needs no current engine.
    store.setDeclaredKinds(keys::kindOf);
    store.setTextLimits(keys::textLimitOf);
}

} // namespace skyramp::saved
