// The stage-3 boss's graph: its 79 cells, the motion and place tables, and the start-up check.
#include <cstdio>

#include "game/bosses/common/st3_boss.h"

namespace {

// Motion numbers by row. The numbers have gaps (14, 24, 33 and 34 are absent), so a number is not
// its own index: motion 15 is row 7 and motion 26 is row 17. m_UseMotionTable lists the same
// numbers in the same order, and the two must change together.
constexpr int32_t kMotionNumbers[kSt3BossMotionRows] = {7,  8,  9,  10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 21, 22,
                                                        23, 25, 26, 27, 28, 29, 30, 31, 32, 35, 36, 37, 38, 39};

// Linear search, run at compile time where the cell table allows it. A number that is not listed
// gives -1, which a cell reads as keeping its motion, so add a new motion to the table before a
// cell names it.
constexpr int32_t Row(int motion) {
    for (int i = 0; i < kSt3BossMotionRows; ++i)
        if (kMotionNumbers[i] == motion) return i;
    return -1;
}

// Filler for a cell's unused branch slots. The negative condition is what Boss3AICheckGraph skips
// on, so the zero target here is never taken for a go-to to cell 0.
constexpr Boss3AIBranch kNone = {-1, 0, 0, 0.0f, 0.0f, 0, 0, -1, 0.0f, 0.0f};

// The common builder for the branches below. It leaves alt at -1 unless told otherwise, and with
// that Boss3AIPick returns the target whatever the roll.
constexpr Boss3AIBranch Br(int cond, int arg, float dist, int action, int target, int alt = -1, float a = 0.0f,
                           float b = 0.0f) {
    return {cond, arg, 0, dist, 0.0f, action, target, alt, a, b};
}

// Go-tos by condition.
constexpr Boss3AIBranch Ended(int cell) { return Br(kSt3CondMotionEnd, 0, 0, kSt3ActGoTo, cell); }
constexpr Boss3AIBranch CamEnd(int cell) { return Br(kSt3CondCameraEnd, 0, 0, kSt3ActGoTo, cell); }
// The frame travels in the branch's arg: AtFrame(500, 10) stores arg 500 and target 10.
constexpr Boss3AIBranch AtFrame(int frame, int cell) { return Br(kSt3CondCameraFrame, frame, 0, kSt3ActGoTo, cell); }
constexpr Boss3AIBranch Cancelled(int cell) { return Br(kSt3CondCancelled, 0, 0, kSt3ActGoTo, cell); }
constexpr Boss3AIBranch Freed(int cell) { return Br(kSt3CondFreed, 0, 0, kSt3ActGoTo, cell); }
constexpr Boss3AIBranch Always(int cell) { return Br(kSt3CondAlways, 0, 0, kSt3ActGoTo, cell); }
// The one go-to that fills both arg and dist: Near(-1, 80.0f, 15) stores arg -1, distance 80 and
// target 15.
constexpr Boss3AIBranch Near(int arg, float dist, int cell) { return Br(kSt3CondDistance, arg, dist, kSt3ActGoTo, cell); }
// Actions by condition.
constexpr Boss3AIBranch Do(int cond, int arg, int action, int target = 0, float a = 0.0f, float b = 0.0f) {
    // For these branches target is the action's own argument and not a cell, and a and b are its
    // values. Do(FR, 540, Frac, 0, 0.25f, 0.75f) stores arg 540, target 0, a 0.25 and b 0.75.
    return Br(cond, arg, 0, action, target, -1, a, b);
}

// A cell by its motion's number (-1 keeps the motion), place row and strike frame.
constexpr Boss3AICell C(int d, int f, int motion, int place, int strike, Boss3AIBranch b0 = kNone,
                        Boss3AIBranch b1 = kNone, Boss3AIBranch b2 = kNone, Boss3AIBranch b3 = kNone) {
    // The cell keeps the row and not the motion's number: 26 is stored as 17. A negative number is
    // turned into -1 before the search.
    return {d, f, motion < 0 ? -1 : Row(motion), place, strike, {-1, -1}, {b0, b1, b2, b3}};
}

// The same conditions that Ended, CamEnd, AtFrame, Freed and Always use, shortened for Do. A cell
// can therefore pair an action and a go-to on one event, as cell 21 does with Do(E, 0, Bar) and
// Ended(17).
constexpr int E = kSt3CondMotionEnd, CE = kSt3CondCameraEnd, FR = kSt3CondCameraFrame, FE = kSt3CondFreed,
              AL = kSt3CondAlways;
constexpr int Blend = kSt3ActCameraBlend, Cut = kSt3ActCameraCut, Step = kSt3ActEventStep, Bar = kSt3ActShowBar,
              Frac = kSt3ActCancelFraction, Amount = kSt3ActCancelAmount;

}  // namespace

// Rows must stand in the order of kMotionNumbers, because a cell's stored row is an index that
// serves both. Each row has five slots, the free ones filled with N, whose -1 marks them apart
// from a real entry at 0. Two slots may share a time, as motion 25 does at 246.
const St3BossMotionRow m_UseMotionTable[kSt3BossMotionRows] = {
#define N {-1.0f, 0}
    {7, {N, N, N, N, N}},
    {8, {N, N, N, N, N}},
    {9, {{27, 0xa0002}, {77, 0xa0001}, N, N, N}},
    {10, {{9, 0xa0002}, {23, 0xa0001}, N, N, N}},
    {11, {{25, 0xa0002}, {44, 0xa0001}, N, N, N}},
    {12, {{0, 0xa0000}, N, N, N, N}},
    {13, {{0, 0xa0005}, N, N, N, N}},
    {15, {N, N, N, N, N}},
    {16, {{32, 0xa0001}, {59, 0xa0002}, N, N, N}},
    {17, {{34, 0xa0001}, {60, 0xa0002}, N, N, N}},
    {18, {{26, 0xa0001}, {34, 0xa0002}, N, N, N}},
    {19, {N, N, N, N, N}},
    {20, {N, N, N, N, N}},
    {21, {N, N, N, N, N}},
    {22, {N, N, N, N, N}},
    {23, {N, N, N, N, N}},
    {25, {{246, 0xa0002}, {246, 0xa0001}, N, N, N}},
    {26, {N, N, N, N, N}},
    {27, {{35, 0xa0002}, {58, 0xa0001}, N, N, N}},
    {28, {{22, 0xa0002}, {54, 0xa0001}, N, N, N}},
    {29, {{33, 0xa0002}, {54, 0xa0001}, N, N, N}},
    {30, {{0, 0xa0000}, N, N, N, N}},
    {31, {{0, 0xa0005}, N, N, N, N}},
    {32, {N, N, N, N, N}},
    {35, {N, N, N, N, N}},
    {36, {{32, 0xa0001}, {70, 0xa0002}, {110, 0xa0001}, {145, 0xa0002}, N}},
    {37, {{15, 0xa0002}, {35, 0xa0001}, N, N, N}},
    {38, {{39, 0xa0001}, N, N, N, N}},
    {39, {{13, 0xa0002}, {35, 0xa0001}, {38, 0xa0002}, N, N}},
#undef N
};

// Nine values a row: position, rotation in degrees, scale. A cell picks one by its place column,
// and -1 picks none. Cell 42 names row 5, which is x 25.6281, z 657.859, turned 180 about y.
const float m_TrsTable[kSt3BossPlaces][9] = {
    {0, 0, 0, 0, 0, 0, 1, 1, 1},           {0, 0, -142, 0, 0, 0, 1, 1, 1},
    {0, 0, 31, 0, 0, 0, 1, 1, 1},          {0, 0, 265, 0, 0, 0, 1, 1, 1},
    {3.3582f, 0, 480.438f, 0, 0, 0, 1, 1, 1}, {25.6281f, 0, 657.859f, 0, 180, 0, 1, 1, 1},
    {-12, 0, 549.411f, 0, 180, 0, 1, 1, 1},  {-25.6281f, 0, 554.136f, 0, 0, 0, 1, 1, 1},
    {0, 0, 715, 0, 0, 0, 1, 1, 1},         {0, 0, 962, 0, 0, 0, 1, 1, 1},
    {0, 0, 1044, 0, 0, 0, 1, 1, 1},        {0, 0, 81, 0, 0, 0, 1, 1, 1},
    {0, 0, 165, 0, 0, 0, 1, 1, 1},         {0, 0, 315, 0, 0, 0, 1, 1, 1},
    {0, 0, 400, 0, 0, 0, 1, 1, 1},         {0, 0, 1054, 0, 0, 0, 1, 1, 1},
    {0, 0, 1124, 0, 0, 0, 1, 1, 1},
};

// Row is local to this file, and this is its form for other callers. They must expect -1 for a
// motion that is not listed.
int St3BossMotionRowOf(int motion) { return Row(motion); }

// Go-tos name cells by index, so inserting or removing a cell shifts the targets that point past
// it. Cells 0 to 10 lead into the first loop, 13, 14, 15, 16, 21, 17, 18, 19 and back to 13, which
// Cancelled leaves for 22. The second runs 27 to 30, 35, 31, 32, 33 and back to 27, at times
// through 34, and leaves for 36. The last runs 68, 73, 69, 70, 71, 75 and back to 68, with 77 on
// cancel returning to 69. Cell 78 goes to itself.
const Boss3AICell Boss3AICellTable[kSt3BossCells] = {
    C(4, 1, 26, 1, 0, Ended(1)),  // 0
    C(4, 1, 25, -1, 0, Ended(2)),
    C(4, 0, 27, -1, 0, Do(FE, 0, Blend, 3), Do(FE, 0, Step, 0), Ended(3)),
    C(4, 4, 15, -1, 65, Ended(5), Do(FE, 0, Step, 0), Do(CE, 0, Step, 0), Do(CE, 0, Blend, 3)),
    C(4, 4, 15, -1, 65, Ended(5), CamEnd(9), Do(CE, 0, Blend, 3)),
    C(4, 2, 18, -1, 0, Freed(9), Ended(9)),  // 5
    C(4, 10, 19, -1, 0, Ended(7), CamEnd(9), Do(CE, 0, Blend, 3)),
    C(4, 0, 23, -1, 0, Ended(8), CamEnd(9), Do(CE, 0, Blend, 3)),
    C(4, 0, -1, -1, 0, CamEnd(9), Do(CE, 0, Blend, 3)),
    C(5, 0, 23, 2, 0, AtFrame(500, 10)),
    C(4, 0, 23, 2, 0, Do(FR, 540, Frac, 0, 0.25f, 0.75f), AtFrame(540, 11)),  // 10
    C(0x20, 1, 26, -1, 0, Ended(12), Cancelled(22)),
    C(0, 1, 25, -1, 0, Ended(15), Cancelled(22)),
    C(0, 1, 26, -1, 0, Ended(14), Cancelled(22)),
    C(0, 1, 25, -1, 0, Near(-1, 80.0f, 15), Cancelled(22)),
    C(0, 9, 27, -1, 0, Ended(16), Cancelled(22)),  // 15
    C(0, 4, 15, -1, 65, Ended(21), Cancelled(22)),
    C(0, 2, 18, -1, 0, Ended(18), Cancelled(22)),
    C(0, 10, 17, -1, 0, Near(0, 10.0f, 19), Cancelled(22)),
    C(0, 10, 19, -1, 0, Ended(13), Cancelled(22)),
    C(0, 0, 23, -1, 0, Do(AL, 0, Bar), Always(13), Cancelled(22)),  // 20
    C(0, 0, 20, -1, 0, Do(E, 0, Bar), Ended(17), Cancelled(22)),
    C(4, 0, 21, -1, 0, Do(E, 0, Cut, 4), Ended(23)),
    C(4, 0, 23, -1, 0, AtFrame(100, 24)),
    C(5, 0, 23, 3, 0, AtFrame(400, 25)),
    C(4, 0, 23, -1, 0, AtFrame(480, 26)),  // 25
    C(0x34, 0, 16, -1, 0, Do(E, 0, Frac, 0, 0.25f, 0.5f), Ended(27)),
    C(0, 1, 26, -1, 0, Ended(28), Cancelled(36)),
    C(0, 1, 25, -1, 0, Ended(29), Cancelled(36), Near(-1, 80.0f, 29)),
    C(0, 1, 27, -1, 0, Ended(30), Cancelled(36)),
    C(0, 4, 15, -1, 65, Ended(35), Cancelled(36)),  // 30
    C(0, 10, 18, -1, 0, Ended(32), Cancelled(36)),
    C(0, 10, 17, -1, 0, Near(0, 10.0f, 33), Cancelled(36)),
    C(0, 8, 19, -1, 0, Br(E, 0, 0, kSt3ActGoTo, 27, 34, 0.5f), Cancelled(36)),
    C(0, 0, 23, -1, 0, Do(AL, 0, Bar), Always(27), Cancelled(36)),
    C(0, 0, 20, -1, 0, Do(E, 0, Bar), Ended(31), Cancelled(36)),  // 35
    C(0, 0, 21, -1, 0, Do(E, 0, Cut, 5), Ended(38)),
    C(4, 0, -1, -1, 0),
    C(0, 0, 23, -1, 0, Do(FR, 20, kSt3ActSawsStart), Do(FR, 260, Frac, 0, 0.05f, 0.45f), AtFrame(260, 39)),
    C(0, 4, 28, 4, 457, AtFrame(831, 40), Cancelled(40)),
    C(4, 0, 29, -1, 0, CamEnd(42), Do(CE, 0, Cut, 6), Ended(41)),  // 40
    C(4, 0, 23, -1, 0, CamEnd(42), Do(CE, 0, Cut, 6)),
    C(5, 0, 23, 5, 0, AtFrame(70, 43), Do(FR, 70, Frac, 0, 0.05f, 0.4f)),
    C(2, 4, 30, 5, 431, AtFrame(581, 44), Cancelled(44)),
    C(6, 0, 31, -1, 0, CamEnd(46), Do(CE, 0, Cut, 7), Ended(45)),
    C(5, 0, -1, -1, 0, CamEnd(46), Do(CE, 0, Cut, 7)),  // 45
    C(6, 0, 32, 6, 0, AtFrame(150, 47)),
    C(5, 0, 23, -1, 0, AtFrame(210, 48), Do(FR, 210, Frac, 0, 0.05f, 0.35f)),
    C(2, 4, 30, 7, 433, AtFrame(681, 49), Cancelled(49)),
    C(6, 0, 31, -1, 0, CamEnd(51), Do(CE, 0, Cut, 8), Ended(50)),
    C(5, 0, -1, -1, 0, CamEnd(51), Do(CE, 0, Cut, 8)),  // 50
    C(5, 0, 35, 8, 0, AtFrame(260, 52)),
    C(4, 0, 25, -1, 0, Do(E, 0, Frac, 0, 0.05f, 0.3f), Ended(53), Do(FR, 450, kSt3ActSeparate)),
    C(0x20, 1, 38, -1, 0, Ended(54), Cancelled(57)),
    C(0, 1, 37, -1, 0, Ended(55), Cancelled(57)),
    C(0, 9, 39, -1, 0, Ended(56), Cancelled(57)),  // 55
    C(0, 4, 26, -1, 48, Ended(58), Cancelled(57)),
    C(0, 0, 31, -1, 0, Do(E, 0, Cut, 9), Ended(59)),
    C(0, 0, 30, -1, 0, Do(E, 0, Cut, 9), Ended(59)),
    C(4, 2, 35, -1, 0, AtFrame(100, 60), CamEnd(60)),
    C(5, 0, 35, 9, 0, Do(FR, 260, kSt3ActSawsStop), AtFrame(260, 61), Do(FR, 260, Frac, 0, 0.05f, 0.25f)),  // 60
    C(0x20, 1, 36, -1, 0, Ended(62), Cancelled(63)),
    C(0, 4, 26, -1, 48, Cancelled(63), Ended(64)),
    C(0, 0, 31, -1, 0, CamEnd(66), Do(CE, 0, Cut, 10), Ended(65)),
    C(0, 0, 30, -1, 0, CamEnd(66), Do(CE, 0, Cut, 10)),
    C(4, 0, 35, -1, 0, CamEnd(66), Do(CE, 0, Cut, 10)),  // 65
    C(5, 0, 35, 10, 0, Do(FR, 130, kSt3ActSawsStop), AtFrame(150, 67), Do(FR, 150, Amount, 0, 200.0f)),
    C(0x20, 1, 36, -1, 0, Ended(68), Cancelled(77)),
    C(0, 12, 26, -1, 48, Ended(73), Cancelled(77)),
    C(0, 2, 28, -1, 0, Ended(70), Cancelled(77)),
    C(0, 2, 27, -1, 0, Near(0, 10.0f, 71), Cancelled(77)),  // 70
    C(0, 10, 29, -1, 0, Ended(75), Cancelled(77)),
    C(0, 0, 35, -1, 0, Do(AL, 0, Amount, 0, 200.0f), Ended(74)),
    C(0, 0, 30, -1, 0, Ended(69), Cancelled(77)),
    C(0, 1, 38, -1, 0, Ended(75), Cancelled(77)),
    C(0, 1, 36, -1, 0, Near(-1, 40.0f, 68), Cancelled(77)),  // 75
    C(0, 8, 39, -1, 0, Ended(68), Cancelled(77)),
    C(4, 0, 31, -1, 0, Do(E, 0, Amount, 0, 200.0f), Ended(69)),
    C(4, 0, 35, -1, 0, Ended(78)),
};

// The alternative wins when r / 100 reaches b.a, so a larger b.a makes it rarer. Cell 33 has
// target 27, alternative 34 and 0.5: r 49 gives 27, r 50 gives 34.
int Boss3AIPick(const Boss3AIBranch& b, int r) { return b.alt >= 0 && b.a <= float(r) / 100.0f ? b.alt : b.target; }

// Stops at the first bad value and describes it in why. It tests ranges only: a target that exists
// but is the wrong cell passes.
bool Boss3AICheckGraph(const Boss3AICell* cells, int count, char* why, int whySize) {
    // Always returns false, so a check can report and leave in one statement. The caller may pass
    // no buffer; a short one gets a cut but terminated text, such as "cell 12: go-to target 90".
    auto fail = [&](int cell, const char* what, int value) {
        if (why && whySize > 0) std::snprintf(why, size_t(whySize), "cell %d: %s %d", cell, what, value);
        return false;
    };
    // The count must match exactly, because targets are compared with kSt3BossCells below and not
    // with count. Cell -1 in the message means the table as a whole.
    if (!cells || count != kSt3BossCells) return fail(-1, "cells", count);
    for (int i = 0; i < count; ++i) {
        const Boss3AICell& c = cells[i];
        // -1 is valid here and for the place: the cell keeps its motion, or names no place.
        if (c.motion < -1 || c.motion >= kSt3BossMotionRows) return fail(i, "motion row", c.motion);
        if (c.place < -1 || c.place >= kSt3BossPlaces) return fail(i, "place row", c.place);
        for (const Boss3AIBranch& b : c.branch) {
            if (b.cond < 0) continue;
            // Only a go-to's target is a cell. Other actions put their own argument there, such as
            // the 10 of a Cut, so they are left unchecked.
            if (b.action == kSt3ActGoTo && (b.target < 0 || b.target >= kSt3BossCells))
                return fail(i, "go-to target", b.target);
            // Here -1 is allowed, since it means there is no alternative.
            if (b.action == kSt3ActGoTo && (b.alt < -1 || b.alt >= kSt3BossCells)) return fail(i, "alternative", b.alt);
        }
    }
    return true;
}
