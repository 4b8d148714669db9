#pragma once

namespace skyramp::shaders {

// GLSL ES 3.00 bodies (GlProgram adds the #version line).
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kFullScreenVertex; // a triangle covering the view, no vertex data
extern const char* const kSkyBakeFragment;  // the sky material's look, drawn into a cube map
extern const char* const kSkyVertex;        // the baked sky behind the view
extern const char* const kSkyFragment;
extern const char* const kPostFragment;
extern const char* const kCopyFragment;
extern const char* const kAreaVertex;   // kFullScreenVertex's outputs for rectangles in device coordinates
extern const char* const kOverlayLayer; // withOverlay(), put in front of the copy and post shaders
extern const char* const kEdgeFilter;   // edgeFiltered(), put in front of the copy and post shaders
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

} // namespace skyramp::shaders
