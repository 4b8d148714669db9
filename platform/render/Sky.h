#pragma once
#include <optional>
#include <string_view>

#include "platform/render/Material.h"

namespace skyramp {

// The four locations a level is played in; each has its own sky.
enum class SkyLocation { NewYork, Amazon, Dubai, UK };
inline constexpr int kSkyLocationCount = 4;

SkyLook skyLookOf(SkyLocation location);
// A new sky material for the location, with "_Rotation" 0.
MaterialPtr makeSkyMaterial(SkyLocation location);
// Where the sun of a sky material is in the world, with its "_Rotation" applied: aim the
// scene's DirectionalLight against it so shadows agree with the sky.
glm::vec3 skySunDirection(const Material& sky);
std::optional<SkyLocation> skyLocationNamed(std::string_view name); // "NewYork", "Amazon", ...
const char* skyLocationName(SkyLocation location);

} // namespace skyramp
