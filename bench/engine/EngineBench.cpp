#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/store/KeyValueStore.h"

using namespace skyramp;

namespace {

// A component with a little per-frame work, like a prop rotating itself.
struct Spinner : Component {
    float angle = 0;
    void update() override {
        angle += 90.0f * engine().time().deltaTime();
        gameObject().setLocalEulerAngles({0, angle, 0});
    }
};

void BM_FrameWithActiveComponents(benchmark::State& state) {
    Engine e;
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i)
        e.createObject("prop" + std::to_string(i)).addComponent<Spinner>();
    e.runFrame(1.0f / 60);
    for (auto _ : state)
        e.runFrame(1.0f / 60);
    state.counters["components"] = double(count);
}
BENCHMARK(BM_FrameWithActiveComponents)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_StoreGetInt(benchmark::State& state) {
    Log log;
    log.echoToStderr(false);
    auto store = KeyValueStore::inMemory(log);
    store->setInt("TotalEarning", 350);
    for (auto _ : state)
        benchmark::DoNotOptimize(store->getInt("TotalEarning"));
}
BENCHMARK(BM_StoreGetInt);

// A set is written through to SQLite with a full sync: this is the cost of "never lose it".
void BM_StoreSetIntOnDisk(benchmark::State& state) {
    char tmpl[] = "/tmp/skyramp-bench-XXXXXX";
    std::filesystem::path dir = mkdtemp(tmpl);
    Log log;
    log.echoToStderr(false);
    auto opened = KeyValueStore::open(dir, log);
    int v = 0;
    for (auto _ : state)
        opened.store->setInt("TotalEarning", ++v);
    opened.store.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreSetIntOnDisk)->Unit(benchmark::kMicrosecond);

} // namespace
