// Message files and text from outside: every message found lies, closed by its 0 character,
// inside the file; each is printed into a text box, measured and aligned, and the raw bytes
// are printed as 8-bit text, all without GL. The file sits in a buffer of its exact size.
#include <cstring>
#include <vector>

#include "renderer/text/ml_text.h"
#include "tests/fuzz/fuzz_support.h"
#include "tools/bankwriter/font_archive.h"
#include "tools/qxwriter/mbun_writer.h"

namespace {

void Seeds() {
    ZvFuzzSeed("mbun", QxWriteMbun({u"Hello\nworld", u"@C3\u3042@T2,1@U3044:@V80FF0000x", u"@W0,0 4,1 FF00FF00@X@FM24,0ab"}));
    ZvFuzzSeed("empty", QxWriteMbun({}));
    // The game font's message file as its archive holds it (a chunk's head).
    ZvFuzzSeed("game_font", BankFontMessages({u"CONTINUE?", u"TWO\nLINES"}));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZvFuzzQuiet();
    Seeds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16)) return 0;
    // Two-byte aligned, as a loaded file is.
    std::vector<unsigned short> words((size + 1) / 2 + 1, 0);
    std::memcpy(words.data(), data, size);
    const auto* file = reinterpret_cast<const uint8_t*>(words.data());
    MlText box(50, 6);
    const int count = MlTextGetMaxLine(file, size);
    ZvFuzzCheck(count >= 0);
    for (int i = 0; i < count && i < 64; ++i) {
        const unsigned short* text = MlTextGetTextPtr(file, size, unsigned(i));
        if (!text) continue;
        const auto* at = reinterpret_cast<const uint8_t*>(text);
        ZvFuzzCheck(at >= file && at + 2 <= file + size);
        box.Print(text);
        int width = 0, lines = 0;
        box.GetWidthHeight(text, &width, &lines);
        box.Centering(200, 0);
        box.AlignLine(kMlTextAlignRight, 200);
        ZvFuzzCheck(box.m_cursorX >= 0 && box.m_cursorX < 50 && box.m_cursorY >= 0 && box.m_cursorY < 6);
    }
    std::vector<char> bytes(data, data + size);
    bytes.push_back(0);
    box.Print(bytes.data());
    int width = 0, lines = 0;
    box.GetWidthHeight(bytes.data(), &width, &lines);
    ZvFuzzCheck(box.m_cursorX >= 0 && box.m_cursorX < 50 && box.m_cursorY >= 0 && box.m_cursorY < 6);
    return 0;
}
