// Helpers for the fuzz targets. A target writes its seed inputs (made by the project's own
// writers) from LLVMFuzzerInitialize through ZvFuzzSeed; they are stored only when
// ZV_FUZZ_SEED_DIR is set, which tools/fuzz.sh does before the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

void ZvFuzzSeed(const char* name, const void* data, size_t size);
inline void ZvFuzzSeed(const char* name, const std::vector<uint8_t>& bytes) {
    ZvFuzzSeed(name, bytes.data(), bytes.size());
}
// An input whose first byte picks what the rest is read as.
inline std::vector<uint8_t> ZvFuzzPrefixed(uint8_t first, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> s(1, first);
    s.insert(s.end(), body.begin(), body.end());
    return s;
}
// Silences the framework's and the scene kernel's output so findings are not buried in
// messages.
void ZvFuzzQuiet();
// A broken invariant is a finding: stop the input here.
inline void ZvFuzzCheck(bool ok) {
    if (!ok) __builtin_trap();
}
