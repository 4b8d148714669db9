#pragma once
#include <string>

namespace skyramp {
class Engine;
class SceneObject;
} // namespace skyramp

namespace skyramp::content {

// A red strip near the top of the screen saying what went wrong with the game's own files (a
// level or vehicle that would not load), gone after `seconds` or with the scene. One strip per
// name: a new one replaces the old.
SceneObject& showProblemStrip(Engine& engine, const std::string& name, const std::string& text,
                              float seconds = 6.0f);

} // namespace skyramp::content
