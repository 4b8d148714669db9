#pragma once
#include <algorithm>
#include <vector>

namespace skyramp {

// The components of one kind that are switched on right now (enabled, object active), in the
// order they were switched on. Components add themselves in onEnable and leave in onDisable, so
// the renderer never walks the scene tree. Components of every engine share a list; the
// renderer keeps those of its own engine.
template <class T> class LiveList {
public:
    static std::vector<T*>& items() {
        static std::vector<T*> list;
        return list;
    }
    static void add(T* item) { items().push_back(item); }
    static void remove(T* item) {
        auto& list = items();
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
    }
};

} // namespace skyramp
