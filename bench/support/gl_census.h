// What frames hand the GL, counted over every context they make current: draw calls (each
// glBegin, glDrawArrays, glDrawElements and multi-draw call is one), calls through the QX
// library's GL table, the primitives generated and the samples that pass the depth and stencil
// tests. Counting reads queries back at every context switch, so it stalls the pipeline: count
// frames apart from the timed ones.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

struct ZvGlCensus {
    double draws = 0, qxCalls = 0, primitives = 0, samples = 0;
};

// Starts counting (a GL context must be current).
void ZvGlCensusBegin();
// Stops counting and gives the totals since the start.
ZvGlCensus ZvGlCensusEnd();
// The n QX table entries the last census called most, with their calls a frame over `frames`.
std::string ZvGlCensusMostCalled(int n, int frames);

inline ZvGlCensus ZvGlCensusPerFrame(ZvGlCensus c, int frames) {
    c.draws /= frames;
    c.primitives /= frames;
    c.samples /= frames;
    c.qxCalls /= frames;
    return c;
}

// The counters "draws", "primitives", "samples" and "qx_gl_calls" of a frame.
inline void ZvGlCensusReport(benchmark::State& state, const ZvGlCensus& c) {
    state.counters["draws"] = c.draws;
    state.counters["primitives"] = c.primitives;
    state.counters["samples"] = c.samples;
    state.counters["qx_gl_calls"] = c.qxCalls;
}

// What BM_GameplayFrame/32 drew a frame in this run (no draws until it ran): the lean
// reference draws as much.
inline ZvGlCensus g_zvBenchGameplay32;
