#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace skyramp {

class SceneObject;

// One loaded scene: its root objects. The engine keeps two: the loaded scene and the
// persistent scene of objects that survive scene loads.
class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    size_t rootCount() const { return roots_.size(); }
    SceneObject* root(size_t i) const { return i < roots_.size() ? roots_[i].get() : nullptr; }

    // Active objects only, in hierarchy order (as the level designers' look-ups expect).
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findObjectsWithTag(std::string_view tag) const;
    SceneObject* find(std::string_view name) const;
    // Inactive objects included.
    SceneObject* findIncludingInactive(std::string_view name) const;
    size_t objectCount() const;

private:
    friend class SceneObject;
    friend class Engine;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

} // namespace skyramp
