/*
 * Turns a location into sky settings, wraps them in a material and tells where that material's sun
 * stands. The rotation is kept as a material float apart from the look, so turning the sky leaves
 * the look untouched, and skySunDirection() combines the two. Location names are converted both
 * ways through one table.
 */
#include "platform/render/Sky.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace skyramp {

glm::vec3 SkyLook::sunDirection() const {
    // Azimuth 0 at elevation 0 gives +Z, azimuth 90 gives +X, and elevation 90 gives straight up.
    // The cosine of the elevation shortens the horizontal part so the length stays 1.
    float az = glm::radians(sunAzimuth), el = glm::radians(sunElevation);
    return glm::vec3(std::sin(az) * std::cos(el), std::sin(el), std::cos(az) * std::cos(el));
}

// Starts from the SkyLook defaults, and fields a case leaves out keep them: New York and the
// Amazon use the default sun size of 2 degrees. A value outside the enum returns the plain
// defaults, without a skyline.
SkyLook skyLookOf(SkyLocation location) {
    SkyLook s;
    switch (location) {
    case SkyLocation::NewYork: // cool late afternoon over a dense skyline
        s.zenith = {0.20f, 0.36f, 0.68f};
        s.horizon = {0.78f, 0.80f, 0.84f};
        s.ground = {0.30f, 0.31f, 0.34f};
        s.sunColor = {1.0f, 0.92f, 0.80f};
        s.sunAzimuth = 40.0f;
        s.sunElevation = 30.0f;
        s.skyline = SkyLook::Skyline::City;
        s.skylineColor = {0.42f, 0.46f, 0.55f};
        s.skylineHeight = 9.0f;
        s.clouds = 0.2f;
        break;
    case SkyLocation::Amazon: // humid green haze over a rainforest canopy
        s.zenith = {0.30f, 0.55f, 0.72f};
        s.horizon = {0.72f, 0.86f, 0.78f};
        s.ground = {0.18f, 0.30f, 0.16f};
        s.sunColor = {1.0f, 0.97f, 0.85f};
        s.sunAzimuth = -60.0f;
        s.sunElevation = 55.0f;
        s.skyline = SkyLook::Skyline::Jungle;
        s.skylineColor = {0.16f, 0.36f, 0.20f};
        s.skylineHeight = 5.0f;
        s.clouds = 0.45f;
        break;
    case SkyLocation::Dubai: // hot desert sky, warm sand horizon, a few very tall towers
        s.zenith = {0.36f, 0.56f, 0.86f};
        s.horizon = {0.96f, 0.84f, 0.62f};
        s.ground = {0.76f, 0.62f, 0.42f};
        s.sunColor = {1.0f, 0.88f, 0.62f};
        s.sunAzimuth = 150.0f;
        s.sunElevation = 22.0f;
        s.sunSize = 3.0f;
        s.skyline = SkyLook::Skyline::Desert;
        s.skylineColor = {0.62f, 0.56f, 0.52f};
        s.skylineHeight = 14.0f;
        s.clouds = 0.0f;
        break;
    case SkyLocation::UK: // grey overcast over green rolling hills
        s.zenith = {0.48f, 0.54f, 0.62f};
        s.horizon = {0.80f, 0.82f, 0.84f};
        s.ground = {0.30f, 0.38f, 0.26f};
        s.sunColor = {0.95f, 0.95f, 0.92f};
        s.sunAzimuth = -20.0f;
        s.sunElevation = 40.0f;
        s.sunSize = 4.0f;
        s.skyline = SkyLook::Skyline::Hills;
        s.skylineColor = {0.36f, 0.48f, 0.34f};
        s.skylineHeight = 3.5f;
        s.clouds = 0.85f;
        break;
    }
    return s;
}

MaterialPtr makeSkyMaterial(SkyLocation location) {
    auto m = std::make_shared<Material>(glm::vec4(1.0f), Material::Shading::Sky);
    m->sky = skyLookOf(location);
    m->setFloat("_Rotation", 0.0f);
    return m;
}

glm::vec3 skySunDirection(const Material& sky) {
    // A positive turn about +Y adds to the azimuth: a sun at 40 degrees with "_Rotation" 90 ends
    // up at 130. SkyPass::draw uses the opposite sign because it turns look-up directions back
    // into the unrotated sky, so the two signs must change together.
    glm::mat4 turn =
        glm::rotate(glm::mat4(1.0f), glm::radians(sky.getFloat("_Rotation")), glm::vec3(0, 1, 0));
    return glm::vec3(turn * glm::vec4(sky.sky.sunDirection(), 0.0f));
}

namespace {
// In the order of SkyLocation, whose values index this table.
constexpr const char* kNames[kSkyLocationCount] = {"NewYork", "Amazon", "Dubai", "UK"};
}

// The match is exact, including case; an unknown name gives nullopt.
std::optional<SkyLocation> skyLocationNamed(std::string_view name) {
    for (int i = 0; i < kSkyLocationCount; ++i)
        if (name == kNames[i])
            return SkyLocation(i);
    return std::nullopt;
}

const char* skyLocationName(SkyLocation location) {
    // The index is not checked, so the location must be one of the enum's values.
    return kNames[int(location)];
}

} // namespace skyramp
