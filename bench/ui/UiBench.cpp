/*
 * Times two parts of the UI on one fixed menu: building the overlay's quads and finding the
 * control under a point. Each benchmark builds its own Menu before its loop, so the set-up stays
 * out of the measured time.
 */
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollStrip.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"

namespace skyramp {
namespace {

// A level grid like the game's: 20 level buttons with labels on a strip, a header with texts,
// coins and a settings panel; about 120 objects, the size of a busy menu.
struct Menu {
    Engine engine;
    // Declared after engine because its initialiser adds the system to that engine; members are
    // initialised in declaration order.
    UiSystem& ui = engine.addSystem<UiSystem>(engine);
    UiText* coins = nullptr;

    Menu() {
        engine.log().echoToStderr(false);
        SceneObject& canvas = ui::canvas(engine, "Canvas");
        ui::panel(canvas, "Backdrop", {0.1f, 0.2f, 0.4f, 1.0f});
        ui::text(canvas, "Title", "SELECT LEVEL", {{0.5f, 0.0f}, {0, 60}, {800, 80}}, 56.0f);
        coins = &ui::text(canvas, "Coins", "350$", {{1.0f, 0.0f}, {-120, 50}, {200, 60}}, 36.0f);
        ScrollStrip& strip =
            ui::scrollStrip(canvas, "Levels", {{0.5f, 0.5f}, {0, 0}, {1200, 300}}, 20 * 220.0f);
        (void)strip;
        SceneObject* content = canvas.findDescendant("Content");
        // Centres step by 220 for buttons 200 wide, leaving gaps of 20. The last one is at 110 +
        // 220 * 19 = 4290, within the strip's length of 20 * 220 = 4400.
        for (int i = 0; i < 20; ++i)
            ui::button(*content, "Level" + std::to_string(i + 1), "LEVEL " + std::to_string(i + 1),
                       {{0.0f, 0.5f}, {110.0f + 220.0f * float(i), 0}, {200, 200}});
        for (const char* name : {"Home", "Garage", "Settings", "Share"})
            ui::button(canvas, name, name, {{0.5f, 1.0f}, {0, -60}, {220, 80}});
    }
};

void BM_BuildOverlay(benchmark::State& state) {
    Menu menu;
    OverlayList list;
    int frame = 0;
    for (auto _ : state) {
        // The remainder binds before the sum, so the text runs from 350$ to 359$ and starts again:
        // it differs from the previous frame's but keeps its length.
        menu.coins->text = std::to_string(350 + frame++ % 10) + "$"; // one text changes per frame
        list.clear();
        menu.ui.buildOverlay(list);
        benchmark::DoNotOptimize(list.quads.data());
    }
    state.counters["quads"] = double(list.quads.size());
}
BENCHMARK(BM_BuildOverlay);

void BM_HitTest(benchmark::State& state) {
    Menu menu;
    for (auto _ : state)
        benchmark::DoNotOptimize(menu.ui.controlAt({700.0f, 360.0f}));
}
BENCHMARK(BM_HitTest);

} // namespace
} // namespace skyramp
