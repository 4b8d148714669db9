#pragma once
#include <epoxy/gl.h>
#include <initializer_list>
#include <vector>

namespace skyramp {

// Vertices made anew on the CPU every frame (particles, tyre marks, speed lines, the interface)
// and streamed to the GL in one buffer: float attributes 0, 1, … packed one after another.
class StreamedVertices {
public:
    StreamedVertices() = default;
    StreamedVertices(const StreamedVertices&) = delete;
    StreamedVertices& operator=(const StreamedVertices&) = delete;
    ~StreamedVertices();

    // Makes the buffer and its vertex array; each entry is one attribute's count of floats.
    void build(std::initializer_list<int> attributeFloats);
    // Binds the vertex array and hands the buffer these vertices, replacing the last ones.
    void upload(const std::vector<float>& vertices);
    // Vertices in `floats` floats of this layout.
    GLsizei vertexCount(size_t floats) const { return GLsizei(floats / size_t(floatsPerVertex_)); }

private:
    GLuint vao_ = 0, buffer_ = 0;
    int floatsPerVertex_ = 0;
};

} // namespace skyramp
