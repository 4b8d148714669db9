#pragma once

namespace skyramp {

// Large blocks (128 KB and up: decoded images and sounds, glyph atlases, the driver's textures
// and buffers) get mappings of their own, handed back to the system the moment they are freed.
// The C library otherwise raises that size after every large free, so the temporaries of
// loading a scene and what a scene lets go later end up in the heap and stay resident for the
// rest of the run. Call once, before the window and the first scene.
void returnLargeBlocksWhenFreed();

// Hands the free pages inside the heap back to the system. Building a scene leaves the heap
// full of holes where its temporaries were (merged scenery, decoded pictures, vertex arrays on
// their way to the GPU) below what it keeps, which stay resident for the whole scene otherwise.
// Takes a few milliseconds: called once a scene is built and once its first frames have drawn.
void releaseFreedHeap();

} // namespace skyramp
