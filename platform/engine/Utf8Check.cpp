/*
 * Walks a text from its start, with one decoding step shared by the check, the repair and the
 * count, so the three agree on what is malformed. The step gives a length of 1 to 4, or 0 for a
 * bad byte, and each caller decides what 0 means.
 */
#include "platform/engine/Utf8Check.h"

namespace skyramp::utf8 {

namespace {

// Length of the well-formed sequence at text[i], or 0 when the byte there does not start one.
size_t wellFormedAt(std::string_view text, size_t i) {
    // Reading past the end gives 0, which is in no continuation range, so a sequence cut off by
    // the end of the text fails without a length check.
    auto at = [&](size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u; };
    auto cont = [&](size_t k, unsigned lo = 0x80, unsigned hi = 0xBF) { return at(k) >= lo && at(k) <= hi; };
    const unsigned b = at(i);
    if (b < 0x80)
        return 1;
    if (b >= 0xC2 && b <= 0xDF)
        return cont(i + 1) ? 2 : 0;
    if (b >= 0xE0 && b <= 0xEF) {
        const unsigned lo = b == 0xE0 ? 0xA0 : 0x80; // no overlong forms
        const unsigned hi = b == 0xED ? 0x9F : 0xBF; // no surrogates
        return cont(i + 1, lo, hi) && cont(i + 2) ? 3 : 0;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        const unsigned lo = b == 0xF0 ? 0x90 : 0x80;
        const unsigned hi = b == 0xF4 ? 0x8F : 0xBF; // nothing past U+10FFFF
        return cont(i + 1, lo, hi) && cont(i + 2) && cont(i + 3) ? 4 : 0;
    }
    return 0;
}

} // namespace

bool valid(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const size_t n = wellFormedAt(text, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

std::string dropMalformed(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t n = wellFormedAt(text, i);
        if (n == 0) {
            // Skips one byte only, so good text right behind survives: E2 82 41 loses E2, then 82,
            // and keeps 41.
            ++i;
            continue;
        }
        out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

size_t codePoints(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++count) {
        const size_t n = wellFormedAt(text, i);
        i += n == 0 ? 1 : n;
    }
    return count;
}

} // namespace skyramp::utf8
