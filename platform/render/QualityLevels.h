#pragma once

namespace skyramp {

// What each engine quality level (Device::qualityLevel) changes in the picture. On phones and
// software renderers the cost is the pixels shaded, so the low level draws the 3D view at half
// size (the scale to the output smooths it) with a small, hard-edged shadow map.
//
// | level    | 3D scale | shadow map | shadow edge          | texture filter | anti-aliasing | draw distance
// | particles |
// |----------|----------|------------|----------------------|----------------|---------------|---------------|-----------|
// | 0 low    | 0.5      | 512        | soft (1 filtered tap)| bilinear       | none          | 250 m | half |
// | 1 medium | 0.75     | 1024       | soft (1 filtered tap)| trilinear      | none          | 500 m | all |
// | 2 high   | 1.0      | 2048       | softer (4 filtered)  | trilinear      | 4x MSAA (*)   | 1000 m | all |
//
// (*) GPUs only: on a software renderer (llvmpipe, softpipe) multisampling multiplies the
// shading cost, so it stays off there, as does anisotropic filtering at every level.
// Shadows are drawn only while Device::shadowQuality is All, at every level.
// The 2D overlay is always drawn at the full output resolution.
struct QualitySettings {
    float renderScale;
    int shadowMapSize;
    bool filteredShadows; // compare with bilinear filtering (soft edge) or nearest (hard)
    int shadowTaps;       // 1 or 4 look-ups per pixel
    bool trilinear;       // blend between mipmap levels
    int msaaSamples;      // 0: off
    float drawDistance;
    float particleFraction; // share of each effect's particles that are emitted
};

const QualitySettings& qualitySettings(int level); // clamped to 0..2

} // namespace skyramp
