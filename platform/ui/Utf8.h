#pragma once
#include <string>
#include <string_view>

namespace skyramp::utf8 {

// Code points of a UTF-8 text; malformed bytes become U+FFFD.
std::u32string decode(std::string_view text);
std::string encode(std::u32string_view text);
size_t length(std::string_view text);
// The text without its last code point.
std::string dropLast(std::string_view text);
// At most `count` code points from the start.
std::string prefix(std::string_view text, size_t count);

} // namespace skyramp::utf8
