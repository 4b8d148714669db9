#pragma once

namespace skyramp {
class Engine;
}

namespace skyramp::content {

// Registers every scene of the build (in build order) and every named resource.
void registerAll(Engine& engine);

// Build order. Index 0 is the splash, 1 the profile scene, 2 the main menu.
inline constexpr const char* kSceneOrder[] = {"Splash",     "ProfilePanel", "MainMenuPanel",
                                              "LevelPanel", "VehiclePanel", "GameplayPanel"};

} // namespace skyramp::content
