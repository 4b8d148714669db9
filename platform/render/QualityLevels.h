#pragma once

namespace skyramp {

// What each engine quality level (Device::qualityLevel) changes in the picture. The frame-rate
// cost on a phone is dominated by pixels shaded, so the low level draws the 3D view at a
// smaller size and lets the final scale to the screen smooth it.
//
// | level | 3D render scale | shadow map | shadow filter | anti-aliasing | draw distance | particles |
// |-------|-----------------|------------|---------------|---------------|---------------|-----------|
// | 0 low    | 0.75         | 1024       | 1 tap         | none          | 250 m         | half      |
// | 1 medium | 1.0          | 2048       | 4 taps        | none          | 500 m         | all       |
// | 2 high   | 1.0          | 2048       | 4 taps        | 4x MSAA       | 1000 m        | all       |
//
// Shadows are drawn only while Device::shadowQuality is All, at every level.
// The 2D overlay is always drawn at the full output resolution.
struct QualitySettings {
    float renderScale;
    int shadowMapSize;
    bool softShadows;
    int msaaSamples; // 0: off
    float drawDistance;
    float particleFraction; // share of each effect's particles that are emitted
};

const QualitySettings& qualitySettings(int level); // clamped to 0..2

} // namespace skyramp
