// The input servers' frame steps: the pad server with an assign text and two pads, and the
// keyboard server with the clients a game has (one per pad and one of its own).
#include <benchmark/benchmark.h>

#include "framework/zv_error.h"
#include "framework/zv_keybd.h"
#include "framework/zv_pad.h"

namespace {

const char kAssign[] = R"(ASSIGN {
    ASSIGN_PORT_A {
        ZV_PAD_A (KIND = "Btn") { 0, }, ZV_PAD_B (KIND = "Btn") { 1, }, ZV_PAD_C (KIND = "Btn") { 2, },
        ZV_PAD_X (KIND = "Btn") { 3, }, ZV_PAD_START (KIND = "Btn") { 9, },
        ZV_PAD_UP (KIND = "Axe") { 1, "<", -16000.0, }, ZV_PAD_DOWN (KIND = "Axe") { 1, ">", 16000.0, },
        ZV_PAD_LEFT (KIND = "Axe") { 0, "<", -16000.0, }, ZV_PAD_RIGHT (KIND = "Axe") { 0, ">", 16000.0, },
        ZV_PAD_AKEY_X1 (KIND = "Axe") { 0, -32767, 0, 32767, }, ZV_PAD_AKEY_Y1 (KIND = "Axe") { 1, -32767, 0, 32767, },
    },
    ASSIGN_PORT_B { ZV_PAD_A (KIND = "Btn") { 0, }, ZV_PAD_START (KIND = "Btn") { 9, }, },
},)";

void BM_PadServerFrame(benchmark::State& state) {
    _zvErrorSystemInit();
    ZvKeybdServerInitLibrary(1);
    ZvKeybdServerInit();
    ZvPadServerInitLibrary();
    ZvPadServerInit();
    ZvPadServerExecute();
    ZvPadServerAssignKey(kAssign);
    ZvPad p0(0), p1(1);
    p0.SetPadKeybdMap(nullptr);
    p1.SetPadKeybdMap(nullptr);
    ZvPadPort& port = ZvPadServerGetCurrent()->m_ports[0];
    unsigned n = 0;
    for (auto _ : state) {
        // Buttons and the stick move every frame, so every path is taken.
        port.rawButtons = ++n & 0x20Fu;
        port.rawAxes[0] = float(int(n * 977u % 65535u) - 32767);
        port.rawAxes[1] = float(int(n * 331u % 65535u) - 32767);
        ZvPadServerExecute();
        benchmark::DoNotOptimize(p0.m_repeat);
    }
    ZvPadServerUnassignKey();
    p0.ClearPadKeybdMap();
    p1.ClearPadKeybdMap();
    ZvPadServerFinish();
    ZvKeybdServerFinish();
}
BENCHMARK(BM_PadServerFrame);

void BM_KeybdServerFrame(benchmark::State& state) {
    ZvKeybdServerInitLibrary(1);
    ZvKeybdServerInit();
    ZvKeybd a, b, c;
    ZvKeybdServerExecute();
    ZvKeybdServer* s = ZvKeybdServerGetCurrent();
    unsigned n = 0;
    for (auto _ : state) {
        s->UpdateKeyState(38 + (++n & 7u), kZvKeyDown, 0xFF);
        s->UpdateKeyState(38 + ((n + 4) & 7u), 0, 0x7F);
        ZvKeybdServerExecute();
        benchmark::DoNotOptimize(a.Repeat(40));
    }
    ZvKeybdServerFinish();
}
BENCHMARK(BM_KeybdServerFrame);

}  // namespace
