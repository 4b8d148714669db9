#pragma once

namespace skyramp {

// Starts loading Mesa's GL driver library (and the compiler it links) on a thread of its own, so
// the first window finds it mapped and relocated instead of loading it on the game thread. Call
// early, before the window; harmless where that library does not exist.
void startLoadingGlDriver();

} // namespace skyramp
