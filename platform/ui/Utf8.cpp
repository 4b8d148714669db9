/*
 * Converts between UTF-8 and code points, and counts or cuts text by code point instead of by
 * byte. decode, length and prefix all step with next, so they agree on where a code point ends;
 * dropLast is built from length and prefix.
 */
#include "platform/ui/Utf8.h"

namespace skyramp::utf8 {

namespace {
// Length of the sequence starting at text[i] (1 for a malformed byte), and its value.
size_t next(std::string_view text, size_t i, char32_t& out) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char b = byte(i);
    // The lead byte's high bits give the length: 0xC3 starts two bytes. 0 marks a byte that cannot
    // start a sequence, such as a continuation byte.
    size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    // Checked before the later bytes are read, so a sequence cut off by the end stays in bounds.
    // Returning 1 keeps the callers' loops moving.
    if (n == 0 || i + n > text.size()) {
        out = 0xFFFD;
        return 1;
    }
    // The mask keeps the lead byte's payload bits, 0x1F for two bytes. C3 A9 gives 3, then 3 << 6
    // | 0x29 = 0xE9.
    char32_t c = n == 1 ? b : b & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            out = 0xFFFD;
            return 1;
        }
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    out = c;
    return n;
}
} // namespace

std::u32string decode(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        char32_t c;
        i += next(text, i, c);
        out.push_back(c);
    }
    return out;
}

std::string encode(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // Example: U+20AC becomes E2 82 AC.
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

size_t length(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++count) {
        char32_t c;
        i += next(text, i, c);
    }
    return count;
}

std::string prefix(std::string_view text, size_t count) {
    size_t i = 0;
    for (size_t k = 0; k < count && i < text.size(); ++k) {
        char32_t c;
        i += next(text, i, c);
    }
    return std::string(text.substr(0, i));
}

std::string dropLast(std::string_view text) {
    size_t n = length(text);
    // The count is unsigned, so n - 1 on an empty text would wrap to a huge value.
    return n == 0 ? std::string() : prefix(text, n - 1);
}

} // namespace skyramp::utf8
