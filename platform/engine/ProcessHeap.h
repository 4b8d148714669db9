#pragma once

namespace skyramp {

// Large blocks (128 KB and up: decoded images and sounds, glyph atlases, the driver's textures
// and buffers) get mappings of their own, handed back to the system the moment they are freed.
// The C library otherwise raises that size after every large free, so the temporaries of
// loading a scene and what a scene lets go later end up in the heap and stay resident for the
// rest of the run. Call once, before the window and the first scene.
void returnLargeBlocksWhenFreed();

} // namespace skyramp
