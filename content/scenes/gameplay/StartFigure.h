#pragma once

namespace skyramp {
class SceneObject;
}

namespace skyramp::content {

// A flag-waving starter standing by the start line, built from simple shapes.
void buildStartFigure(SceneObject& root);

} // namespace skyramp::content
