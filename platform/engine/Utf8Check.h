#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace skyramp::utf8 {

// Strict UTF-8 as JSON and the fonts need it: no overlong forms, no surrogates, nothing past
// U+10FFFF. Saved text, typed text and everything the game prints as JSON is checked with it.
bool valid(std::string_view text);
// The text with every byte that is not part of a well-formed sequence dropped.
std::string dropMalformed(std::string_view text);
// Code points of a text, counting each malformed byte as one.
size_t codePoints(std::string_view text);

} // namespace skyramp::utf8
