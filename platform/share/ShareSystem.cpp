/*
 * Records each text before trying the sender; without a sender, sharing counts as successful.
 */
#include "platform/share/ShareSystem.h"

namespace skyramp {

bool ShareSystem::shareText(const std::string& text) {
    shared.push_back(text);
    return sender ? sender(text) : true;
}

} // namespace skyramp
