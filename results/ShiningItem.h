#pragma once
#include "platform/engine/Component.h"
#include "platform/render/Material.h"

namespace skyramp {

class UiImage;

// A shine that sweeps across a button again and again while the button is shown. Each sweep
// sets the material's "_Width" to `width`, moves "_TimeController" from `Min` to `Max` over
// `shiningTime` seconds, pauses 0.1 s with "_Width" at 0, and starts over. `sr` is the
// button's image; the shine bar drawn over it follows the material's two values.
class ShiningItem : public Component {
public:
    float shiningTime = 1.0f;
    float width = 0.2f;
    float Max = 0.9f;
    float Min = 0.1f;
    UiImage* sr = nullptr;
    MaterialPtr material; // the image's material: it carries "_Width" and "_TimeController"

    void onEnable() override;
    void onDisable() override;

private:
    Sequence sweep();
};

// Draws the shine of a ShiningItem: a bright bar across its parent at "_TimeController" (0 left
// edge, 1 right edge), as wide as "_Width" of the parent's width, hidden while "_Width" is 0.
class ShineBar : public Component {
public:
    MaterialPtr material;
    void lateUpdate() override;
};

} // namespace skyramp
