// The system switch word and the raw readers.
#include "game/core/switches.h"

#include <cstdlib>

#include "framework/zv_arcade.h"
#include "game/core/jvs_mgr.h"
#include "game/core/upper_links.h"

namespace {

// The word from either the current or the newly pressed bytes.
int SystemWord(bool pressed) {
    const ARCADE_CONTEXT* c = CJvsMgr::GetArcadeContext(0);
    const JVS_NODE* n = CJvsMgr::GetNodeDataPtr(0);
    // Without the context or the node the word is 0, the same as no switch held.
    if (!c || !n) return 0;
    const uint8_t board = pressed ? c->pushsw.pressed : c->pushsw.current;
    const uint8_t system = pressed ? n->sw[kJvsSwSystem].pressed : n->sw[kJvsSwSystem].current;
    const uint8_t p1 = pressed ? n->sw[kJvsSwP1First].pressed : n->sw[kJvsSwP1First].current;
    // Bits 0 and 1 come from the board, 0x80 and 0x10000 from the JVS node. kSwSysTest (0x81)
    // covers bit 0 and 0x80, so either TEST source is enough.
    int w = board & 3;
    if (system & kJvsSwTest) w |= 0x80;
    if (p1 & kJvsSwService) w |= 0x10000;
    return w;
}

}  // namespace

int GetSwSysOn() { return SystemWord(false); }
int GetSwSysPress() { return SystemWord(true); }

int GetRawSwitch(RawSwitchType& out) {
    const JVS_NODE* n = CJvsMgr::GetNodeDataPtr(0);
    // Checked here because GetSwSysOn's 0 cannot tell a missing context from open switches. On a 0
    // result out is untouched.
    if (!n || !CJvsMgr::GetArcadeContext(0)) return 0;
    const int sys = GetSwSysOn();
    out.service = (sys & kSwSysService) != 0;
    out.test = (sys & kSwSysTest) != 0;
    const int first[2] = {kJvsSwP1First, kJvsSwP2First}, second[2] = {kJvsSwP1Second, kJvsSwP2Second};
    for (int p = 0; p < 2; ++p) {
        const uint8_t a = n->sw[first[p]].current, b = n->sw[second[p]].current;
        out.start[p] = (a & 0x80) != 0;
        out.push1[p] = (a & 0x02) != 0;
        out.push3[p] = (b & 0x80) != 0;
        out.push2[p] = (a & 0x01) != 0;
    }
    const int order[8] = {0, 2, 1, 3, 4, 6, 5, 7};
    for (int i = 0; i < 8; ++i) out.analog[i] = n->analog[order[i]].current;
    return 1;
}

void GetRawGunAccel(unsigned short* out, int player) {
    if (player != 0 && player != 1) return;
    const JVS_NODE* n = CJvsMgr::GetNodeDataPtr(0);
    if (!GunMgr_IsExist() || !n) return;
    // Player 0 uses channels 4 and 5, player 1 uses 6 and 7.
    const int x = 4 + 2 * player, y = 5 + 2 * player;
    // Distance from the centre 0x8000, without direction: 0x7F00 and 0x8100 both give 0x100. The
    // largest result, 0x8000 for a reading of 0, still fits 16 bits.
    out[0] = uint16_t(std::abs(int(uint16_t(n->analog[x].current)) - 0x8000));
    out[1] = uint16_t(std::abs(int(uint16_t(n->analog[y].current)) - 0x8000));
}
