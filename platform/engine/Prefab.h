#pragma once
#include <functional>
#include <string>

namespace skyramp {

class SceneObject;

// A template for an object tree: its root's name and a function that fills the root in (adds
// children and components and sets their fields). Instantiating one creates the tree in the
// loaded scene; components are created once the whole tree is built, like a scene's.
struct Prefab {
    std::string name;
    std::function<void(SceneObject& root)> build;
    explicit operator bool() const { return bool(build); }
};

} // namespace skyramp
