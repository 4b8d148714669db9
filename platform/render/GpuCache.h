#pragma once
#include <epoxy/gl.h>
#include <memory>
#include <unordered_map>

#include "platform/render/Mesh.h"
#include "platform/render/Overlay.h"

namespace skyramp {

// The next smaller level of a mip chain of RGBA pixels, sampled as the GPU's own mipmap
// generation does (bilinear at each smaller texel's centre: a 2x2 average on even sizes).
void halve(const uint8_t* src, int w, int h, std::vector<uint8_t>& out, int& outW, int& outH);

// GPU copies of meshes and images, made on first use and refreshed only when the source's
// version changes; copies of sources that no longer exist are freed by sweep().
class GpuCache {
public:
    static constexpr GLuint kColorAttribute = 3; // the mesh shader's per-vertex colour
    struct GpuMesh {
        GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
        GLsizei indexCount = 0;
    };

    explicit GpuCache(bool allowAnisotropy);
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    const GpuMesh& mesh(const std::shared_ptr<Mesh>& mesh);
    // Repeating, mipmapped texture of the image; a white texel for nullptr. A surface texture
    // that keeps its pixels in its file (textures::surface) is read from it for the upload.
    GLuint texture(const std::shared_ptr<const Image>& image);
    GLuint whiteTexture() const { return white_; }
    void sweep();

    int uploadsThisFrame = 0; // meshes and textures sent to the GPU since the counter was reset

private:
    struct MeshEntry {
        std::weak_ptr<Mesh> source;
        uint64_t version = 0;
        GpuMesh gpu;
    };
    struct TextureEntry {
        std::weak_ptr<const Image> source;
        uint64_t version = 0;
        GLuint id = 0;
        bool readFailed = false; // its file could not be read: drawn white
    };
    void upload(MeshEntry& entry, const Mesh& mesh);
    void upload(TextureEntry& entry, const Image& image, const uint8_t* rgba);

    bool anisotropy_;
    GLuint white_ = 0;
    std::unordered_map<uint64_t, MeshEntry> meshes_;
    std::unordered_map<const Image*, TextureEntry> textures_;
};

} // namespace skyramp
