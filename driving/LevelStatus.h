#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace skyramp {

class SceneObject;

// The placement and time limit of one career level; entry n-1 of the driving controller's
// `levels` describes level n. The poses are scene objects whose transform is the pose.
struct LevelStatus {
    std::string LevelNum;
    SceneObject* startposition = nullptr;
    SceneObject* endposition = nullptr;
    SceneObject* IdleStartPosition = nullptr;
    float levelTime = 0.0f;
    std::vector<glm::vec3> roadLine; // the driving line from start to finish, when the level has one
};

} // namespace skyramp
