#include "platform/render/GpuCache.h"

#include <vector>

namespace skyramp {

GpuCache::GpuCache(bool allowAnisotropy) : anisotropy_(allowAnisotropy) {
    const uint8_t texel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GpuCache::~GpuCache() {
    for (auto& [id, e] : meshes_) {
        glDeleteVertexArrays(1, &e.gpu.vao);
        glDeleteBuffers(1, &e.gpu.vertexBuffer);
        glDeleteBuffers(1, &e.gpu.indexBuffer);
    }
    for (auto& [key, e] : textures_)
        glDeleteTextures(1, &e.id);
    glDeleteTextures(1, &white_);
}

const GpuCache::GpuMesh& GpuCache::mesh(const std::shared_ptr<Mesh>& mesh) {
    MeshEntry& entry = meshes_[mesh->id()];
    if (entry.version != mesh->version()) {
        entry.source = mesh;
        upload(entry, *mesh);
        entry.version = mesh->version();
        ++uploadsThisFrame;
    }
    return entry.gpu;
}

void GpuCache::upload(MeshEntry& entry, const Mesh& mesh) {
    GpuMesh& g = entry.gpu;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vertexBuffer);
        glGenBuffers(1, &g.indexBuffer);
    }
    const MeshData& d = mesh.data();
    // Interleaved: position, normal, texture coordinate.
    std::vector<float> vertices;
    vertices.reserve(d.positions.size() * 8);
    for (size_t i = 0; i < d.positions.size(); ++i) {
        const glm::vec3 &p = d.positions[i], &n = d.normals[i];
        const glm::vec2& uv = d.uvs[i];
        vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(d.indices.size() * sizeof(uint32_t)), d.indices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    g.indexCount = GLsizei(d.indices.size());
}

GLuint GpuCache::texture(const std::shared_ptr<const Image>& image) {
    if (!image || image->width <= 0 || image->height <= 0 ||
        image->rgba.size() < size_t(image->width) * size_t(image->height) * 4)
        return white_;
    TextureEntry& entry = textures_[image.get()];
    // The same address may now hold a different image, so the weak pointer must match too.
    if (!entry.id || entry.version != image->version || entry.source.lock() != image) {
        entry.source = image;
        upload(entry, *image);
        entry.version = image->version;
        ++uploadsThisFrame;
    }
    return entry.id;
}

void GpuCache::upload(TextureEntry& entry, const Image& image) {
    if (!entry.id)
        glGenTextures(1, &entry.id);
    glBindTexture(GL_TEXTURE_2D, entry.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Anisotropic filtering stalls software renderers for seconds a frame; hardware only.
    if (anisotropy_)
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 4.0f);
}

void GpuCache::sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            glDeleteVertexArrays(1, &it->second.gpu.vao);
            glDeleteBuffers(1, &it->second.gpu.vertexBuffer);
            glDeleteBuffers(1, &it->second.gpu.indexBuffer);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace skyramp
