#pragma once

namespace skyramp {

// What each engine quality level (Device::qualityLevel) changes in the picture. On phones and
// software renderers the cost is the pixels shaded, so the low level saves where it does not blur:
// no mirror finishes, a small shadow map, a short reach and half the particles. Its 3D view is
// drawn at full size, sharp; where that is too slow the adaptive resolution
// (QualitySettingsAdjuster, through Device::sceneScale) lowers it in steps.
//
// | level    | 3D scale | shadow map | shadow edge | textures  | anti-aliasing | reach  | particles | sky  |
// |----------|----------|------------|-------------|-----------|---------------|--------|-----------|------|
// | 0 low    | 1.0      | 512        | soft, 1 tap | bilinear  | edge filter   | 250 m  | half      | 384² |
// | 1 medium | 1.0 (*)  | 1024       | soft, 1 tap | trilinear | edge filter   | 500 m  | all       | 512² |
// | 2 high   | 1.0      | 2048       | 4 taps      | trilinear | 4x MSAA (*)   | 1000 m | all       | 512² |
// (reach: the draw distance; 4 taps: softer still; sky: the faces of its cube, 3.5 MB at 384²
// instead of 6.3, the skyline a shade softer)
//
// The edge filter (PostPass, FXAA-style) runs on the 3D view at its own size, before a smaller
// view is scaled up; without multisampling it runs at the high level too, in the final copy.
// (*) GPUs only: on a software renderer (llvmpipe, softpipe) multisampling multiplies the
// shading cost (about 2.5 times the frame on llvmpipe), so the edge filter stands in for it, and
// anisotropic filtering stays off at every level. There the high level also draws its 3D view at
// 0.75 with one shadow tap, and the medium level at 0.75 too (see
// qualitySettings(level, softwareRenderer)): there the low level is the sharpest picture.
// Shadows are drawn only while Device::shadowQuality is All, at every level. The shadow map
// (16-bit depth) covers a 90 m box ahead of the camera: only casters standing in that box are
// drawn into it, detailed ones (the cars) as stand-ins welded at the map's texel size, and a map
// whose box and casters are as they were is kept from the frame before. Lit surfaces outside
// the box skip the shadow look-up.
// The 2D overlay is always drawn at the full output resolution. Over a 3D view it is kept as a
// layer from frame to frame (OverlayLayer), drawn again only where it changed and put on by the
// final copy, at every level.
struct QualitySettings {
    float renderScale;
    int shadowMapSize;
    bool filteredShadows; // compare with bilinear filtering (soft edge) or nearest (hard)
    int shadowTaps;       // 1 or 4 look-ups per pixel
    bool trilinear;       // blend between mipmap levels
    int msaaSamples;      // 0: off
    float drawDistance;
    float particleFraction; // share of each effect's particles that are emitted
    int skyFaceSize;        // texels along each face of the sky's cube
};

const QualitySettings& qualitySettings(int level); // clamped to 0..2
// The level's settings on this GL: a software renderer (llvmpipe, softpipe) draws the medium and
// high levels' 3D view at 0.75, the high one with one shadow look-up (it keeps the 2048 map and
// the 1000 m reach).
const QualitySettings& qualitySettings(int level, bool softwareRenderer);

} // namespace skyramp
