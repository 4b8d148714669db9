// Frame time of the renderer's demo scene at 1280x720 on this machine's GL. With Mesa's
// software renderer the thread count matters: run with LP_NUM_THREADS=2 for the reference
// figure of a two-core machine, without it to use every core.
//   build-render/bench/render_bench
//   LP_NUM_THREADS=2 build-render/bench/render_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "content/GameContent.h"
#include "content/scenes/RenderDemoScene.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/window/WindowSystem.h"

using namespace skyramp;

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

void demoSceneFrame(benchmark::State& state) {
    Engine engine;
    WindowOptions options;
    options.hidden = true;
    options.width = 1280;
    options.height = 720;
    auto& window = engine.addSystem<WindowSystem>(engine, options);
    if (!window.ok()) {
        state.SkipWithError(("no GL context: " + window.error()).c_str());
        return;
    }
    engine.log().echoToStderr(false);
    auto& renderer = RenderSystem::of(engine);
    renderer.setMeasureGpu(true); // each frame waits for the GPU, so its time is the whole cost
    engine.device().setQualityLevel(int(state.range(0)));
    content::registerAll(engine);
    engine.loadScene(content::kRenderDemoScene);
    for (int i = 0; i < 10; ++i) // uploads and first-use compilation out of the way
        engine.runFrame(1.0f / 60.0f);

    std::vector<double> frame, cpu;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        engine.runFrame(1.0f / 60.0f);
        frame.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        cpu.push_back(renderer.stats().cpuMilliseconds);
    }
    double ms = median(frame);
    state.counters["median_ms"] = ms;
    state.counters["fps"] = ms > 0.0 ? 1000.0 / ms : 0.0;
    state.counters["render_cpu_ms"] = median(cpu);
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["triangles"] = double(renderer.stats().triangles);
}

} // namespace

BENCHMARK(demoSceneFrame)->ArgName("quality")->Arg(0)->Arg(2)->Iterations(300)->Unit(benchmark::kMillisecond);
