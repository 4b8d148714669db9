/*
 * Keeps OpenGL copies of meshes and images, uploading them when they are first asked for and again
 * when their version changes. mesh() and texture() look up an entry, upload if it is out of date
 * and return the GL names to draw with; an image that cannot be used gives a white texture
 * instead. Entries hold their sources weakly, so the cache keeps nothing alive, and sweep() frees
 * the GL objects whose source has gone. All of it needs the GL context to be current, construction
 * and destruction included.
 */
#include "platform/render/GpuCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/packing.hpp>
#include <vector>

#include "platform/render/TextureFiles.h"

namespace skyramp {

// Made here because glGenerateMipmap makes a software renderer compile blit shaders at the
// first upload.
void halve(const uint8_t* src, int w, int h, std::vector<uint8_t>& out, int& outW, int& outH) {
    // A side of 1 stays 1 while the other goes on shrinking, so 4x1 becomes 2x1 and then 1x1.
    outW = std::max(1, w / 2);
    outH = std::max(1, h / 2);
    out.resize(size_t(outW) * size_t(outH) * 4);
    const float sx = float(w) / float(outW), sy = float(h) / float(outH);
    for (int y = 0; y < outH; ++y) {
        // Maps the centre of an output pixel to source coordinates. Halving 4 rows to 2 gives 0.5
        // and 2.5, the exact middle between two rows, so each result is a plain average; 5 rows to
        // 2 gives 0.75 and 3.25, which weigh the neighbours unevenly. The clamp keeps both rows
        // inside the image.
        const float fy = std::clamp((float(y) + 0.5f) * sy - 0.5f, 0.0f, float(h - 1));
        const int y0 = int(fy), y1 = std::min(y0 + 1, h - 1);
        const float ty = fy - float(y0);
        for (int x = 0; x < outW; ++x) {
            const float fx = std::clamp((float(x) + 0.5f) * sx - 0.5f, 0.0f, float(w - 1));
            const int x0 = int(fx), x1 = std::min(x0 + 1, w - 1);
            const float tx = fx - float(x0);
            const uint8_t* a = src + (size_t(y0) * size_t(w) + size_t(x0)) * 4;
            const uint8_t* b = src + (size_t(y0) * size_t(w) + size_t(x1)) * 4;
            const uint8_t* c = src + (size_t(y1) * size_t(w) + size_t(x0)) * 4;
            const uint8_t* d = src + (size_t(y1) * size_t(w) + size_t(x1)) * 4;
            uint8_t* o = &out[(size_t(y) * size_t(outW) + size_t(x)) * 4];
            for (int k = 0; k < 4; ++k) {
                const float top = float(a[k]) + (float(b[k]) - float(a[k])) * tx;
                const float bottom = float(c[k]) + (float(d[k]) - float(c[k])) * tx;
                // Adding 0.5 before the cut to a whole number rounds to the nearest: 10 and 13
                // average 11.5 and are stored as 12.
                o[k] = uint8_t(top + (bottom - top) * ty + 0.5f);
            }
        }
    }
}

GpuCache::GpuCache(bool allowAnisotropy) : anisotropy_(allowAnisotropy) {
    const uint8_t texel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    // The default minifying filter expects mipmaps; with only one level the texture would count as
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Meshes without colours read the attribute's constant value: white.
    glVertexAttrib4f(kColorAttribute, 1.0f, 1.0f, 1.0f, 1.0f);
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
    // Creates an empty entry for a mesh not seen before. Keyed by the mesh's id rather than its
    // address, so a new mesh at an old address cannot be mistaken for the old one.
    MeshEntry& entry = meshes_[mesh->id()];
    if (entry.version != mesh->version()) {
        entry.source = mesh;
        upload(entry, *mesh);
        entry.version = mesh->version();
        ++uploadsThisFrame;
        // Must follow the upload, which reads the vertices from the CPU copy.
        if (mesh->keptOnlyOnGpu())
            mesh->releaseCpuCopy();
    }
    return entry.gpu;
}

// Fills the mesh's buffers, creating them on the first call and reusing the same names for later
// versions. The mesh needs a normal and a texture coordinate for each position, and a colour too
// if it has colours.
void GpuCache::upload(MeshEntry& entry, const Mesh& mesh) {
    GpuMesh& g = entry.gpu;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vertexBuffer);
        glGenBuffers(1, &g.indexBuffer);
    }
    const MeshData& d = mesh.data();
    // Interleaved: position, normal, texture coordinate, and the colour at half precision where
    // the mesh has colours.
    const bool coloured = !d.colors.empty();
    // 32 bytes a vertex without colours, 40 with: four half floats add 8.
    const size_t stride = 8 * sizeof(float) + (coloured ? 4 * sizeof(uint16_t) : 0);
    std::vector<uint8_t> vertices(d.positions.size() * stride);
    for (size_t i = 0; i < d.positions.size(); ++i) {
        const glm::vec3 &p = d.positions[i], &n = d.normals[i];
        const glm::vec2& uv = d.uvs[i];
        const float v[8] = {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y};
        std::memcpy(&vertices[i * stride], v, sizeof(v));
        if (coloured) {
            const glm::uint64 c = glm::packHalf4x16(d.colors[i]);
            std::memcpy(&vertices[i * stride + sizeof(v)], &c, sizeof(c));
        }
    }
    // Bound first because the vertex array records the index buffer binding and the attribute
    // layout that follow.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size()), vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(d.indices.size() * sizeof(uint32_t)), d.indices.data(),
                 GL_STATIC_DRAW);
    const GLsizei step = GLsizei(stride);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, step, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, step, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, step, reinterpret_cast<void*>(6 * sizeof(float)));
    if (coloured) {
        glEnableVertexAttribArray(kColorAttribute);
        glVertexAttribPointer(kColorAttribute, 4, GL_HALF_FLOAT, GL_FALSE, step,
                              reinterpret_cast<void*>(8 * sizeof(float)));
    } else {
        // The vertex array may come from an earlier version that had colours; switched off, the
        // attribute falls back to the constant white set in the constructor.
        glDisableVertexAttribArray(kColorAttribute);
    }
    // Unbound so that a later index buffer binding elsewhere does not change this mesh's vertex
    // array.
    glBindVertexArray(0);
    g.indexCount = GLsizei(d.indices.size());
}

// Returns the GL texture for an image, or the white one if it is null, empty or has no pixels to
// read. The order is cached copy, pixels in memory, then file.
GLuint GpuCache::texture(const std::shared_ptr<const Image>& image) {
    if (!image || image->width <= 0 || image->height <= 0)
        return white_;
    // The same address may now hold a different image, so the weak pointer must match too.
    if (auto it = textures_.find(image.get()); it != textures_.end() && it->second.id &&
                                               it->second.version == image->version &&
                                               it->second.source.lock() == image)
        return it->second.readFailed ? white_ : it->second.id;
    // Bytes needed for a full upload: one a pixel for an alpha-only image, else four. A 64x64
    // image needs 4096 or 16384; fewer bytes in memory count as none, so the upload never reads
    // past the data.
    const size_t pixels = size_t(image->width) * size_t(image->height) * (image->alphaOnly ? 1 : 4);
    const bool inMemory = image->rgba.size() >= pixels;
    // A surface texture's pixels are read for the upload only: the GPU's copy is the one kept.
    std::vector<uint8_t> fromFile;
    if (!inMemory) {
        if (!textures::readsFromFile(*image))
            return white_;
        fromFile = textures::filePixels(*image);
    }
    TextureEntry& entry = textures_[image.get()];
    entry.source = image;
    entry.version = image->version;
    ++uploadsThisFrame;
    // A short read counts as a failure. It is remembered with this version, so the file is tried
    // again only once the image's version changes.
    entry.readFailed = !inMemory && fromFile.size() < pixels;
    if (entry.readFailed) {
        if (!entry.id)
            glGenTextures(1, &entry.id); // stays empty: drawn white, and the file is not read again
        return white_;
    }
    upload(entry, *image, inMemory ? image->rgba.data() : fromFile.data());
    return entry.id;
}

namespace {
#ifdef __EMSCRIPTEN__
constexpr bool kTextureSwizzle = false; // WebGL 2 left texture swizzles out
#else
constexpr bool kTextureSwizzle = true;
#endif
} // namespace

// Uploads the pixels in one of three ways: alpha-only with swizzle, alpha-only widened to four
// channels, or full colour with mipmaps. `rgba` holds one byte a pixel in the alpha-only cases,
// despite its name.
void GpuCache::upload(TextureEntry& entry, const Image& image, const uint8_t* rgba) {
    if (!entry.id)
        glGenTextures(1, &entry.id);
    glBindTexture(GL_TEXTURE_2D, entry.id);
    // Rows are packed without padding. With the default alignment of 4, a one-byte image 3 pixels
    // wide would be read as 4 bytes a row and come out slanted.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (image.alphaOnly && kTextureSwizzle) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, image.width, image.height, 0, GL_RED, GL_UNSIGNED_BYTE, rgba);
        // Read as white with the stored alpha, as the full image would be.
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
        // Only level 0 exists, so the texture must not expect smaller ones.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    } else if (image.alphaOnly) {
        // No swizzle (WebGL 2): the same white with the stored alpha, four bytes a pixel.
        std::vector<uint8_t> white(size_t(image.width) * size_t(image.height) * 4, 255);
        for (size_t i = 0; i < white.size() / 4; ++i)
            white[i * 4 + 3] = rgba[i];
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     white.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     rgba);
        // Two buffers take turns, since halve reads one level while it writes the next. Level 1 is
        // made from the caller's pixels into level[1], level 2 from that into level[0], and so on.
        std::vector<uint8_t> level[2];
        const uint8_t* pixels = rgba;
        int w = image.width, h = image.height;
        // Runs down to 1x1, because mipmapped filtering needs the whole chain: 8x2 gives 4x1, 2x1
        // and 1x1.
        for (int n = 1; w > 1 || h > 1; ++n) {
            std::vector<uint8_t>& next = level[n % 2];
            halve(pixels, w, h, next, w, h);
            glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, next.data());
            pixels = next.data();
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Anisotropic filtering stalls software renderers for seconds a frame; hardware only.
    if (anisotropy_)
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 4.0f);
}

// Frees the GL objects of meshes and images that no longer exist elsewhere. Erasing returns the
// next entry, so the iterator is advanced by hand only when an entry is kept.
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
