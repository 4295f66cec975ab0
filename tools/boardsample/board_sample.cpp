// The board sample: the arcade server on the simulated baseboard with one I/O board, driven
// by the input script (ZV_INPUT_SCRIPT) and printing, frame by frame, the switch edges, the
// guns' analog values, the credit texts and the backup write-backs.
//
//   board_sample [--frames N] [--fast]
//
// --frames N runs N frames (default: ten past the script's last line, or 300 without one);
// --fast lets the simulated devices settle at once (no bus-reset or EEPROM write pauses).
// The board state persists in ZV_BOARD_STATE_DIR as for the game, by default in
// "board-state" of the build tree. Settings that cannot be used (see the README) end it with
// status 1 before the first frame.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board/am_credit.h"
#include "framework/zv_arcade.h"
#include "platform/input/pf_input.h"
#include "platform/lbb/pf_sim_baseboard.h"
#include "platform/pf_settings.h"
#include "platform/pf_sim.h"
#include "platform/pf_state.h"
#include "platform/pf_time.h"

namespace {

int Usage() {
    fprintf(stderr, "usage: board_sample [--frames N] [--fast]\n");
    return 2;
}

bool Count(const char* text, long* out) {
    errno = 0;
    char* end = nullptr;
    long v = strtol(text, &end, 10);
    if (errno || end == text || *end || v < 1 || v > 10000000) return false;
    *out = v;
    return true;
}

void Edges(const char* name, const DIGITALSW* sw, int n) {
    printf(" %s", name);
    for (int i = 0; i < n; i++) printf(" +%02X-%02X", sw[i].pressed, sw[i].released);
}

const char* Credit(int player) {
    const char* t = amCreditGetCreditString(player);
    return t ? t : "free";
}

}  // namespace

int main(int argc, char** argv) {
    long frames = -1;
    bool fast = false;
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            if (!Count(argv[++i], &frames)) return Usage();
        } else if (strcmp(argv[i], "--fast") == 0) {
            fast = true;
        } else {
            return Usage();
        }
    }
    PfSimSetInstantSettle(fast);
    PfBoardStateSetDefault(ZV_BOARD_SAMPLE_STATE_DIR);
    if (PfSettingsCheck() != 0) return 1;
    PfSimEnsureDevices();
    PfSimBaseboardGet().Jvs().AddBoard();

    if (ZvArcadeServerStart() != 0) {
        fprintf(stderr, "board_sample: the board library did not start\n");
        return 1;
    }
    if (ZvArcadeServerInitialize() != 0) {
        fprintf(stderr, "board_sample: a node's identity exchange failed\n");
        ZvArcadeServerFinish();
        return 1;
    }
    const ARCADE_CONTEXT* c = ZvArcadeServerGetSharedContext();
    printf("nodes %d, coin node %d, credit \"%s\"\n", c->nodeCount, c->coinNode[0], Credit(0));
    long writes = ZvArcadeServerGetBackupWriteCount();
    for (long f = 0;; f++) {
        // The script is read at the first send step; its length is known only after it.
        if (frames < 0 && f == 1) frames = PfSimInputScriptLastFrame() >= 0 ? PfSimInputScriptLastFrame() + 10 : 300;
        if (frames >= 0 && f >= frames) break;
        ZvArcadeServerExecute();
        ZvArcadeServerIdleExecute();
        const JVS_NODE& n = c->node[0];
        long now = ZvArcadeServerGetBackupWriteCount();
        printf("frame %ld:", f);
        Edges("sys", &n.sw[kJvsSwSystem], 1);
        Edges("p1", &n.sw[kJvsSwP1First], 2);
        Edges("p2", &n.sw[kJvsSwP2First], 2);
        printf(" gun1 %04X,%04X gun2 %04X,%04X", uint16_t(n.analog[0].current), uint16_t(n.analog[1].current),
               uint16_t(n.analog[2].current), uint16_t(n.analog[3].current));
        printf(" credit \"%s\" \"%s\" write-backs %ld\n", Credit(0), Credit(1), now - writes);
        writes = now;
    }
    printf("coins %u, credits %u\n", c->sysBackup.bookkeeping[kAmBookCoins], c->sysBackup.bookkeeping[kAmBookCredits]);
    return ZvArcadeServerFinish() == 0 ? 0 : 1;
}
