#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Prefab.h"

namespace skyramp {

// Named templates ("Car0", "Level1", "FreeMode", ...) that game code creates by name.
class Resources {
public:
    void add(Prefab prefab);
    const Prefab* find(std::string_view name) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }
    std::vector<std::string> names() const;

private:
    std::map<std::string, Prefab, std::less<>> prefabs_;
};

} // namespace skyramp
