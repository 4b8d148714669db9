/*
 * Turns glTF bytes into a GltfModel and places such a model in the scene as SceneObjects.
 * loadGltfModel takes a file through its cache and parseGltfModel takes bytes; both go through
 * parse, which lets tinygltf read the document, and then convert, which copies materials, checks
 * the node links and has readPrimitive build meshes through AccessorReader. A failure ends the
 * load with a message and no model. Instantiation relies on what convert has checked, so placeNode
 * uses child and material indices unchecked, and one GltfInstance collects the objects and
 * materials of successive calls.
 */
#include "platform/render/GltfModel.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>
#include <mutex>

#include "platform/engine/SceneObject.h"
#include "platform/files/DataFiles.h"
#include "platform/render/MeshRenderer.h"

// The glTF reader, compiled here once. Models carry no pictures the game uses, so its own image
// decoder and writer stay out (the renderer decodes PNGs itself, in TextureFiles.cpp); it parses
// with the system's nlohmann-json.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

namespace skyramp {

namespace {

// Also bounds the climb in modelMatrix and the recursion in placeNode, so the uses must agree:
// convert accepts depths 0 to 63, which is at most 64 nodes from leaf to root.
constexpr int kMaxDepth = 64;                          // nodes nested deeper than this are refused
constexpr size_t kMaxNodes = 4096;                     // a car has a few dozen
// Passed to the file reader for the model itself and for each buffer file it names, so it limits
// them one by one, not their sum.
constexpr size_t kLargestModelFile = size_t(16) << 20; // a car's file is about 120 kB

// glTF's right-handed axes to the game's left-handed ones: X is mirrored.
glm::vec3 mirrored(glm::vec3 v) {
    return {-v.x, v.y, v.z};
}
// Mirroring X keeps turns about the X axis and reverses those about Y and Z, so y and z change
// sign while w and x stay. A turn of 90 degrees about Y becomes one of -90 degrees. The
// constructor takes w first.
glm::quat mirrored(glm::quat q) {
    return glm::quat(q.w, q.x, -q.y, -q.z);
}

// Makes a parser message fit on one line of an error: "a\nb\n" becomes "a b".
std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// Reads an accessor's elements with every offset checked against its buffer, so a damaged file
// gives a message instead of a read out of bounds.
class AccessorReader {
public:
    explicit AccessorReader(const tinygltf::Model& model) : model_(model) {}
    // Set when a method returns false and not cleared by a later success, so it is meaningful only
    // right after a failure.
    std::string error;

    // `components` floats per element (VEC2: 2, VEC3: 3).
    bool floats(int index, int components, std::vector<float>& out, const char* what) {
        const tinygltf::Accessor* a = accessor(index, what);
        if (!a)
            return false;
        // tinygltf's type codes for VEC2 and VEC3 are the numbers 2 and 3, so the type can be
        // compared with the component count directly.
        if (a->componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || a->type != components)
            return fail(std::string(what) + " must be " + std::to_string(components) + " floats a vertex");
        const uint8_t* base = nullptr;
        size_t stride = 0;
        if (!span(*a, sizeof(float) * size_t(components), base, stride, what))
            return false;
        // The output is packed tightly whatever the stride in the file. With 3 components and a
        // stride of 32, element 2 is read at base + 64 and lands at out[6]. The bytes are copied
        // because the source address need not be aligned for a float.
        out.resize(a->count * size_t(components));
        for (size_t i = 0; i < a->count; ++i)
            std::memcpy(&out[i * size_t(components)], base + i * stride, sizeof(float) * size_t(components));
        return true;
    }

    // Widens 1, 2 or 4 byte indices to 32 bits and checks each one against vertexCount, so the
    // mesh built from them never points outside its vertices. On failure `out` may be partly
    // filled and must not be used.
    bool indices(int index, size_t vertexCount, std::vector<uint32_t>& out) {
        const tinygltf::Accessor* a = accessor(index, "indices");
        if (!a)
            return false;
        size_t size = 0;
        switch (a->componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            size = 1;
            break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            size = 2;
            break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
            size = 4;
            break;
        default:
            return fail("indices must be unsigned integers");
        }
        if (a->type != TINYGLTF_TYPE_SCALAR)
            return fail("indices must be scalars");
        const uint8_t* base = nullptr;
        size_t stride = 0;
        if (!span(*a, size, base, stride, "indices"))
            return false;
        out.resize(a->count);
        for (size_t i = 0; i < a->count; ++i) {
            uint32_t v = 0;
            if (size == 1)
                v = base[i * stride];
            else if (size == 2) {
                uint16_t s = 0;
                std::memcpy(&s, base + i * stride, 2);
                v = s;
            } else
                std::memcpy(&v, base + i * stride, 4);
            if (v >= vertexCount)
                return fail("an index points past the vertices");
            out[i] = v;
        }
        return true;
    }

private:
    bool fail(std::string why) {
        error = std::move(why);
        return false;
    }

    // Looks up an accessor by the index the file gives; null means that `error` has been set, so
    // callers just return false.
    const tinygltf::Accessor* accessor(int index, const char* what) {
        if (index < 0 || size_t(index) >= model_.accessors.size()) {
            fail(std::string(what) + " name a missing accessor");
            return nullptr;
        }
        const tinygltf::Accessor& a = model_.accessors[size_t(index)];
        if (a.sparse.isSparse) {
            fail(std::string(what) + " use sparse storage, which is not supported");
            return nullptr;
        }
        return &a;
    }

    // Finds where an accessor's elements lie. After success, elementSize bytes can be read at base
    // + i * stride for each i below a.count; after failure `base` is left as it was.
    bool span(const tinygltf::Accessor& a, size_t elementSize, const uint8_t*& base, size_t& stride,
              const char* what) {
        if (a.bufferView < 0 || size_t(a.bufferView) >= model_.bufferViews.size())
            return fail(std::string(what) + " name a missing buffer view");
        const tinygltf::BufferView& view = model_.bufferViews[size_t(a.bufferView)];
        if (view.buffer < 0 || size_t(view.buffer) >= model_.buffers.size())
            return fail(std::string(what) + " name a missing buffer");
        const std::vector<unsigned char>& data = model_.buffers[size_t(view.buffer)].data;
        // A stride of 0 means the elements follow each other without gaps.
        stride = view.byteStride ? view.byteStride : elementSize;
        // The last element needs only its own size, not a whole stride: 3 elements of 12 bytes at
        // stride 32 take 2 * 32 + 12 = 76 bytes, so a view of 76 bytes passes and one of 75 does
        // not.
        const size_t viewEnd = view.byteOffset + view.byteLength;
        const size_t start = view.byteOffset + a.byteOffset;
        // Counts are bounded by the data first, so the products below cannot overflow.
        const bool fits = viewEnd <= data.size() && view.byteOffset <= viewEnd && start <= viewEnd &&
                          stride >= elementSize && stride <= 256 && a.count <= data.size() &&
                          (a.count == 0 || start + (a.count - 1) * stride + elementSize <= viewEnd);
        if (!fits)
            return fail(std::string(what) + " reach past the end of their buffer");
        base = data.data() + start;
        return true;
    }

    // Held by reference, as `base` pointers lead into its buffers: the model must outlive the
    // reader.
    const tinygltf::Model& model_;
};

// Reads one primitive into `part`, which is filled in only after all checks have passed. On false,
// `error` holds the reason without the node's name; convert adds that.
bool readPrimitive(const tinygltf::Model& src, const tinygltf::Primitive& p, GltfPart& part,
                   std::string& error) {
    // tinygltf leaves the mode at -1 when the file gives none, and glTF's default is triangles.
    if (p.mode != -1 && p.mode != TINYGLTF_MODE_TRIANGLES) {
        error = "primitive mode " + std::to_string(p.mode) + " is not supported (triangles only)";
        return false;
    }
    auto position = p.attributes.find("POSITION");
    if (position == p.attributes.end()) {
        error = "a primitive has no POSITION";
        return false;
    }
    AccessorReader reader(src);
    std::vector<float> positions, normals, uvs;
    std::vector<uint32_t> indices;
    if (!reader.floats(position->second, 3, positions, "positions")) {
        error = reader.error;
        return false;
    }
    const size_t count = positions.size() / 3;
    // Normals may be absent, in which case they are computed at the end; if present, there must be
    // one for each position, because both are read with the same vertex number below.
    if (auto n = p.attributes.find("NORMAL"); n != p.attributes.end()) {
        if (!reader.floats(n->second, 3, normals, "normals")) {
            error = reader.error;
            return false;
        }
        if (normals.size() != positions.size()) {
            error = "normals and positions differ in number";
            return false;
        }
    }
    // Trouble here does not fail the primitive: with the list cleared, the vertices get zero
    // coordinates below.
    if (auto t = p.attributes.find("TEXCOORD_0"); t != p.attributes.end()) {
        // Texture coordinates stored as normalised integers are left out: nothing uses them yet.
        if (!reader.floats(t->second, 2, uvs, "texture coordinates") || uvs.size() / 2 != count)
            uvs.clear();
    }
    if (p.indices >= 0) {
        if (!reader.indices(p.indices, count, indices)) {
            error = reader.error;
            return false;
        }
    } else {
        // Without indices the vertices are used in file order, three to a triangle: 6 vertices get
        // indices 0 to 5 and make two triangles.
        indices.resize(count);
        for (size_t i = 0; i < count; ++i)
            indices[i] = uint32_t(i);
    }
    // The loop that swaps corners reads i + 1 and i + 2, so a remainder of one or two indices
    // would take it past the end.
    if (indices.size() % 3 != 0) {
        error = "a primitive's indices are not whole triangles";
        return false;
    }

    MeshData mesh;
    mesh.positions.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        mesh.positions.push_back(mirrored({positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2]}));
        // V is counted from the opposite edge of the picture, so 0.25 in the file becomes 0.75
        // here. The list gets an entry per vertex even without coordinates, because GpuCache reads
        // one for each position.
        mesh.uvs.push_back(uvs.empty() ? glm::vec2(0.0f) : glm::vec2(uvs[i * 2], 1.0f - uvs[i * 2 + 1]));
        if (!normals.empty())
            mesh.normals.push_back(mirrored({normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2]}));
    }
    // The mirror turns every triangle over; swapping two corners keeps its front outside.
    mesh.indices.reserve(indices.size());
    for (size_t i = 0; i < indices.size(); i += 3)
        mesh.indices.insert(mesh.indices.end(), {indices[i], indices[i + 2], indices[i + 1]});
    // Done last, when the mirrored positions and swapped indices are in place, so that the normals
    // belong to the final shape.
    if (mesh.normals.empty())
        mesh.recomputeNormals();
    part.mesh = makeMesh(std::move(mesh));
    part.material = p.material;
    return true;
}

// A glTF node gives its transform either as one matrix or as separate parts; a part that is absent
// keeps the GltfNode default. Both forms end as translation, rotation and scale in glTF's axes and
// are mirrored together at the end.
void readTransform(const tinygltf::Node& n, GltfNode& node) {
    if (n.matrix.size() == 16) {
        glm::dmat4 m = glm::make_mat4(n.matrix.data());
        glm::vec3 skew;
        glm::vec4 perspective;
        // Only translation, rotation and scale are kept, since GltfNode has no place for skew or
        // perspective.
        glm::decompose(glm::mat4(m), node.scale, node.rotation, node.translation, skew, perspective);
    } else {
        if (n.translation.size() == 3)
            node.translation = glm::vec3(n.translation[0], n.translation[1], n.translation[2]);
        // glTF stores a quaternion as x, y, z, w while glm's constructor wants w first, hence
        // element 3 in front.
        if (n.rotation.size() == 4)
            node.rotation = glm::normalize(glm::quat(float(n.rotation[3]), float(n.rotation[0]),
                                                     float(n.rotation[1]), float(n.rotation[2])));
        if (n.scale.size() == 3)
            node.scale = glm::vec3(n.scale[0], n.scale[1], n.scale[2]);
    }
    // Scale needs no change: mirroring X before and after a scale along the axes gives the same
    // scale.
    node.translation = mirrored(node.translation);
    node.rotation = mirrored(node.rotation);
}

// An exact comparison with no tolerance, so only true copies are merged. Colours are left out
// because readPrimitive never fills them.
bool sameMeshData(const MeshData& a, const MeshData& b) {
    return a.indices == b.indices && a.positions == b.positions && a.normals == b.normals && a.uvs == b.uvs;
}

// Builds the model in an order that matters: materials first, so that parts can be checked against
// their number, then nodes with their links and meshes, then the check for loops and depth, and
// last the roots, which need the finished parent links.
GltfLoad convert(const tinygltf::Model& src, const std::string& name) {
    auto out = std::make_shared<GltfModel>();
    out->file = name;
    auto failed = [&](const std::string& why) { return GltfLoad{nullptr, name + ": " + why}; };

    for (const tinygltf::Material& m : src.materials) {
        GltfMaterial mat;
        mat.name = m.name;
        const auto& c = m.pbrMetallicRoughness.baseColorFactor;
        if (c.size() == 4)
            mat.baseColor = glm::vec4(c[0], c[1], c[2], c[3]);
        if (m.emissiveFactor.size() == 3)
            mat.emissive = glm::vec3(m.emissiveFactor[0], m.emissiveFactor[1], m.emissiveFactor[2]);
        // The clamp keeps the gloss made from it, 1 - roughness, between 0 and 1.
        mat.roughness = float(std::clamp(m.pbrMetallicRoughness.roughnessFactor, 0.0, 1.0));
        mat.blend = m.alphaMode == "BLEND";
        mat.doubleSided = m.doubleSided;
        out->materials.push_back(mat);
    }

    if (src.nodes.size() > kMaxNodes)
        return failed("has " + std::to_string(src.nodes.size()) + " nodes, more than the " +
                      std::to_string(kMaxNodes) + " a model may have");
    // Sized before the loop because a node may name a child that comes later in the list, whose
    // parent is then written before its own turn. It also keeps the `node` reference valid, as the
    // vector does not grow again.
    out->nodes.resize(src.nodes.size());
    std::vector<MeshPtr> shapes; // each distinct shape read so far
    for (size_t i = 0; i < src.nodes.size(); ++i) {
        const tinygltf::Node& n = src.nodes[i];
        GltfNode& node = out->nodes[i];
        node.name = n.name;
        readTransform(n, node);
        for (int c : n.children) {
            if (c < 0 || size_t(c) >= src.nodes.size())
                return failed("node \"" + n.name + "\" names a missing child");
            // This also catches a child listed twice by the same node, since the first mention has
            // already set its parent. Longer loops, such as A under B under A, pass here and are
            // found by the walk below.
            if (out->nodes[size_t(c)].parent != -1 || size_t(c) == i)
                return failed("node \"" + src.nodes[size_t(c)].name + "\" has more than one parent");
            out->nodes[size_t(c)].parent = int(i);
            node.children.push_back(c);
        }
        // A node without a mesh still counts: it groups and places its children.
        if (n.mesh < 0)
            continue;
        if (size_t(n.mesh) >= src.meshes.size())
            return failed("node \"" + n.name + "\" names a missing mesh");
        for (const tinygltf::Primitive& p : src.meshes[size_t(n.mesh)].primitives) {
            GltfPart part;
            std::string why;
            if (!readPrimitive(src, p, part, why))
                return failed("mesh of node \"" + n.name + "\": " + why);
            // Only the upper end is checked, because a negative index means the part has no
            // material.
            if (part.material >= int(out->materials.size()))
                return failed("mesh of node \"" + n.name + "\" names a missing material");
            if (part.mesh->data().triangleCount() == 0)
                continue;
            // Copies of one shape (a car's four wheels) share one mesh: one GPU copy, drawn
            // together in one instanced draw.
            for (const MeshPtr& earlier : shapes)
                if (sameMeshData(earlier->data(), part.mesh->data())) {
                    part.mesh = earlier;
                    break;
                }
            // Compares pointers, not contents: a part that took over an earlier mesh is already
            // listed, and only a new shape is added.
            if (std::find(shapes.begin(), shapes.end(), part.mesh) == shapes.end())
                shapes.push_back(part.mesh);
            node.parts.push_back(std::move(part));
        }
    }

    // Every node has at most one parent (checked above), so walking up from each node once, with
    // the depths found so far remembered, finds loops and depths in time linear in the nodes.
    std::vector<int> depth(out->nodes.size(), -1); // -1: not reached yet; -2: on the current walk
    // Each walk climbs until it meets the top or a node whose depth is known, then hands out
    // depths on the way back. For a chain where 2 hangs under 1 and 1 under 0, starting at 2 gives
    // the walk 2, 1, 0 and `d` starts at -1, so the depths become 0 for node 0, 1 for node 1 and 2
    // for node 2.
    for (size_t i = 0; i < out->nodes.size(); ++i) {
        std::vector<int> walk;
        int up = int(i);
        while (up >= 0 && depth[size_t(up)] == -1) {
            depth[size_t(up)] = -2;
            walk.push_back(up);
            up = out->nodes[size_t(up)].parent;
        }
        // Meeting a -2 means the climb has come back to a node of this same walk; nodes of earlier
        // walks already hold real depths.
        if (up >= 0 && depth[size_t(up)] == -2)
            return failed("node \"" + out->nodes[size_t(up)].name +
                          "\" is its own ancestor (the nodes form a loop)");
        int d = up >= 0 ? depth[size_t(up)] : -1;
        for (auto it = walk.rbegin(); it != walk.rend(); ++it)
            depth[size_t(*it)] = ++d;
        // `d` is now the depth of node i, also when the walk was empty because an earlier one had
        // reached it.
        if (d >= kMaxDepth)
            return failed("nodes are nested deeper than " + std::to_string(kMaxDepth));
    }

    // Top-level nodes: the default scene's, else every node without a parent.
    const int sceneIndex = src.defaultScene >= 0 ? src.defaultScene : 0;
    if (size_t(sceneIndex) < src.scenes.size()) {
        // Entries that are out of range or have a parent are skipped; a node with a parent is
        // placed through that parent and would otherwise appear twice.
        for (int r : src.scenes[size_t(sceneIndex)].nodes)
            if (r >= 0 && size_t(r) < out->nodes.size() && out->nodes[size_t(r)].parent == -1)
                out->roots.push_back(r);
    } else {
        for (size_t i = 0; i < out->nodes.size(); ++i)
            if (out->nodes[i].parent == -1)
                out->roots.push_back(int(i));
    }
    // Also reached when the chosen scene lists no usable node, even if the file holds others.
    if (out->roots.empty())
        return failed("holds no scene nodes");
    return GltfLoad{out, {}};
}

// Files a model names (its buffers) are read only from inside the model's own folder, and only
// when they are regular files of a sane size; a model parsed from memory may name none.
struct ModelFolder {
    std::string dir;
};

// The one test behind both FileExists and ReadWholeFile, so the two cannot disagree. An empty
// folder refuses every path, which is how a model parsed without a folder is kept from reading
// files.
bool modelFileAllowed(const std::string& path, void* user) {
    const std::string& dir = static_cast<ModelFolder*>(user)->dir;
    return !dir.empty() && files::isFile(path) && files::liesInside(path, dir);
}

tinygltf::FsCallbacks confinedFiles(ModelFolder& folder) {
    tinygltf::FsCallbacks fs{};
    fs.FileExists = [](const std::string& path, void* user) { return modelFileAllowed(path, user); };
    fs.ExpandFilePath = [](const std::string& path, void*) { return path; }; // no ~ or $VAR expansion
    fs.ReadWholeFile = [](std::vector<unsigned char>* out, std::string* err, const std::string& path,
                          void* user) {
        // Checked again here, so that reading does not depend on FileExists having been asked
        // first.
        if (!modelFileAllowed(path, user)) {
            if (err)
                *err = "lies outside the model's folder";
            return false;
        }
        std::string why;
        std::optional<std::string> bytes = files::readText(path, &why, kLargestModelFile);
        if (!bytes) {
            if (err)
                *err = why;
            return false;
        }
        out->assign(bytes->begin(), bytes->end());
        return true;
    };
    fs.WriteWholeFile = [](std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
        if (err)
            *err = "models are never written";
        return false;
    };
    // Only the address is stored, so the folder must stay alive while the reader may call back.
    fs.user_data = &folder;
    return fs;
}

// Shared by the cached and the in-memory route. `name` serves only for messages and the model's
// `file`, while `baseDir` is both where buffer names are looked up and the folder they may not
// leave.
GltfLoad parse(const std::string& bytes, const std::string& name, const std::string& baseDir) {
    tinygltf::TinyGLTF reader;
    ModelFolder folder{baseDir};
    reader.SetFsCallbacks(confinedFiles(folder));
    // Pictures are not decoded (see above); a model that has some still loads.
    reader.SetImageLoader([](tinygltf::Image*, const int, std::string*, std::string*, int, int,
                             const unsigned char*, int, void*) { return true; },
                          nullptr);
    tinygltf::Model model;
    std::string err, warn;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // A binary glTF file begins with these four characters; anything else is tried as JSON text.
    // The content decides, not the file's extension.
    const bool binary = bytes.size() >= 4 && bytes.compare(0, 4, "glTF") == 0;
    bool ok = false;
    // An exception from the parser becomes an ordinary error, like any other bad file.
    try {
        ok = binary ? reader.LoadBinaryFromMemory(&model, &err, &warn, data, unsigned(bytes.size()), baseDir)
                    : reader.LoadASCIIFromString(&model, &err, &warn, bytes.c_str(), unsigned(bytes.size()),
                                                 baseDir);
    } catch (const std::exception& e) {
        ok = false;
        err = e.what();
    }
    if (!ok)
        return GltfLoad{nullptr,
                        name + ": not a valid glTF file (" + oneLine(err.empty() ? "unreadable" : err) + ")"};
    return convert(model, name);
}

} // namespace

// Read from right to left: a point is scaled, then turned, then moved, the same order placeNode's
// separate position, rotation and scale stand for.
glm::mat4 GltfNode::local() const {
    return glm::translate(glm::mat4(1.0f), translation) * glm::mat4_cast(rotation) *
           glm::scale(glm::mat4(1.0f), scale);
}

// When several nodes share a name, the one with the lowest index is returned.
int GltfModel::findNode(std::string_view name) const {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == name)
            return int(i);
    return -1;
}

// Climbs from the node to its root, putting each parent's transform in front: for node 2 under 1
// under 0 the result is local(0) * local(1) * local(2). An index out of range gives the identity.
glm::mat4 GltfModel::modelMatrix(int node) const {
    glm::mat4 m(1.0f);
    for (int depth = 0; node >= 0 && size_t(node) < nodes.size() && depth < kMaxDepth; ++depth) {
        m = nodes[size_t(node)].local() * m;
        node = nodes[size_t(node)].parent;
    }
    return m;
}

// Counts triangles as drawn, not as stored: a wheel mesh of 500 triangles shared by four nodes
// adds 2000.
size_t GltfModel::triangleCount() const {
    size_t n = 0;
    for (const GltfNode& node : nodes)
        for (const GltfPart& part : node.parts)
            n += part.mesh->data().triangleCount();
    return n;
}

GltfLoad parseGltfModel(const std::string& bytes, const std::string& name, const std::string& folder) {
    return parse(bytes, name, folder);
}

GltfLoad loadGltfModel(const std::filesystem::path& file) {
    static std::mutex lock;
    static std::map<std::string, GltfLoad> loaded;
    // Different spellings such as a/../b.glb and b.glb share one entry. The path is only tidied as
    // text, so a relative and an absolute path to one file are two entries.
    const std::string key = file.lexically_normal().string();
    // Held through reading and parsing, so two threads asking for the same model cannot both load
    // it; the price is that a request for another model waits too.
    std::lock_guard guard(lock);
    if (auto it = loaded.find(key); it != loaded.end())
        return it->second;
    GltfLoad result;
    if (!files::isFile(file)) {
        result.error = key + ": file not found";
    } else {
        std::string why;
        std::optional<std::string> bytes = files::readText(file, &why, kLargestModelFile);
        if (!bytes)
            result.error = key + ": " + (why.empty() ? "cannot be read" : why);
        else
            result = parse(*bytes, key, file.parent_path().string());
    }
    // Failures are stored as well, so a file that was missing at first stays an error until the
    // process ends.
    loaded.emplace(key, result);
    return result;
}

MaterialPtr defaultGltfMaterial(const GltfMaterial& m) {
    auto out = makeMaterial(m.baseColor);
    out->emission = m.emissive;
    out->gloss = 1.0f - m.roughness;
    out->transparent = m.blend;
    out->doubleSided = m.doubleSided;
    return out;
}

// Null when the model has no such node, and also when the node exists but was not placed in this
// instance. `model` must be the one the instance was made from, since objects are found by node
// index.
SceneObject* GltfInstance::find(const GltfModel& model, std::string_view name) const {
    int i = model.findNode(name);
    return i >= 0 && size_t(i) < objects.size() ? objects[size_t(i)] : nullptr;
}

namespace {

// Creates the object for one node, then its mesh children, then the nodes below it, each as a
// child of the object just made so that transforms nest as in the file. `instance.objects` must
// already have a slot for every node.
SceneObject& placeNode(const GltfModel& model, int index, SceneObject& parent, GltfInstance& instance,
                       std::vector<MaterialPtr>& byIndex, const GltfMaterialMaker& make, int depth) {
    const GltfNode& node = model.nodes[size_t(index)];
    SceneObject& object = parent.createChild(node.name.empty() ? "Node" : node.name);
    object.setLocalPosition(node.translation);
    object.setLocalRotation(node.rotation);
    object.setLocalScale(node.scale);
    instance.objects[size_t(index)] = &object;
    for (const GltfPart& part : node.parts) {
        MaterialPtr material;
        std::string name = "Mesh";
        if (part.material >= 0) {
            const GltfMaterial& m = model.materials[size_t(part.material)];
            // A reference into the table, so the material made below is remembered for later parts
            // and nodes that use the same index.
            MaterialPtr& made = byIndex[size_t(part.material)];
            if (!made) {
                made = make ? make(m) : defaultGltfMaterial(m);
                instance.materials.emplace(m.name, made);
            }
            material = made;
            if (!m.name.empty())
                name = m.name;
        } else {
            // A part without a material gets a plain white one of its own; it is not entered in
            // `instance.materials`.
            material = makeMaterial(glm::vec4(1.0f));
        }
        addMeshObject(object, name, part.mesh, material);
    }
    if (depth < kMaxDepth)
        for (int child : node.children)
            placeNode(model, child, object, instance, byIndex, make, depth + 1);
    return object;
}

} // namespace

SceneObject& instantiateGltfNode(const GltfModel& model, int node, SceneObject& nodeParent,
                                 GltfInstance& instance, const GltfMaterialMaker& make) {
    // Grows the list on the first call and leaves it alone on later ones for the same model, so
    // objects placed earlier stay. Slots of nodes not placed remain null.
    instance.objects.resize(model.nodes.size(), nullptr);
    // Materials are shared within one instance; a second call keeps using the first's.
    std::vector<MaterialPtr> byIndex(model.materials.size());
    for (size_t i = 0; i < model.materials.size(); ++i)
        if (auto it = instance.materials.find(model.materials[i].name); it != instance.materials.end())
            byIndex[i] = it->second;
    return placeNode(model, node, nodeParent, instance, byIndex, make, 0);
}

// Each root goes through the same instance, so materials made for one root are found by name for
// the next.
GltfInstance instantiateGltf(const GltfModel& model, SceneObject& parent, const GltfMaterialMaker& make) {
    GltfInstance instance;
    for (int root : model.roots)
        instantiateGltfNode(model, root, parent, instance, make);
    return instance;
}

} // namespace skyramp
