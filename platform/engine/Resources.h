#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/engine/Prefab.h"

namespace skyramp {

// Named resources that game code loads by name: object templates ("Car0", "Level1",
// "FreeMode", ...) and shared assets of other kinds (camera animations such as
// "Animation/AnimCamera2"). Loading an asset as the wrong kind gives nothing, as a missing one does.
class Resources {
public:
    void add(Prefab prefab);
    const Prefab* find(std::string_view name) const;
    bool has(std::string_view name) const { return find(name) != nullptr || assets_.count(name) != 0; }
    std::vector<std::string> names() const;

    template <class T> void addAsset(std::string name, std::shared_ptr<const T> asset) {
        assets_[std::move(name)] = {std::type_index(typeid(T)), std::move(asset)};
    }
    template <class T> std::shared_ptr<const T> load(std::string_view name) const {
        auto it = assets_.find(name);
        if (it == assets_.end() || it->second.type != std::type_index(typeid(T)))
            return nullptr;
        return std::static_pointer_cast<const T>(it->second.asset);
    }

private:
    struct Asset {
        std::type_index type{typeid(void)};
        std::shared_ptr<const void> asset;
    };
    std::map<std::string, Prefab, std::less<>> prefabs_;
    std::map<std::string, Asset, std::less<>> assets_;
};

} // namespace skyramp
