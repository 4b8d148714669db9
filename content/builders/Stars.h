#pragma once
#include <glm/glm.hpp>
#include <string>

#include "platform/ui/UiBuilder.h"

namespace skyramp::content {

// The colours of a star earned or picked, and of one not (yet).
inline constexpr glm::vec4 kStarLit{1.0f, 0.82f, 0.15f, 1.0f};
inline constexpr glm::vec4 kStarDim{0.3f, 0.3f, 0.35f, 1.0f};

// A star picture that lets presses through (a star button's own outline takes them).
SceneObject& star(SceneObject& parent, std::string name, const ui::Place& place, glm::vec4 color);

} // namespace skyramp::content
