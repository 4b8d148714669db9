#pragma once
#include <algorithm>
#include <glm/glm.hpp>

namespace skyramp {

// An axis-aligned rectangle, y down (screen convention: origin at the top left).
struct UiBox {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
    UiBox intersect(const UiBox& o) const { return {glm::max(min, o.min), glm::min(max, o.max)}; }
};

// Scale then offset: how a layout space maps onto the screen. Layout spaces differ only by
// uniform-per-axis scaling (canvas scale, pulse motions), never by rotation.
struct UiAffine {
    glm::vec2 scale{1.0f};
    glm::vec2 offset{0.0f};

    glm::vec2 apply(glm::vec2 p) const { return p * scale + offset; }
    glm::vec2 applyToVector(glm::vec2 v) const { return v * scale; }
    UiBox apply(const UiBox& b) const { return {apply(b.min), apply(b.max)}; }
    // this ∘ inner: first inner, then this.
    UiAffine after(const UiAffine& inner) const {
        return {scale * inner.scale, inner.offset * scale + offset};
    }
    static UiAffine scaleAbout(glm::vec2 point, glm::vec2 s) { return {s, point - point * s}; }
};

} // namespace skyramp
