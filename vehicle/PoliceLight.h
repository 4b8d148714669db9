#pragma once
#include "platform/engine/Component.h"
#include "platform/render/Material.h"

namespace skyramp {

class MeshRenderer;

// A police light bar: lights the red lamp, then the blue one, 0.25 s each, for as long as it
// lives. The lamp that is off wears its unlit material. Steps are scheduled by name and count
// scaled time, so the bar holds still while the game is paused.
class PoliceLight : public Component {
public:
    static constexpr float kFlashSeconds = 0.25f;

    MeshRenderer* RedMesh = nullptr;
    MeshRenderer* BlueMesh = nullptr;
    MaterialPtr RedMat;     // red lamp lit
    MaterialPtr BlueMat;    // blue lamp lit
    MaterialPtr OldRedMat;  // red lamp off
    MaterialPtr OldBlueMat; // blue lamp off

    PoliceLight();
    void start() override { RedColor(); }

    void RedColor();
    void BlueColor();
};

} // namespace skyramp
