// Any bytes as a vehicle model file (.glb or .gltf): the reader reports a problem or returns a
// model whose every index is in range, never more.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/render/GltfModel.h"
#include "platform/render/VehicleModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    skyramp::GltfLoad load = skyramp::parseGltfModel(bytes, "model.glb");
    if (bool(load) == !load.error.empty())
        __builtin_trap(); // exactly one of a model and an error
    if (!load)
        return 0;
    const skyramp::GltfModel& model = *load.model;
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        (void)model.modelMatrix(int(i));
        for (int child : model.nodes[i].children)
            if (child < 0 || size_t(child) >= model.nodes.size())
                __builtin_trap();
        for (const skyramp::GltfPart& part : model.nodes[i].parts) {
            if (part.material >= int(model.materials.size()))
                __builtin_trap();
            const skyramp::MeshData& mesh = part.mesh->data();
            for (uint32_t index : mesh.indices)
                if (index >= mesh.vertexCount())
                    __builtin_trap();
        }
    }
    (void)skyramp::checkVehicleModel(model);
    return 0;
}
