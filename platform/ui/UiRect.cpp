/*
 * Resolves anchors, pivot and size against a parent box on each call, storing no result, with
 * layoutIn building its box around the point pivotIn gives.
 */
#include "platform/ui/UiRect.h"

namespace skyramp {

void UiRect::fillParent(float inset) {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    pivot = glm::vec2(0.5f);
    anchoredPosition = glm::vec2(0.0f);
    // An inset of 10 adds -20 per axis, leaving 10 free on either side.
    sizeDelta = glm::vec2(-2.0f * inset);
}

void UiRect::place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

glm::vec2 UiRect::pivotIn(const UiBox& parent) const {
    glm::vec2 from = parent.min + anchorMin * parent.size();
    glm::vec2 to = parent.min + anchorMax * parent.size();
    return from + (to - from) * pivot + anchoredPosition + motion.offset;
}

UiBox UiRect::layoutIn(const UiBox& parent) const {
    glm::vec2 from = parent.min + anchorMin * parent.size();
    glm::vec2 to = parent.min + anchorMax * parent.size();
    glm::vec2 size = (to - from) + sizeDelta;
    glm::vec2 p = pivotIn(parent);
    // Size 100 with pivot 0.25 puts 25 before p and 75 after it.
    return {p - size * pivot, p + size * (glm::vec2(1.0f) - pivot)};
}

} // namespace skyramp
