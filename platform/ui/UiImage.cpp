/*
 * Draws an image as one stretched quad or as nine slices, and answers click-mask queries by
 * running the same mapping backwards, from screen point to sprite coordinate to alpha byte. draw
 * and spriteUvAt must compute the corner size alike, or presses would no longer match the visible
 * shape.
 */
#include "platform/ui/UiImage.h"

#include <algorithm>

#include "platform/ui/UiPainter.h"

namespace skyramp {

namespace {
// The share of the box that is shown. For x from 100 to 300 and an amount of 0.25, that is 100 to
// 150, or 250 to 300 when filling from the end.
UiBox filledPart(const UiBox& box, float amount, UiImage::Fill method, bool fromEnd) {
    UiBox part = box;
    glm::vec2 size = box.size();
    if (method == UiImage::Fill::Horizontal) {
        if (fromEnd)
            part.min.x = box.max.x - size.x * amount;
        else
            part.max.x = box.min.x + size.x * amount;
    } else {
        if (fromEnd)
            part.max.y = box.min.y + size.y * amount;
        else
            part.min.y = box.max.y - size.y * amount;
    }
    return part;
}
} // namespace

void UiImage::draw(UiPainter& painter, const UiNode& node) {
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f)
        return;
    glm::vec4 c = color * tint;
    UiBox part = filledPart(node.screen, amount, fillMethod, fillFromEnd);
    // The quads keep their full size and coordinates and the visible part is passed separately, so
    // a partial fill does not squeeze the picture.
    const UiBox* within = amount < 1.0f ? &part : nullptr;
    float corner = slice * node.pixelsPerUnit();
    if (!sprite || corner <= 0.0f) {
        painter.quad(node, node.screen, c, sprite, glm::vec2(0.0f), glm::vec2(1.0f), node.rotation, within);
        return;
    }
    // Nine pieces: columns and rows at the corner size, in pixels and in the sprite.
    const UiBox& s = node.screen;
    // Keeps opposite corners from overlapping. A 100 by 40 box with a corner of 24 gets 20, and
    // its middle row has no height.
    corner = std::min(corner, std::min(s.size().x, s.size().y) * 0.5f);
    float xs[4] = {s.min.x, s.min.x + corner, s.max.x - corner, s.max.x};
    float ys[4] = {s.min.y, s.min.y + corner, s.max.y - corner, s.max.y};
    float us[4] = {0.0f, sliceUv, 1.0f - sliceUv, 1.0f};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            UiBox piece{{xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}};
            painter.quad(node, piece, c, sprite, {us[col], us[row]}, {us[col + 1], us[row + 1]}, 0.0f,
                         within);
        }
}

namespace {
// One axis of the nine-slice mapping: the corner bands keep their size, the middle stretches.
float slicedUv(float at, float lo, float hi, float corner, float cornerUv) {
    if (at < lo + corner)
        return (at - lo) / corner * cornerUv;
    if (at > hi - corner)
        return 1.0f - (hi - at) / corner * cornerUv;
    const float middle = hi - lo - 2.0f * corner;
    // The middle vanishes when the corners meet, and the check avoids dividing by zero. With a
    // span of 0 to 100, corner 20 and cornerUv 0.5, 10 maps to 0.25, 50 to 0.5 and 90 to 0.75.
    return middle > 0.0f ? cornerUv + (at - lo - corner) / middle * (1.0f - 2.0f * cornerUv) : 0.5f;
}
} // namespace

glm::vec2 UiImage::spriteUvAt(const UiNode& node, glm::vec2 p) const {
    const UiBox& s = node.screen;
    const glm::vec2 size = glm::max(s.size(), glm::vec2(1e-6f));
    float corner = slice * node.pixelsPerUnit();
    if (corner <= 0.0f)
        return (p - s.min) / size;
    corner = std::min(corner, std::min(size.x, size.y) * 0.5f);
    return {slicedUv(p.x, s.min.x, s.max.x, corner, sliceUv),
            slicedUv(p.y, s.min.y, s.max.y, corner, sliceUv)};
}

bool UiImage::takesHitAt(const UiNode& node, glm::vec2 p) const {
    if (alphaHitThreshold <= 0.0f || !sprite || sprite->width <= 0 || sprite->height <= 0)
        return true;
    const glm::vec2 uv = glm::clamp(spriteUvAt(node, p), 0.0f, 1.0f);
    // A coordinate of exactly 1 would index one past the last pixel, hence the min.
    const int x = std::min(int(uv.x * float(sprite->width)), sprite->width - 1);
    const int y = std::min(int(uv.y * float(sprite->height)), sprite->height - 1);
    // Four bytes per pixel with alpha last: in a sprite 4 wide, pixel (1, 2) has its alpha at 39.
    // An index beyond the data counts as a miss.
    const size_t at = (size_t(y) * size_t(sprite->width) + size_t(x)) * 4 + 3;
    return at < sprite->rgba.size() && float(sprite->rgba[at]) / 255.0f >= alphaHitThreshold;
}

} // namespace skyramp
