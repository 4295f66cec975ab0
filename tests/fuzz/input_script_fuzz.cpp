// Timed input scripts from outside: a script with any bad line is refused whole and the
// script loaded before stays in force; an accepted one, played frame by frame, sets only
// values the simulated I/O board can hold.
#include <cstring>
#include <string>

#include "platform/input/pf_input.h"
#include "platform/jvs/pf_sim_jvs.h"
#include "platform/lbb/pf_sim_baseboard.h"
#include "platform/pf_sim.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// The script in force before each input: its last line names frame 7.
const char kGood[] = "0 gun 1 0x8000 0x4000\n3 coin 1 2\n7 trigger 1 1\n";
constexpr long kGoodLastFrame = 7;
// Frames played of an accepted script; later lines only wait longer.
constexpr int kFramesPlayed = 64;

void Check(bool ok, const char* why) {
    if (ok) return;
    fprintf(stderr, "input_script_fuzz: %s\n", why);
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZvFuzzQuiet();
    ZvFuzzSeed("good", kGood, sizeof kGood - 1);
    const char every[] =
        "# every command\n"
        "0 gun 2 65535 0\n0 trigger 2 1\n1 reload 1 1 # off screen\n1 weapon 2 0\n2 start 1 1\n"
        "2 service 2 1\n3 test 1\n4 coin 2\n4 coin 1 16383\n5 analog 7 0xFFFF\n\t6   start 1 0\r\n";
    ZvFuzzSeed("every-command", every, sizeof every - 1);
    const char bad[] = "0 gun 3 0 0\n1 coin 1 0\n2 analog 8 1\nx start 1 1\n9 jump\n";
    ZvFuzzSeed("bad-lines", bad, sizeof bad - 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 65536) return 0;
    // The loaders take terminated text; a NUL ends the script as it would end a C string.
    const std::string text(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
    PfSimReset();
    PfSimJvsBoard* board = PfSimBaseboardGet().Jvs().AddBoard();
    Check(board != nullptr, "no simulated board");
    Check(PfSimInputLoadScriptText(kGood, "good") == 0, "the good script is refused");
    const int r = PfSimInputLoadScriptText(text.c_str(), "fuzz");
    if (r != 0) {
        Check(r == -1, "a refusal that is not -1");
        Check(PfSimInputScriptLastFrame() == kGoodLastFrame, "a refused script replaced the one in force");
    }
    for (int f = 0; f < kFramesPlayed; ++f) Check(PfSimInputFrame() == f, "frames do not count from 0");
    for (int slot = 0; slot < kPfJvsCoinSlots; ++slot)
        Check((board->CoinCounter(slot) & ~kPfJvsCoinCounterMask) == 0, "a coin counter past its 14 bits");
    return 0;
}
