// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The exercise core alone, over the in-memory window of tests/support: one full
// pass of the pupil (fifty relations, each to a wrong base word, so that the
// check has fifty lines to write), the check and the clear.

#include "exercise.h"
#include "memory_window.h"

#include <benchmark/benchmark.h>

namespace {

using tamrelo::Exercise;
using tamrelo::Int16;
using tamrelo::test::MemoryWindow;

// The option index of a base word that the synonym at `position` does not mean.
Int16 wrongOption(const MemoryWindow &window, Int16 position)
{
    const Int16 right = tamrelo::groupCodeValue(window.list1(1).List(position));
    return static_cast<Int16>((right + 1) % 6);
}

// Fifty relations, each of the synonym on top of the list.
void relateAll(MemoryWindow &window)
{
    while (window.list1(0).ListCount() > 0)
        window.relate(0, wrongOption(window, 0));
}

void BM_CoreFullPass(benchmark::State &state)
{
    MemoryWindow window;
    // One pass outside the timing, to see that it does what it says.
    relateAll(window);
    if (window.list2().ListCount() != 50 || window.list1(0).ListCount() != 0) {
        state.SkipWithError("the pass did not make fifty wrong relations");
        return;
    }
    window.exercise().Command1_Click(Exercise::checkCommand);
    window.exercise().Command1_Click(Exercise::clearCommand);
    if (window.list1(0).ListCount() != 50) {
        state.SkipWithError("the clear did not bring the fifty synonyms back");
        return;
    }

    for (auto _ : state) {
        relateAll(window);
        window.exercise().Command1_Click(Exercise::checkCommand);
        window.exercise().Command1_Click(Exercise::clearCommand);
        benchmark::DoNotOptimize(window.text1());
    }
    state.SetItemsProcessed(state.iterations() * 52);
}
BENCHMARK(BM_CoreFullPass)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
