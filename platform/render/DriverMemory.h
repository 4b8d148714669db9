#pragma once

namespace skyramp {

// Hands back the resident pages of a software GL driver's shader compiler (LLVM's code, some
// 50 MB once it has compiled a scene's shaders) while the game plays on with what it built.
// The pages are clean copies of the library file: they stay in the system's file cache and fault
// back in when a new shader variant needs the compiler. Returns the size in megabytes of the code
// it covered; 0 when no such compiler is loaded (hardware drivers).
double releaseShaderCompilerCode();

// Starts loading Mesa's GL driver library (and the compiler it links) on a thread of its own, so
// the first window finds it mapped and relocated instead of loading it on the game thread. Call
// early, before the window; harmless where that library does not exist.
void startLoadingGlDriver();

} // namespace skyramp
