// Any bytes as the file name a model gives for its buffer: the model's folder holds a buffer the
// model may read, and a folder beside it one it must never reach. A model that loads with its
// corners read from outside its folder is a fault, whatever the name: "..", links, absolute
// paths, "~", "$VAR" or odd bytes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

#include "platform/render/GltfModel.h"
#include "platform/render/MeshRenderer.h"

namespace {

namespace fs = std::filesystem;

// One triangle's corners as 36 bytes: (0,0,0), (x,0,0), (0,1,0).
std::string corners(float x) {
    const float v[9] = {0, 0, 0, x, 0, 0, 0, 1, 0};
    return std::string(reinterpret_cast<const char*>(v), sizeof v);
}

constexpr float kOutsideMark = 7.0f; // only the forbidden buffer has a corner at x = 7

struct Folders {
    fs::path models;
    Folders() {
        const fs::path root = fs::temp_directory_path() / ("skyramp-uri-fuzz-" + std::to_string(::getpid()));
        models = root / "models";
        fs::create_directories(models);
        fs::create_directories(root / "secret");
        std::ofstream(models / "inside.bin", std::ios::binary) << corners(1.0f);
        std::ofstream(root / "secret/outside.bin", std::ios::binary) << corners(kOutsideMark);
        std::ofstream(root / "outside.bin", std::ios::binary) << corners(kOutsideMark);
        std::error_code ec;
        fs::create_symlink(root / "secret/outside.bin", models / "link.bin", ec);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Folders folders;
    const std::string uri(reinterpret_cast<const char*>(data), size);
    if (uri.rfind("data:", 0) == 0)
        return 0; // embedded bytes are the plain model target's business
    nlohmann::json model = {{"asset", {{"version", "2.0"}}},
                            {"buffers", {{{"byteLength", 36}, {"uri", uri}}}},
                            {"bufferViews", {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 36}}}},
                            {"accessors",
                             {{{"bufferView", 0},
                               {"componentType", 5126},
                               {"count", 3},
                               {"type", "VEC3"},
                               {"min", {0, 0, 0}},
                               {"max", {8, 1, 0}}}}},
                            {"meshes", {{{"primitives", {{{"attributes", {{"POSITION", 0}}}}}}}}},
                            {"nodes", {{{"name", "Body"}, {"mesh", 0}}}},
                            {"scenes", {{{"nodes", {0}}}}},
                            {"scene", 0}};
    const std::string text = model.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    skyramp::GltfLoad load = skyramp::parseGltfModel(text, "model.gltf", folders.models.string());
    if (!load)
        return 0;
    for (const skyramp::GltfNode& node : load.model->nodes)
        for (const skyramp::GltfPart& part : node.parts)
            for (const glm::vec3& p : part.mesh->data().positions)
                if (std::abs(p.x) == kOutsideMark)
                    __builtin_trap(); // read a buffer from outside the model's folder
    return 0;
}
