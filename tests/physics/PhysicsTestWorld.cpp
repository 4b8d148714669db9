/*
 * Tells a ContactLog which physics step the world has reached and summarises the contacts it
 * recorded.
 */
#include "PhysicsTestWorld.h"

#include <algorithm>

namespace skyramp::test {

int64_t ContactLog::step() const {
    return engine().system<PhysicsWorld>()->stepCount();
}

size_t ContactLog::count(const std::string& what) const {
    return size_t(
        std::count_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.what == what; }));
}

std::string ContactLog::sequence() const {
    std::string out;
    std::string last;
    for (const Entry& e : entries) {
        // Other kinds are not folded, so a repeated "enter" stays visible in the result.
        if (e.what == "stay" && last == "stay")
            continue;
        out += (out.empty() ? "" : " ") + e.what;
        last = e.what;
    }
    return out;
}

} // namespace skyramp::test
