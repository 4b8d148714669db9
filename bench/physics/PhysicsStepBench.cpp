// Cost of one game physics step on a track of realistic size (about 20,000 triangles), with and
// without a driving car, so the car's share of the step is visible.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/vehicle/CarBuilder.h"
#include "platform/vehicle/CarController.h"

using namespace skyramp;

namespace {

constexpr int kCells = 100; // 100 x 100 cells of two triangles: 20,000 triangles
constexpr float kCellSize = 8.0f;

// Rolling hills centred on the origin.
void addTrack(Engine& engine) {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;
    const float half = kCells * kCellSize * 0.5f;
    for (int z = 0; z <= kCells; ++z)
        for (int x = 0; x <= kCells; ++x) {
            const float px = x * kCellSize - half, pz = z * kCellSize - half;
            vertices.emplace_back(px, 1.5f * std::sin(px * 0.02f) * std::cos(pz * 0.015f), pz);
        }
    for (int z = 0; z < kCells; ++z)
        for (int x = 0; x < kCells; ++x) {
            const uint32_t a = uint32_t(z * (kCells + 1) + x), b = a + 1, c = a + kCells + 1, d = c + 1;
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    SceneObject& track = engine.createObject("Track");
    track.addComponent<MeshCollider>()->setTriangles(std::move(vertices), std::move(indices));
    // The level's other static pieces: trigger volumes along the way.
    for (int i = 0; i < 40; ++i) {
        SceneObject& zone = engine.createObject("Zone");
        zone.setPosition(Vec3(std::cos(i * 0.4f) * 60.0f, 2.0f, std::sin(i * 0.4f) * 60.0f));
        auto* box = zone.addComponent<BoxCollider>();
        box->setSize(Vec3(10, 4, 2));
        box->setTrigger(true);
    }
}

VehicleData benchCar() {
    VehicleDataLoad load = loadVehicleData(vehicleContentDirectory() + "/Car3.json");
    return load ? *load.data : VehicleData{};
}

struct TrackWorld {
    explicit TrackWorld(bool withCar) {
        engine.log().echoToStderr(false);
        engine.addSystem<PhysicsWorld>();
        addTrack(engine);
        if (withCar) {
            CarBuildOptions options;
            options.useDeviceInput = false;
            SceneObject* root =
                engine.instantiate(carPrefab(benchCar(), {}, options), Vec3(0, 3, 0), Quat(1, 0, 0, 0));
            car = root->getComponent<CarController>();
            car->throttle = 0.8f;
            car->steering = 0.3f; // circles, so it stays on the track however long the run
        }
        for (int i = 0; i < 60; ++i) // settle and get going
            step();
    }
    void step() { engine.runFrame(engine.time().fixedDeltaTime()); }

    Engine engine;
    CarController* car = nullptr;
};

void stepBench(benchmark::State& state, bool withCar) {
    TrackWorld world(withCar);
    for (auto _ : state)
        world.step();
    if (world.car)
        state.counters["km/h"] = world.car->currentSpeed;
}

void BM_PhysicsStep_TrackOnly(benchmark::State& state) {
    stepBench(state, false);
}
void BM_PhysicsStep_TrackWithCar(benchmark::State& state) {
    stepBench(state, true);
}
BENCHMARK(BM_PhysicsStep_TrackOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep_TrackWithCar)->Unit(benchmark::kMicrosecond);

// The cost of one ray cast down onto the track (the arrows and the game's probes use these).
void BM_RaycastOntoTrack(benchmark::State& state) {
    TrackWorld world(false);
    auto& physics = *world.engine.system<PhysicsWorld>();
    float x = 0.0f;
    for (auto _ : state) {
        x = x > 300.0f ? -300.0f : x + 1.7f;
        benchmark::DoNotOptimize(physics.raycast(Vec3(x, 50, x * 0.5f), Vec3(0, -1, 0)));
    }
}
BENCHMARK(BM_RaycastOntoTrack)->Unit(benchmark::kMicrosecond);

} // namespace
