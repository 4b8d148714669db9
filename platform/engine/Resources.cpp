/*
 * Keeps prefabs in a map ordered by name, so adding a second one under the same name replaces the
 * first, and the listing comes out sorted and leaves out the other assets.
 */
#include "platform/engine/Resources.h"

namespace skyramp {

void Resources::add(Prefab prefab) {
    std::string key = prefab.name;
    prefabs_[key] = std::move(prefab);
}

const Prefab* Resources::find(std::string_view name) const {
    auto it = prefabs_.find(name);
    return it == prefabs_.end() ? nullptr : &it->second;
}

std::vector<std::string> Resources::names() const {
    std::vector<std::string> out;
    for (auto& [name, _] : prefabs_)
        out.push_back(name);
    return out;
}

} // namespace skyramp
