// Strings: one 16-bit format of mixed fields, MlString share-and-append, and an HSL text of
// a pad's key assignments parsed and written back.
#include <benchmark/benchmark.h>

#include <string>

#include "framework/hsl/ml_hsl_parser.h"
#include "framework/string/ml_string.h"
#include "framework/string/zv_string.h"

namespace {

void BM_ZvStringFormat16(benchmark::State& state) {
    const char* ascii = "P%d %5.2f %s %#x %e";
    unsigned short fmt[32], name[8] = {'g', 'u', 'n', 0};
    int n = 0;
    // Widens the ASCII format one unit at a time; its 19 characters and the terminator fit the 32
    // units of fmt.
    for (; ascii[n]; ++n) fmt[n] = static_cast<unsigned short>(ascii[n]);
    fmt[n] = 0;
    unsigned short out[128];
    int i = 0;
    for (auto _ : state) {
        // The arguments follow i, so the text varies between passes: the first field alternates
        // between 0 and 1.
        benchmark::DoNotOptimize(ZvStringFormat(out, 128, fmt, i & 1, 3.14159 * i, name, i, 12345.678));
        ++i;
    }
}
BENCHMARK(BM_ZvStringFormat16);

void BM_MlStringCopyAppend(benchmark::State& state) {
    MlString base("KEY_ASSIGN_");
    for (auto _ : state) {
        // A new s each pass shares base again, so each Append pays for the copy.
        MlString s = base;  // shared
        s.Append(2, 'x');   // copies on write
        benchmark::DoNotOptimize(s.GetString());
    }
}
BENCHMARK(BM_MlStringCopyAppend);

std::string PadText(int pads) {
    std::string t = "// key assignment\n";
    for (int p = 0; p < pads; ++p) {
        t += "PAD" + std::to_string(p) + " (type = 1, name = \"gun\", scale = 1.50) {\n";
        // Sixteen buttons and one AXIS block per pad, so the four pads used below give 64 BUTTON
        // entries.
        for (int b = 0; b < 16; ++b)
            t += "  BUTTON (id = " + std::to_string(b) + ", key = 0x" + std::to_string(b) + "),\n";
        t += "  AXIS { X(dead = 0.1), Y(dead = 0.1), },\n},\n";
    }
    return t;
}

void BM_HslParseWrite(benchmark::State& state) {
    std::string text = PadText(4);
    MlHslParser parser;
    for (auto _ : state) {
        MlHslRoot* root = parser.CreateTreeFromText(text.c_str());
        MlString out = parser.WriteTree(root, 0);
        benchmark::DoNotOptimize(out.GetLength());
        // Each pass builds its own tree, so it is freed here, inside the timed loop and after the
        // last use of root.
        root->DestroyTree();
    }
    // Counts the input text once per pass, so the rate covers parsing, writing and teardown
    // together.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_HslParseWrite);

}  // namespace
