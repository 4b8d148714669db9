#pragma once
#include <glm/glm.hpp>

namespace skyramp {
class Engine;
class MenuCar;
class MMLive;
class Rotate;
class SceneObject;
} // namespace skyramp

namespace skyramp::content {

// The main menu's 3D world: a mirror-floored showroom with six display cars on a podium (one
// shown at a time), a display car lapping through footballs, coins and gifts until it reaches a
// box, and the camera orbiting the podium.
struct MenuShowroom {
    MMLive* live = nullptr;
    MenuCar* car = nullptr;
    Rotate* orbit = nullptr;
    SceneObject* podium = nullptr;
};
MenuShowroom buildMenuShowroom(Engine& engine);

// The showroom floor both menus stand their vehicles on: a round platform with a mirror finish
// on a wide ground, with a solid top at y = 0.
void buildShowroomFloor(SceneObject& parent, float radius, glm::vec4 ground);

} // namespace skyramp::content
