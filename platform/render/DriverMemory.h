#pragma once

namespace skyramp {

// Hands back the resident code pages of a software GL driver (LLVM's compiler, some 50 MB once
// it has compiled a scene's shaders, and the driver's own GLSL and NIR passes) while the game
// plays on with what they built. The pages are clean copies of the library files: they stay in
// the system's file cache, and what a frame still runs (the rasteriser) or a new shader variant
// needs faults back in. Returns the size in megabytes of the code it covered; 0 when no such
// driver is loaded.
double releaseShaderCompilerCode();

// Starts loading Mesa's GL driver library (and the compiler it links) on a thread of its own, so
// the first window finds it mapped and relocated instead of loading it on the game thread. Call
// early, before the window; harmless where that library does not exist.
void startLoadingGlDriver();

} // namespace skyramp
