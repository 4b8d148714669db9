/*
 * Owns one vertex array and one buffer: the layout is recorded once, then each upload replaces the
 * buffer's contents and leaves the vertex array bound for the draw call.
 */
#include "platform/render/StreamedVertices.h"

#include <cstdint>

namespace skyramp {

StreamedVertices::~StreamedVertices() {
    if (vao_)
        glDeleteVertexArrays(1, &vao_);
    if (buffer_)
        glDeleteBuffers(1, &buffer_);
}

void StreamedVertices::build(std::initializer_list<int> attributeFloats) {
    floatsPerVertex_ = 0;
    for (int floats : attributeFloats)
        floatsPerVertex_ += floats;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    // Must be bound before glVertexAttribPointer, which records the current array buffer in the
    // vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const GLsizei stride = GLsizei(floatsPerVertex_ * sizeof(float));
    GLuint index = 0;
    uintptr_t offset = 0;
    for (int floats : attributeFloats) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, floats, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
        ++index;
        // Layout {2, 4} has a 24-byte stride, with attribute 0 at byte 0 and attribute 1 at byte
        // 8.
        offset += uintptr_t(floats) * sizeof(float);
    }
    glBindVertexArray(0);
}

void StreamedVertices::upload(const std::vector<float>& vertices) {
    glBindVertexArray(vao_);
    // A vertex array does not restore this binding, and glBufferData writes to whatever is bound.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STREAM_DRAW);
}

} // namespace skyramp
