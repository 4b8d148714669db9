// Frame time at 1280x720 on this machine's GL of the renderer's demo scene and of the game's
// driving scene (level 3 under the autopilot, with its HUD; the frame includes physics and game
// logic, render_ms is the renderer's share). The garage is timed with its mirror floor on and
// off. The frames go through a real window as the game's do, final copy and present included,
// and each waits until the GL is done; with no display they fall back to a hidden window
// (counter window=0), which skips the copy and the present. With Mesa's software renderer the
// thread count matters: run with LP_NUM_THREADS=2 for the reference figure of a two-core
// machine, without it to use every core.
//   xvfb-run -s "-screen 0 1280x720x24" build/bench/render_bench
//   LP_NUM_THREADS=2 xvfb-run -s "-screen 0 1280x720x24" build/bench/render_bench --benchmark_filter=driving
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sys/resource.h>
#include <vector>

#include "content/EngineAssembly.h"
#include "content/GameContent.h"
#include "content/scenes/RenderDemoScene.h"
#include "core/SavedState.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/vehicle/DriverInput.h"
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

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[std::min(v.size() - 1, size_t(p / 100.0 * double(v.size())))];
}
double median(std::vector<double> v) {
    return percentile(std::move(v), 50.0);
}

bool openWindow(Engine& engine, benchmark::State& state) {
    WindowOptions options;
    options.hidden = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
    options.width = 1280;
    options.height = 720;
    options.vsync = false;
    options.finishAfterPresent = true;
    auto& window = engine.addSystem<WindowSystem>(engine, options);
    if (!window.ok()) {
        state.SkipWithError(("no GL context: " + window.error()).c_str());
        return false;
    }
    state.counters["window"] = options.hidden ? 0 : 1;
    return true;
}

// Times the frames of the benchmark's iterations and reports them with the renderer's figures.
void measureFrames(Engine& engine, benchmark::State& state, bool passes = false) {
    auto& renderer = *RenderSystem::in(engine);
    renderer.setMeasureGpu(true); // each frame waits for the GPU, so its time is the whole cost
    renderer.setMeasurePasses(passes);
    std::vector<double> frame, cpu, render;
    RenderStats::Passes sum;
    frame.reserve(size_t(state.max_iterations));
    cpu.reserve(size_t(state.max_iterations));
    render.reserve(size_t(state.max_iterations));
    double cpuBefore = processCpuMilliseconds();
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        engine.runFrame(1.0f / 60.0f);
        frame.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        cpu.push_back(renderer.stats().cpuMilliseconds);
        render.push_back(renderer.stats().gpuMilliseconds);
        const RenderStats::Passes& p = renderer.stats().passMilliseconds;
        sum.shadow += p.shadow;
        sum.reflection += p.reflection;
        sum.opaque += p.opaque;
        sum.sky += p.sky;
        sum.transparent += p.transparent;
        sum.post += p.post;
        sum.overlay += p.overlay;
        sum.present += p.present;
    }
    // On a machine busy with other work the wall time swings; CPU time per frame does not.
    state.counters["process_cpu_ms"] =
        (processCpuMilliseconds() - cpuBefore) / double(std::max<size_t>(frame.size(), 1));
    double ms = median(frame);
    state.counters["median_ms"] = ms;
    state.counters["p95_ms"] = percentile(frame, 95.0);
    state.counters["fps"] = ms > 0.0 ? 1000.0 / ms : 0.0;
    state.counters["render_cpu_ms"] = median(cpu);
    state.counters["render_ms"] = median(render);
    if (passes) { // mean milliseconds of each pass, waited for one by one
        const double n = double(std::max<size_t>(frame.size(), 1));
        state.counters["shadow_ms"] = sum.shadow / n;
        state.counters["reflection_ms"] = sum.reflection / n;
        state.counters["opaque_ms"] = sum.opaque / n;
        state.counters["sky_ms"] = sum.sky / n;
        state.counters["transparent_ms"] = sum.transparent / n;
        state.counters["post_ms"] = sum.post / n;
        state.counters["overlay_ms"] = sum.overlay / n;
        state.counters["present_ms"] = sum.present / n;
    }
    state.counters["uploads"] = renderer.stats().uploads;
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["triangles"] = double(renderer.stats().triangles);
}

void demoSceneFrame(benchmark::State& state) {
    Engine engine;
    if (!openWindow(engine, state))
        return;
    engine.log().echoToStderr(false);
    content::assembleEngine(engine);
    engine.device().setQualityLevel(int(state.range(0)));
    content::registerAll(engine);
    engine.loadScene(content::kRenderDemoScene);
    for (int i = 0; i < 10; ++i) // uploads and first-use compilation out of the way
        engine.runFrame(1.0f / 60.0f);
    measureFrames(engine, state);
}

// The game's driving scene: level 3 with its HUD, the autopilot at the wheel, measured once
// the countdown is over and the car is out on the track.
void drivingScene(benchmark::State& state, bool passes) {
    Engine engine;
    engine.log().echoToStderr(false);
    if (!openWindow(engine, state)) // first: the assembly keeps it
        return;
    content::assembleEngine(engine);
    content::registerAll(engine);
    saved::set(keys::Level, 3);
    engine.loadScene("GameplayPanel");
    engine.system<VehicleInputSystem>()->autopilot = true;
    engine.device().setQualityLevel(int(state.range(0)));
    for (int i = 0; i < 600; ++i)
        engine.runFrame(1.0f / 60.0f);
    measureFrames(engine, state, passes);
}
void drivingSceneFrame(benchmark::State& state) {
    drivingScene(state, false);
}
// The same frames with every pass waited for and timed: where the frame goes.
void drivingScenePasses(benchmark::State& state) {
    drivingScene(state, true);
}

// The garage at the high quality level, its mirror floor on (reflection:1) and matt
// (reflection:0): the difference is the mirror picture's cost.
void garageSceneFrame(benchmark::State& state) {
    Engine engine;
    engine.log().echoToStderr(false);
    if (!openWindow(engine, state)) // first: the assembly keeps it
        return;
    content::assembleEngine(engine);
    content::registerAll(engine);
    engine.loadScene("VehiclePanel");
    engine.device().setQualityLevel(2);
    if (state.range(0) == 0) {
        const Scene& scene = engine.activeScene();
        for (size_t i = 0; i < scene.rootCount(); ++i)
            for (MeshRenderer* r : scene.root(i)->getComponentsInChildren<MeshRenderer>(true))
                if (r->material)
                    r->material->mirror = 0.0f;
    }
    for (int i = 0; i < 10; ++i)
        engine.runFrame(1.0f / 60.0f);
    measureFrames(engine, state);
}

} // namespace

BENCHMARK(garageSceneFrame)
    ->ArgName("reflection")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(demoSceneFrame)->ArgName("quality")->Arg(0)->Arg(2)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(drivingSceneFrame)
    ->ArgName("quality")
    ->Arg(0)
    ->Arg(2)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(drivingScenePasses)
    ->ArgName("quality")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);
