// The display-buffer definition parser on arbitrary text: every buffer it hands over has a
// kind from 0 to 4 and sizes within what a texture can have, and it never reads past the text.
#include <cstdint>
#include <cstring>
#include <vector>

#include "game/core/display_buffer.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void Check(const DisplayBufferDef& def, void* count) {
    ZvFuzzCheck(def.kind >= 0 && def.kind <= 4);
    ZvFuzzCheck(def.width <= 65536 && def.height <= 65536);
    ++*static_cast<int*>(count);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZvFuzzSeed("builtin", kDisplayBufferText, strlen(kDisplayBufferText));
    const char kMixed[] = "#render_texture = \"7\"\nsize_w = \"&0.5\"\nsize_h = \"%2\"\n#end\n#shader = \"3\"\n#end\n~";
    ZvFuzzSeed("mixed", kMixed, sizeof kMixed - 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly the input's bytes, so a read past them is caught.
    std::vector<char> text(data, data + size);
    int count = 0;
    const DisplayBufferSizes sizes = {1360, 768, 800, 451};
    const int created = ParseDisplayBufferText(text.data(), text.size(), sizes, Check, &count);
    ZvFuzzCheck(created == count);
    return 0;
}
