// The stage-1 boss's cloth pieces for bank 182 (entries 0 to 6: the chain, the two L cloths,
// the two head cloths, the S cloth and the earring) and the boss body they hang from: the
// zombies' skeleton scaled up, with the rig's hanging nodes up to 163.
#pragma once

#include <cstdint>
#include <vector>

class BankWriter;

constexpr int kDtClothEntries = 7;
// Nodes of the boss body: the skeleton's 39, then hanging points up to 163.
constexpr int kDtSt1BossBodyNodes = 164;

// The piece model of bank-182 entry `entry` (0 to 6).
std::vector<uint8_t> DtClothPieceModel(int entry);
// Entries 0 to 6 of bank 182.
void DtClothPieces(BankWriter* w);
// A boss body on the zombies' skeleton with hanging points past its 39 nodes: each point hangs
// from a skeleton node at an offset; the others stand at the hips.
struct DtHangingPoint {
    int node, parent;
    float x, y, z;
};
struct DtHangingBodySpec {
    int nodes = 0;
    const DtHangingPoint* points = nullptr;
    int pointCount = 0;
    int look = 0;
    float build = 1.0f, scale = 1.0f;
    bool broadFrame = false;
};
std::vector<uint8_t> DtHangingBody(const DtHangingBodySpec& spec);
// The boss body at `scale` times a man's size, in the look `look` of the zombies' atlases,
// breadth `build`.
std::vector<uint8_t> DtSt1BossBody(int look, float build, float scale);
