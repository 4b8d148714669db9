#pragma once
#include <string>

#include "core/SavedKeys.h"

namespace skyramp {

// Typed access to the saved state of the running engine, through the key catalogue.
namespace saved {
int get(keys::IntKey key);
int get(keys::IntKey key, int fallback);
float get(keys::FloatKey key);
float get(keys::FloatKey key, float fallback);
std::string get(keys::StringKey key);
void set(keys::IntKey key, int value);
void set(keys::FloatKey key, float value);
void set(keys::StringKey key, const std::string& value);
// Adds to a saved counter in one step on the disk (another copy of the game adding at the same
// time loses nothing); saturates at the int range. Returns the new value.
int add(keys::IntKey key, int delta);
// a + b held to the int range: sums of saved values never wrap.
int saturatedSum(int a, int b);
bool has(const char* key);
void remove(const char* key);
// Makes the store refuse writes of the wrong kind to catalogue keys.
void declareCatalogue(KeyValueStore& store);
} // namespace saved

} // namespace skyramp
