#include "platform/engine/Engine.h"
#include <benchmark/benchmark.h>
static void BM_Frame(benchmark::State& s) {
    skyramp::Engine e;
    for (auto _ : s)
        e.runFrame(1.0f / 60);
}
BENCHMARK(BM_Frame);
