#pragma once
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Overlay.h"
#include "platform/render/SkyLook.h"

namespace skyramp {

// How a surface is drawn. Every field may change at run time (the paint splash recolours a
// car, billboards swap pictures, police lights flash); the renderer reads them each frame and
// uploads a texture only when its image is new or its version changed.
class Material {
public:
    enum class Shading {
        Lit,   // sun, ambient light and shadows
        Unlit, // flat colour, for signs, lights and effects
        Sky,   // the background of the whole view, from `sky`
    };

    Material() = default;
    explicit Material(glm::vec4 color, Shading shading = Shading::Lit) : color(color), shading(shading) {}

    glm::vec4 color{1.0f}; // multiplies the texture; alpha is used when `transparent`
    std::shared_ptr<const Image> texture;
    glm::vec2 tiling{1.0f}; // texture repeats per mesh texture unit
    Shading shading = Shading::Lit;
    glm::vec3 emission{0.0f}; // added on top of the lit colour: glows in shadow too
    bool transparent = false; // blended over what is behind, drawn after every opaque surface
    bool doubleSided = false; // both faces drawn (thin signs, flags)
    // Lit surfaces only: 0 matt, up to 1 a glossy finish (car paint, glass) with a highlight of
    // the sun and a sheen of the sky at grazing angles.
    float gloss = 0.0f;
    // A mirror finish, 0 (none) to 1: the scene mirrored in the surface's plane is blended over
    // the surface's own colour by this much. For flat, level surfaces (floors, water, glass
    // roofs); see PlanarReflection.h.
    float mirror = 0.0f;
    SkyLook sky; // used by the Sky shading only

    // Named number properties, as the sky's "_Rotation" (degrees about the vertical axis).
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name, float fallback = 0.0f) const;
    bool hasFloat(std::string_view name) const;

private:
    std::map<std::string, float, std::less<>> floats_;
};

using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr makeMaterial(glm::vec4 color, Material::Shading shading = Material::Shading::Lit) {
    return std::make_shared<Material>(color, shading);
}

} // namespace skyramp
