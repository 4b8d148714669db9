/*
 * Records each shared text, then passes it to the installed sender; without one it counts as
 * taken.
 */
#include "platform/share/ShareSystem.h"

namespace skyramp {

bool ShareSystem::shareText(const std::string& text) {
    shared.push_back(text);
    return sender ? sender(text) : true;
}

bool ShareSystem::shareInvitation(const std::string& title, const std::string& link) {
    return shareText(title + joiner + link);
}

} // namespace skyramp
