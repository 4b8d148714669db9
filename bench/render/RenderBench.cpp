// Frame time of the renderer's demo scene at 1280x720 on this machine's GL. With Mesa's
// software renderer the thread count matters: run with LP_NUM_THREADS=2 for the reference
// figure of a two-core machine, without it to use every core.
//   build-render/bench/render_bench
//   LP_NUM_THREADS=2 build-render/bench/render_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <sys/resource.h>
#include <vector>

#include "content/GameContent.h"
#include "content/scenes/RenderDemoScene.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/window/WindowSystem.h"

using namespace skyramp;

namespace {

// CPU time of every thread of the process, the software renderer's included.
double processCpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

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
    double cpuBefore = processCpuMilliseconds();
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        engine.runFrame(1.0f / 60.0f);
        frame.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        cpu.push_back(renderer.stats().cpuMilliseconds);
    }
    // On a machine busy with other work the wall time swings; CPU time per frame does not.
    state.counters["process_cpu_ms"] =
        (processCpuMilliseconds() - cpuBefore) / double(std::max<size_t>(frame.size(), 1));
    double ms = median(frame);
    state.counters["median_ms"] = ms;
    state.counters["fps"] = ms > 0.0 ? 1000.0 / ms : 0.0;
    state.counters["render_cpu_ms"] = median(cpu);
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["triangles"] = double(renderer.stats().triangles);
}

} // namespace

BENCHMARK(demoSceneFrame)->ArgName("quality")->Arg(0)->Arg(2)->Iterations(300)->Unit(benchmark::kMillisecond);
