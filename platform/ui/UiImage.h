#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "platform/render/Overlay.h"
#include "platform/ui/UiGraphic.h"

namespace skyramp {

// A picture or a flat colour filling its object's rectangle; panels are images too.
// `fillAmount` below 1 shows only part of it (loading bars, sliders), from the left or, for a
// vertical fill, from the bottom (`fillFromEnd` starts at the right or the top instead).
class UiImage : public UiGraphic {
public:
    enum class Fill { Horizontal, Vertical };

    glm::vec4 color{1.0f};
    std::shared_ptr<const Image> sprite; // none: flat colour
    float fillAmount = 1.0f;
    Fill fillMethod = Fill::Horizontal;
    bool fillFromEnd = false;
    // Nine-slice: corners of this size (canvas units) keep their shape while the rest
    // stretches; they take `sliceUv` of the sprite's width and height. 0 stretches the sprite.
    float slice = 0.0f;
    float sliceUv = 0.5f;
    // Set by a control on the same object (pressed, disabled looks); multiplies `color`.
    glm::vec4 tint{1.0f};
    // Click mask: above 0, a press counts only where the sprite's alpha (0..1, as drawn, nine
    // slices included) reaches this threshold, so a rounded button ignores taps in its clear
    // corners and a star ignores those between its points. Without a sprite it has no effect.
    float alphaHitThreshold = 0.0f;

    bool takesHitAt(const UiNode& node, glm::vec2 screen) const override;
    // The sprite coordinate (0..1, top left origin) drawn at the screen point.
    glm::vec2 spriteUvAt(const UiNode& node, glm::vec2 screen) const;

    void draw(UiPainter& painter, const UiNode& node) override;
};

} // namespace skyramp
