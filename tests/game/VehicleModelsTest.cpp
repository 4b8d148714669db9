/*
 * Checks the vehicle model files from three sides: the geometry of each garage model against its
 * vehicle data, the car the game builds from it, and the glTF reader on small handmade files. The
 * garage tests run once per vehicle name and read the file directly or instantiate the prefab in a
 * full engine. The reader tests cover the change from glTF axes to the game's, damaged files,
 * limits on nodes and buffers, and the fallback body when a file cannot be used. A load gives
 * either a model or an error text, so a test looks at the result before it touches the model.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "content/EngineAssembly.h"
#include "content/GameContent.h"
#include "platform/engine/Engine.h"
#include "platform/files/DataFiles.h"
#include "platform/render/GltfModel.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/VehicleModel.h"
#include "platform/vehicle/CarBuilder.h"
#include "platform/vehicle/VehicleData.h"
#include "support/TempDir.h"

using namespace skyramp;

namespace {

// How far a model's wheel may sit from where the vehicle file puts its wheel collider.
constexpr float kTolerance = 0.01f;
// A software renderer draws the whole garage: each model stays modest.
constexpr size_t kMaxTriangles = 5000;

struct ModelCase {
    const char* vehicle;
};

// Gives the cases readable names, so a failure ends in /Car0 and not in an index.
std::string caseName(const ::testing::TestParamInfo<ModelCase>& info) {
    return info.param.vehicle;
}

// Offers two views of the same vehicle: data() is what its file says and gameCar() is what the
// engine makes of it. The caller owns the engine and must keep it alive as long as it uses the
// car.
class VehicleModelFiles : public ::testing::TestWithParam<ModelCase> {
protected:
    // The vehicle as the game makes it: its prefab in an engine with the game's systems.
    SceneObject* gameCar(Engine& engine) {
        engine.log().echoToStderr(false);
        content::assembleEngine(engine);
        content::registerAll(engine);
        return engine.instantiate(GetParam().vehicle);
    }
    // It returns a value, so it can only use EXPECT; when the vehicle is missing it hands back a
    // default VehicleData instead of dereferencing the end iterator.
    VehicleData data() {
        auto all = loadVehicleDirectory(vehicleContentDirectory());
        auto it = all.find(GetParam().vehicle);
        EXPECT_NE(it, all.end()) << "no vehicle file";
        return it == all.end() ? VehicleData{} : it->second;
    }
};

// Bounds of a node's own meshes in its own space.
Bounds partBounds(const GltfNode& node) {
    // Starts inside out, with min above max, so the first part replaces both. A node without parts
    // keeps the inverted box, which is why the whole-car loop below skips such nodes.
    Bounds b{glm::vec3(1e9f), glm::vec3(-1e9f)};
    for (const GltfPart& part : node.parts) {
        b.min = glm::min(b.min, part.mesh->bounds().min);
        b.max = glm::max(b.max, part.mesh->bounds().max);
    }
    return b;
}

TEST_P(VehicleModelFiles, WheelsStandOnTheGroundOverTheWheelColliders) {
    const VehicleData d = data();
    ASSERT_FALSE(d.model.empty()) << "the vehicle file names no model";
    GltfLoad file = loadGltfModel(files::asset(d.model));
    ASSERT_TRUE(file) << file.error;
    const GltfModel& model = *file.model;
    EXPECT_EQ(checkVehicleModel(model), "");

    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kVehicleWheelNodes[i]);
        const int node = model.findNode(kVehicleWheelNodes[i]);
        ASSERT_GE(node, 0);
        // The fourth column of the matrix is the translation, here the wheel's centre in model
        // space after its parents' transforms.
        const glm::vec3 at(model.modelMatrix(node)[3]);
        // The wheel order is front left, front right, rear left, rear right, and left is at
        // negative X: index 2 is therefore a rear left wheel.
        const bool front = i < 2, left = i % 2 == 0;
        // Across and along the car exactly where the collider is mounted.
        EXPECT_NEAR(at.x, (left ? -0.5f : 0.5f) * d.wheels.track, kTolerance);
        EXPECT_NEAR(at.z, front ? d.wheels.frontAxle : d.wheels.rearAxle, kTolerance);
        // Upright it rests on the ground, which is where the suspension settles under the car's
        // weight: within its travel below the mount.
        EXPECT_NEAR(at.y, d.wheels.radius, kTolerance);
        // The wheel's height when the spring is at its rest length. With a mount at 0.6, a rest
        // length of 0.3 and a travel of 0.2, for instance, the centre may sit between 0.3 and 0.5.
        const float rest = d.wheels.mountHeight - d.suspension.restLength;
        EXPECT_GE(at.y, rest - kTolerance);
        EXPECT_LE(at.y, rest + d.suspension.travel);
        // The tyre is as big as the collider's wheel, its axle across the car.
        const Bounds tyre = partBounds(model.nodes[size_t(node)]);
        // Extents are half sizes: up and along the car they equal the radius, and across it they
        // are doubled to give the full width.
        EXPECT_NEAR(tyre.extents().y, d.wheels.radius, kTolerance);
        EXPECT_NEAR(tyre.extents().z, d.wheels.radius, kTolerance);
        EXPECT_NEAR(tyre.extents().x * 2.0f, d.wheels.width, 0.03f);
    }
}

TEST_P(VehicleModelFiles, BodyIsPaintedAndFillsTheChassis) {
    const VehicleData d = data();
    GltfLoad file = loadGltfModel(files::asset(d.model));
    ASSERT_TRUE(file) << file.error;
    const GltfModel& model = *file.model;
    const int body = model.findNode("Body");
    ASSERT_GE(body, 0);
    const GltfNode& node = model.nodes[size_t(body)];
    // The paint is found by the material's name, so renaming that material in a model file fails
    // here. A negative index means the part has no material.
    bool painted = false;
    for (const GltfPart& part : node.parts)
        painted |= part.material >= 0 && model.materials[size_t(part.material)].name == "Paint";
    EXPECT_TRUE(painted) << "the body carries the paint the game recolours";

    // The whole car, wheels and all, in model space.
    Bounds all{glm::vec3(1e9f), glm::vec3(-1e9f)};
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        // The inverted box of an empty node would put corners a billion units away and swamp the
        // real size.
        if (model.nodes[i].parts.empty())
            continue;
        const Bounds own = partBounds(model.nodes[i]);
        const glm::mat4 m = model.modelMatrix(int(i));
        // The three bits of the counter choose min or max for x, y and z, so 0 to 7 visits all
        // eight corners; 5, for example, is max x, min y, max z. All eight are needed because a
        // turned node can bring any of them to the outside.
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 p((corner & 1 ? own.max : own.min).x, (corner & 2 ? own.max : own.min).y,
                              (corner & 4 ? own.max : own.min).z);
            const glm::vec3 at(m * glm::vec4(p, 1.0f));
            all.min = glm::min(all.min, at);
            all.max = glm::max(all.max, at);
        }
    }
    const glm::vec3 size = all.max - all.min;
    const Bounds b = all;
    EXPECT_NEAR(size.z, d.bodySize.z, 0.35f) << "length";
    EXPECT_NEAR(size.x, d.bodySize.x, 0.2f) << "width";
    // Upper face of the chassis box: a centre at 0.7 and a height of 0.8 would give 1.1.
    const float chassisTop = d.bodyCenter.y + d.bodySize.y * 0.5f;
    // Roofs, bars and lamps may stand a little over the chassis box, never far.
    EXPECT_GT(b.max.y, chassisTop - 0.15f) << "height";
    EXPECT_LT(b.max.y, chassisTop + 0.3f) << "height";
    EXPECT_NEAR(b.min.y, 0.0f, 1e-3f) << "the tyres touch the ground";
    // Measured in the Body node's own space, unlike the whole-car box above, so the wheels play no
    // part in it.
    EXPECT_GT(partBounds(node).min.y, 0.1f) << "the body clears the ground";
    EXPECT_LE(model.triangleCount(), kMaxTriangles);
}

TEST_P(VehicleModelFiles, TheGameBuildsTheCarFromItsFile) {
    Engine engine;
    SceneObject* car = gameCar(engine);
    ASSERT_NE(car, nullptr);
    engine.runFrame(1.0f / 60);
    EXPECT_FALSE(engine.log().contains("Vehicle model not loaded"));
    SceneObject* paint = car->findChild("Model/Body/Paint");
    ASSERT_NE(paint, nullptr) << "the file's body, not the built one";
    EXPECT_NE(paint->getComponent<MeshRenderer>(), nullptr);
    // Each model wheel turns inside the car's wheel mount, which the suspension moves.
    for (int i = 0; i < 4; ++i) {
        // The mount is named by the car builder and the wheel inside it by the model file, so
        // finding one under the other shows that the two were joined.
        SceneObject* mount = car->findChild(std::string(kWheelModelsName) + "/" + wheelModelName(i));
        ASSERT_NE(mount, nullptr);
        SceneObject* wheel = mount->findChild(kVehicleWheelNodes[i]);
        ASSERT_NE(wheel, nullptr) << kVehicleWheelNodes[i];
        EXPECT_FALSE(wheel->getComponentsInChildren<MeshRenderer>().empty());
    }
}

// Height of the highest triangle (three corners each) under (x, z) that is not above `ceiling`.
std::optional<float> surfaceHeight(const std::vector<glm::vec3>& tris, float x, float z, float ceiling) {
    // Stays empty when no triangle lies under the point, which the caller tells apart from a
    // height of 0.
    std::optional<float> top;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        const glm::vec3 a = tris[i], b = tris[i + 1], c = tris[i + 2];
        // Twice the signed area of the triangle seen from above. Near zero it stands on edge or
        // has collapsed, so it has no single height at a point and would also divide by almost
        // nothing.
        const float d = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
        if (std::abs(d) < 1e-9f)
            continue;
        // The weights of corners b and c at the point. For a (0,0), b (1,0) and c (0,1) in x and
        // z, the point (0.25, 0.25) gives u = v = 0.25, leaving 0.5 for a. Dividing by the signed
        // area makes the test work for either winding.
        const float u = ((x - a.x) * (c.z - a.z) - (c.x - a.x) * (z - a.z)) / d;
        const float v = ((b.x - a.x) * (z - a.z) - (x - a.x) * (b.z - a.z)) / d;
        const float y = a.y + u * (b.y - a.y) + v * (c.y - a.y);
        if (u >= 0 && v >= 0 && u + v <= 1 && y <= ceiling)
            top = top ? std::max(*top, y) : y;
    }
    return top;
}

TEST_P(VehicleModelFiles, PaintMarksLieOnTheBody) {
    Engine engine;
    SceneObject* car = gameCar(engine);
    ASSERT_NE(car, nullptr);
    SceneObject* body = car->findChild("Model/Body");
    ASSERT_NE(body, nullptr);
    // What shows of the body (the marks start hidden), in the body's space.
    std::vector<glm::vec3> surface;
    // Marks and body parts are all brought into the body's space, so heights compare directly
    // wherever the car stands.
    const glm::mat4 toBody = glm::inverse(body->localToWorld());
    for (MeshRenderer* r : body->getComponentsInChildren<MeshRenderer>()) {
        const glm::mat4 m = toBody * r->gameObject().localToWorld();
        // Unrolls the index list into loose corners, three per triangle, which is the form
        // surfaceHeight expects.
        for (uint32_t i : r->mesh->data().indices)
            surface.push_back(glm::vec3(m * glm::vec4(r->mesh->data().positions[i], 1.0f)));
    }
    for (const char* name : {"PaintSplashBonnet", "PaintSplashBonnetDrop", "PaintSplashRoof"}) {
        SceneObject* mark = body->findChild(name);
        if (!mark && std::string(name) == "PaintSplashRoof")
            continue; // an open car without a deck to paint
        ASSERT_NE(mark, nullptr) << name;
        const MeshData& blot = mark->getComponent<MeshRenderer>()->mesh->data();
        const glm::mat4 m = toBody * mark->localToWorld();
        Bounds spread{glm::vec3(1e9f), glm::vec3(-1e9f)};
        for (const glm::vec3& p : blot.positions) {
            const glm::vec3 at(m * glm::vec4(p, 1.0f));
            spread.min = glm::min(spread.min, at);
            spread.max = glm::max(spread.max, at);
            // The mark's own height is the ceiling, so the roof over a bonnet point cannot be
            // taken for the surface beneath it. A corner sunk below the skin finds a lower layer
            // or nothing at all, and one of the three checks then fails.
            std::optional<float> under = surfaceHeight(surface, at.x, at.z, at.y);
            ASSERT_TRUE(under.has_value()) << name << " reaches past the body";
            EXPECT_GT(at.y - *under, 0.004f) << name << " sinks into the body";
            EXPECT_LT(at.y - *under, 0.02f) << name << " floats over the body";
        }
        // The height checks alone would also pass for a mark shrunk to a point, so its width is
        // checked too.
        EXPECT_GT(spread.max.x - spread.min.x, 0.15f) << name << " is a blot, not a dot";
    }
}

INSTANTIATE_TEST_SUITE_P(Garage, VehicleModelFiles,
                         ::testing::Values(ModelCase{"Car0"}, ModelCase{"Car1"}, ModelCase{"Car2"},
                                           ModelCase{"Car3"}, ModelCase{"Car4"}, ModelCase{"Car5"},
                                           ModelCase{"Car6"}, ModelCase{"Car7"}, ModelCase{"Car8"},
                                           ModelCase{"Car9"}, ModelCase{"Car10"}, ModelCase{"Car11"},
                                           ModelCase{"FreeModeCar"}),
                         caseName);

// One triangle (0,0,0) (1,0,0) (0,1,0), front towards +Z, in a glTF text file; `count` is the
// number of vertices its accessor claims, `nodes` the scene's nodes.
std::string triangleGltf(int count, const std::string& nodes) {
    // The buffer is 36 bytes, three corners of three 4-byte floats, whatever `count` says, so a
    // larger count asks for data that is not there. The scene's only root is node 0; other nodes
    // must hang below it.
    return R"({"asset": {"version": "2.0"},
      "buffers": [{"byteLength": 36,
        "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAA"}],
      "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}],
      "accessors": [{"bufferView": 0, "componentType": 5126, "count": )" +
           std::to_string(count) + R"(, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]}],
      "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "material": 0}]}],
      "materials": [{"name": "Paint", "pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1]}}],
      "nodes": )" +
           nodes + R"(, "scenes": [{"nodes": [0]}], "scene": 0})";
}

TEST(GltfModelTest, ReadsMeshesIntoTheGameAxes) {
    GltfLoad load = parseGltfModel(
        triangleGltf(3, R"([{"name": "Body", "mesh": 0, "translation": [2, 0, 1]}])"), "triangle.gltf");
    ASSERT_TRUE(load) << load.error;
    const GltfModel& model = *load.model;
    ASSERT_EQ(model.nodes.size(), 1u);
    ASSERT_EQ(model.nodes[0].parts.size(), 1u);
    const MeshData& mesh = model.nodes[0].parts[0].mesh->data();
    ASSERT_EQ(mesh.triangleCount(), 1u);
    // glTF's +X is the model's left; the game's +X is right.
    EXPECT_EQ(mesh.positions[1], glm::vec3(-1, 0, 0));
    EXPECT_EQ(model.nodes[0].translation, glm::vec3(-2, 0, 1));
    // The triangle still faces +Z: its corners are reordered with the mirror.
    const glm::vec3 a = mesh.positions[mesh.indices[0]], b = mesh.positions[mesh.indices[1]],
                    c = mesh.positions[mesh.indices[2]];
    // Mirroring X alone would turn the face round: (0,0,0), (-1,0,0), (0,1,0) gives a cross
    // product of -1 in z. Swapping two corners brings it back to +1.
    EXPECT_GT(glm::cross(b - a, c - a).z, 0.0f);
    // The file holds positions only, so this normal has to come from the reader.
    EXPECT_GT(mesh.normals[0].z, 0.9f);
    EXPECT_EQ(model.materials[0].name, "Paint");
    EXPECT_EQ(model.materials[0].baseColor, glm::vec4(1, 0, 0, 1));
}

TEST(GltfModelTest, TurnedNodesTurnTheSameWayInTheGame) {
    // A quarter turn about +Y in glTF swings the node's front (+Z) to +X, the model's left.
    GltfLoad load = parseGltfModel(
        triangleGltf(3, R"([{"name": "Body", "mesh": 0, "rotation": [0, 0.70710678, 0, 0.70710678]}])"),
        "turned.gltf");
    ASSERT_TRUE(load) << load.error;
    // The rotation is x, y, z, w, with sine and cosine of 45 degrees for a turn of 90. Carrying it
    // over without the mirror would swing the front to the game's right.
    const glm::vec3 front = load.model->nodes[0].rotation * glm::vec3(0, 0, 1);
    // The game's left is -X.
    EXPECT_NEAR(glm::distance(front, glm::vec3(-1, 0, 0)), 0.0f, 1e-5f)
        << front.x << ", " << front.y << ", " << front.z;
}

struct BadFile {
    const char* name;
    // A std::string keeps its length, so it can hold the zero bytes of a binary model where a
    // plain C string would end early.
    std::string bytes;
    const char* says; // part of the message
};

// `count` nodes, each the only child of the one before.
std::string chainOfNodes(int count) {
    // For a count of 2 the result is N0 with child 1, followed by N1 with no children, so the
    // count is also the depth of the chain.
    std::string nodes = "[";
    for (int i = 0; i < count; ++i)
        nodes += std::string(i ? "," : "") + R"({"name": "N)" + std::to_string(i) + "\"" +
                 (i + 1 < count ? ", \"children\": [" + std::to_string(i + 1) + "]" : std::string()) + "}";
    return nodes + "]";
}

TEST(GltfModelTest, DamagedFilesGiveAMessageNamingTheFile) {
    std::string glb;
    {
        // Reads a real model for the truncated case; the block closes the file before the parsing
        // begins.
        std::ifstream in(files::asset("vehicles/Car0.glb"), std::ios::binary);
        glb.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(glb.size(), 1000u);
    // The overrun row claims 100 corners, 1200 bytes, from a 36-byte buffer. The deep row is one
    // past the limit of 64. The crowded row breaks both limits and must report the number of
    // nodes, so that count has to be reported ahead of the depth.
    const BadFile cases[] = {
        {"not-gltf.glb", "this is not a model", "not a valid glTF file"},
        {"empty.glb", "", "not a valid glTF file"},
        {"truncated.glb", glb.substr(0, glb.size() / 2), "not a valid glTF file"},
        {"overrun.gltf", triangleGltf(100, R"([{"name": "Body", "mesh": 0}])"), "Body"},
        {"cycle.gltf", triangleGltf(3, R"([{"name": "A", "children": [1]}, {"name": "B", "children": [0]}])"),
         "form a loop"},
        {"deep.gltf", triangleGltf(3, chainOfNodes(65)), "nested deeper than 64"},
        {"crowded.gltf", triangleGltf(3, chainOfNodes(40000)), "more than the 4096"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        GltfLoad load = parseGltfModel(c.bytes, c.name);
        EXPECT_FALSE(load);
        // The file name must appear in the message even though the bytes were passed in from
        // memory; it comes from the second argument.
        EXPECT_NE(load.error.find(c.name), std::string::npos) << load.error;
        EXPECT_NE(load.error.find(c.says), std::string::npos) << load.error;
    }
}

// The other side of the limit: 64 nodes in a chain must load, while the 65 above are refused.
TEST(GltfModelTest, ChainsWithinTheDepthLimitLoad) {
    GltfLoad load = parseGltfModel(triangleGltf(3, chainOfNodes(64)), "chain.gltf");
    ASSERT_TRUE(load) << load.error;
    EXPECT_EQ(load.model->nodes.size(), 64u);
}

TEST(GltfModelTest, BufferFilesAreReadOnlyFromInsideTheModelsFolder) {
    skyramp::testing::TempDir dir("gltf-uri");
    std::filesystem::create_directories(dir / "models");
    // One triangle's corners, as a file beside the model and as one outside its folder.
    const std::string corners = std::string(12, '\0') + std::string("\0\0\x80\x3f", 4) +
                                std::string(8, '\0') + std::string(4, '\0') + std::string("\0\0\x80\x3f", 4) +
                                std::string(4, '\0');
    // The same bytes go to both places, so a different result can only come from where the file
    // lies.
    std::ofstream(dir / "models/corners.bin", std::ios::binary) << corners;
    std::ofstream(dir / "secret.bin", std::ios::binary) << corners;
    // Writes a model whose embedded data URI, from "data:" up to the closing quote, is replaced by
    // the given one, then loads it from disk so that relative paths have a folder to start from.
    auto model = [&](const std::string& file, const std::string& uri) {
        std::string text = triangleGltf(3, R"([{"name": "Body", "mesh": 0}])");
        const std::string embedded =
            text.substr(text.find("data:"), text.find('"', text.find("data:")) - text.find("data:"));
        text.replace(text.find(embedded), embedded.size(), uri);
        std::ofstream(dir / "models" / file) << text;
        return loadGltfModel(dir / "models" / file);
    };
    EXPECT_TRUE(model("beside.gltf", "corners.bin")) << "a buffer file beside the model is read";
    int outside = 0;
    // Covers one step up, a long climb to the root and an absolute path. Each attempt has a file
    // name of its own, because loads are remembered per file.
    for (const char* uri : {"../secret.bin", "../../../../../../etc/passwd", "/etc/passwd"}) {
        SCOPED_TRACE(uri);
        EXPECT_FALSE(model("outside" + std::to_string(++outside) + ".gltf", uri))
            << "read outside the folder";
    }
    // The link's name lies inside the folder and its target outside, so looking at the text of the
    // path is not enough; the link has to be resolved.
    std::filesystem::create_symlink(dir / "secret.bin", dir / "models/link.bin");
    EXPECT_FALSE(model("link.gltf", "link.bin")) << "a link out of the folder is followed";
    std::ofstream(dir / "models/huge.bin");
    // 17 << 20 is 17825792 bytes, over the limit of 16777216 (16 << 20) given in the message.
    std::filesystem::resize_file(dir / "models/huge.bin", size_t(17) << 20); // sparse: nothing is written
    GltfLoad huge = model("huge.gltf", "huge.bin");
    EXPECT_FALSE(huge);
    EXPECT_NE(huge.error.find("is larger than 16777216 bytes"), std::string::npos) << huge.error;
}

// Being valid glTF and being usable as a car are separate questions: the file parses, and
// checkVehicleModel then returns the complaint. An empty string means it has none, as the garage
// test expects.
TEST(GltfModelTest, AVehicleFileWithoutWheelsIsRefusedByName) {
    GltfLoad load = parseGltfModel(triangleGltf(3, R"([{"name": "Body", "mesh": 0}])"), "wheelless.gltf");
    ASSERT_TRUE(load) << load.error;
    const std::string why = checkVehicleModel(*load.model);
    EXPECT_NE(why.find("wheelless.gltf"), std::string::npos) << why;
    // All the missing wheels must be named in one message, not just the first.
    for (const char* wheel : kVehicleWheelNodes)
        EXPECT_NE(why.find(wheel), std::string::npos) << why;
    EXPECT_EQ(why.find("Paint"), std::string::npos) << "it has its paint";
}

TEST(GltfModelTest, AMissingOrBrokenModelFileLeavesTheBuiltBodyAndALogLine) {
    skyramp::testing::TempDir dir("gltf");
    {
        std::ofstream out(dir / "broken.glb", std::ios::binary);
        // Begins with the four characters that open a real binary glTF file, so the reader has to
        // notice the damage after them.
        out << "glTF and then nothing useful";
    }
    // One engine serves both cases, so the log is cleared at the end of the loop; otherwise the
    // first case's line would satisfy the second.
    Engine engine;
    engine.log().echoToStderr(false);
    struct Case {
        std::filesystem::path file;
        const char* says;
    };
    for (const Case& c :
         {Case{dir / "missing.glb", "file not found"}, Case{dir / "broken.glb", "not a valid glTF"}}) {
        SCOPED_TRACE(c.file.string());
        GltfLoad load = loadGltfModel(c.file);
        EXPECT_FALSE(load);
        EXPECT_NE(load.error.find(c.file.filename().string()), std::string::npos) << load.error;
        EXPECT_NE(load.error.find(c.says), std::string::npos) << load.error;

        SceneObject& root = engine.createObject("Car");
        VehicleLook look;
        look.model = c.file.string(); // an absolute path stays as it is under the asset folder
        VehicleModel model = buildVehicleModel(root, look);
        EXPECT_FALSE(model.fromFile);
        ASSERT_NE(model.body, nullptr) << "the built body stands in";
        EXPECT_NE(model.paint, nullptr);
        // The fallback must fill all the wheel slots as well, not only the body.
        for (SceneObject* wheel : model.wheels)
            EXPECT_NE(wheel, nullptr);
        EXPECT_TRUE(engine.log().contains("Vehicle model not loaded"));
        EXPECT_TRUE(engine.log().contains(c.says));
        engine.log().clear();
    }
}

TEST(GltfModelTest, EachFileIsReadOncePerProcess) {
    GltfLoad first = loadGltfModel(files::asset("vehicles/Car1.glb"));
    GltfLoad again = loadGltfModel(files::asset("vehicles/Car1.glb"));
    ASSERT_TRUE(first) << first.error;
    // Compares the pointers and not the contents: both loads must hand out the same model object.
    EXPECT_EQ(first.model, again.model);
    // Two cars from one file share its meshes but own their materials, so each takes its paint.
    Engine engine;
    SceneObject& a = engine.createObject("A");
    SceneObject& b = engine.createObject("B");
    VehicleLook red, blue;
    red.model = blue.model = "vehicles/Car1.glb";
    red.paint = {1, 0, 0, 1};
    blue.paint = {0, 0, 1, 1};
    VehicleModel ma = buildVehicleModel(a, red), mb = buildVehicleModel(b, blue);
    ASSERT_TRUE(ma.fromFile && mb.fromFile);
    EXPECT_NE(ma.paint, mb.paint);
    EXPECT_EQ(ma.paint->color, red.paint);
    EXPECT_EQ(mb.paint->color, blue.paint);
    auto* pa = a.findChild("Body/Paint")->getComponent<MeshRenderer>();
    auto* pb = b.findChild("Body/Paint")->getComponent<MeshRenderer>();
    // Same mesh, different material: if the cars shared the material too, painting the second
    // would recolour the first.
    EXPECT_EQ(pa->mesh, pb->mesh);
    EXPECT_EQ(pa->material, ma.paint);
}

} // namespace
