#pragma once
#include <string>

namespace skyramp {

// Puts a text on the system clipboard (needs the window's video system); false when it could not.
bool copyToClipboard(const std::string& text);

} // namespace skyramp
