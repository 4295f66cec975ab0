// The door table: per door kind its motions and frame ranges, the collision quads on its leaves
// with their material, and the effect started on opening. Kind 25 has two equal rows.
#include "game/stage/door.h"

namespace {

// Holds the fixed data behind each door kind and the lookup that finds a row by its key. The quads
// are named once and copied by value into the rows, four to a row, with QN filling the places not
// used. Corners run top and bottom of one upright edge, then top and bottom of the other, and
// AddQuads relies on this when it swaps edges to turn a quad. A node of 0 or more ties a quad to
// that node of the model, while the closed quads stay in the door's own space.
constexpr SDoorQuad QN = {kDoorQuadNone, {}};
// A door leaf 36 wide and 40 high on the model's root.
constexpr SDoorQuad W0 = {0, {{-18, 40, 0}, {-18, 0, 0}, {18, 40, 0}, {18, 0, 0}}};
// Double doors turning about their hinges (nodes 1 and 2).
constexpr SDoorQuad N9a = {1, {{0, 25, 10}, {0, 0, 10}, {0, 25, 0}, {0, 0, 0}}};
// The partner of N9a, reaching 10 the other way from its hinge. Kinds 10, 13 and 45 have a single
// leaf and use N9a without it.
constexpr SDoorQuad N9b = {2, {{0, 25, 0}, {0, 0, 0}, {0, 25, -10}, {0, 0, -10}}};
// Each leaf of this pair is 16 wide and 33 high, and reaches 1 past its node on the hinge side.
constexpr SDoorQuad N1a = {1, {{1, 33, 0}, {1, 0, 0}, {-15, 33, 0}, {-15, 0, 0}}};
constexpr SDoorQuad N1b = {2, {{15, 33, 0}, {15, 0, 0}, {-1, 33, 0}, {-1, 0, 0}}};
constexpr SDoorQuad N16a = {1, {{1, 13.5f, 0}, {1, -12.5f, 0}, {-13, 13.5f, 0}, {-13, -12.5f, 0}}};
// Covers the same area as N16a in its own node's space, but with the edges swapped, so it faces
// the opposite way.
constexpr SDoorQuad N16b = {2, {{-13, 13.5f, 0}, {-13, -12.5f, 0}, {1, 13.5f, 0}, {1, -12.5f, 0}}};
// Lies flat at height 0, 8 by 16. Its two rows carry the reverse flag, so it faces the other way
// once the door is open.
constexpr SDoorQuad N17 = {1, {{0, 0, 8}, {8, 0, 8}, {0, 0, -8}, {8, 0, -8}}};
// The only quad tied to node 4: 20 wide and centred on it.
constexpr SDoorQuad N28 = {4, {{0, 20, -10}, {0, 0, -10}, {0, 20, 10}, {0, 0, 10}}};
// Hangs from the root to one side, from x 0 to -18, where W0 is centred.
constexpr SDoorQuad N29 = {0, {{0, 22, 0}, {0, 0, 0}, {-18, 22, 0}, {-18, 0, 0}}};
// The leaf of the trigger door that explosions set off; that door stops adding it once triggered.
constexpr SDoorQuad N46 = {0, {{0, 25, 12}, {0, 0, 12}, {0, 25, 0}, {0, 0, 0}}};
// Quads of the door's own space that stand while it is closed.
constexpr SDoorQuad C11 = {kDoorQuadClosed, {{-12, 23, 0}, {-12, 0, 0}, {12, 23, 0}, {12, 0, 0}}};
// A flat 44 by 44 square at height 0, which disappears when the door begins to open.
constexpr SDoorQuad C7 = {kDoorQuadClosed, {{22, 0, 22}, {22, 0, -22}, {-22, 0, 22}, {-22, 0, -22}}};
// Kind 26 hides its model while closed, so this quad then stands with nothing drawn.
constexpr SDoorQuad C26 = {kDoorQuadClosed, {{-19, 20, 0}, {-19, 0, 0}, {0, 20, 0}, {0, 0, 0}}};
// Kind 42 also sets the node position flag, but that flag has no effect on a quad without a node.
constexpr SDoorQuad C42 = {kDoorQuadClosed, {{17, 22, 0}, {17, 0, 0}, {-17, 22, 0}, {-17, 0, 0}}};
// Flat and off centre, 25 by 36, reaching from z -55 to -19. Its model, too, is hidden while
// closed.
constexpr SDoorQuad C43 = {kDoorQuadClosed, {{-25, 0, -55}, {-25, 0, -19}, {0, 0, -55}, {0, 0, -19}}};
// An upright wall 106 long in the plane x = -6, reaching 10 below the door's origin.
constexpr SDoorQuad C48 = {kDoorQuadClosed, {{-6, 24, -53}, {-6, -10, -53}, {-6, 24, 53}, {-6, -10, 53}}};
// Kind 47 has neither motion, so the open and close messages leave its state alone, and this flat
// 20 by 20 quad with it.
constexpr SDoorQuad C47 = {kDoorQuadClosed, {{-10, 0, -10}, {-10, 0, 10}, {10, 0, -10}, {10, 0, 10}}};

}  // namespace

// key, flags, opening bank/entry/first/last, closing bank/entry/first/last, material, quads, effect
const SDoorRow DoorTable[kDoorRows] = {
    {8, 0, 121, 10, -1, -1, -1, -1, -1, -1, 7, {W0, QN, QN, QN}, -1},
    {9, 0, 129, 62, -1, 30, 129, 62, 30, -1, 7, {N9a, N9b, QN, QN}, -1},
    {10, 0, 129, 59, -1, 30, 129, 59, 30, -1, 7, {N9a, QN, QN, QN}, -1},
    {13, 0, 129, 66, -1, -1, -1, -1, -1, -1, 7, {N9a, QN, QN, QN}, -1},
    {14, 0, 129, 70, -1, -1, 129, 71, -1, -1, 7, {QN, QN, QN, QN}, -1},
    {11, 0, 133, 16, -1, -1, -1, -1, -1, -1, 7, {C11, QN, QN, QN}, 3},
    {12, 0, 133, 15, -1, -1, -1, -1, -1, -1, 7, {W0, QN, QN, QN}, 4},
    {1, 2, 111, 81, -1, -1, 111, 79, -1, -1, 7, {N1a, N1b, QN, QN}, -1},
    {2, 2, 111, 81, -1, -1, 111, 79, -1, -1, 7, {N1a, N1b, QN, QN}, -1},
    {3, 0, 111, 81, -1, -1, 111, 79, -1, -1, 7, {N1a, N1b, QN, QN}, -1},
    {4, 0, 111, 81, -1, -1, 111, 79, -1, -1, 7, {N1a, N1b, QN, QN}, -1},
    {5, 0, 111, 81, -1, -1, 111, 79, -1, -1, 7, {N1a, N1b, QN, QN}, -1},
    {6, 0, 117, 17, -1, -1, -1, -1, -1, -1, 7, {QN, QN, QN, QN}, -1},
    {7, 0, 122, 31, -1, -1, -1, -1, -1, -1, 7, {C7, QN, QN, QN}, -1},
    {15, 0, 129, 65, -1, -1, -1, -1, -1, -1, 7, {C11, QN, QN, QN}, -1},
    {16, 1, 136, 9, -1, -1, -1, -1, -1, -1, 7, {N16a, N16b, QN, QN}, -1},
    {17, 1, 145, 8, -1, -1, -1, -1, -1, -1, 7, {N17, QN, QN, QN}, -1},
    {18, 1, 145, 9, -1, -1, -1, -1, -1, -1, 7, {N17, QN, QN, QN}, -1},
    {19, 0, 146, 5, -1, -1, -1, -1, -1, -1, 7, {W0, QN, QN, QN}, -1},
    {20, 0, 153, 90, -1, -1, -1, -1, -1, -1, 7, {W0, QN, QN, QN}, -1},
    {21, 1, 148, 7, -1, -1, -1, -1, -1, -1, 7, {W0, QN, QN, QN}, -1},
    {22, 0, 148, 6, -1, -1, -1, -1, -1, -1, 7, {W0, QN, QN, QN}, -1},
    {23, 0, 149, 9, -1, -1, -1, -1, -1, -1, 7, {W0, QN, QN, QN}, -1},
    {24, 0, 152, 4, -1, -1, -1, -1, -1, -1, 7, {W0, QN, QN, QN}, -1},
    {25, 0, 152, 5, -1, -1, -1, -1, -1, -1, 7, {W0, QN, QN, QN}, -1},
    {25, 0, 152, 5, -1, -1, -1, -1, -1, -1, 7, {W0, QN, QN, QN}, -1},
    {26, 4, 154, 42, -1, -1, -1, -1, -1, -1, 13, {C26, QN, QN, QN}, -1},
    {27, 0, 159, 13, -1, -1, -1, -1, -1, -1, 14, {W0, QN, QN, QN}, -1},
    {28, 0, 158, 16, -1, -1, -1, -1, -1, -1, 7, {N28, QN, QN, QN}, -1},
    {29, 0, 158, 14, -1, -1, 158, 15, -1, -1, 7, {N29, QN, QN, QN}, -1},
    {30, 0, 156, 3, -1, -1, -1, -1, -1, -1, 7, {W0, QN, QN, QN}, -1},
    {31, 0, 157, 29, -1, -1, -1, -1, -1, -1, 7, {W0, QN, QN, QN}, -1},
    {32, 0, 159, 15, -1, -1, -1, -1, -1, -1, 7, {W0, QN, QN, QN}, -1},
    {33, 0, 157, 26, -1, -1, 157, 31, -1, -1, 7, {W0, QN, QN, QN}, -1},
    {34, 0, -1, -1, -1, -1, 157, 24, -1, -1, 7, {W0, QN, QN, QN}, -1},
    {35, 1, 160, 50, -1, -1, -1, -1, -1, -1, 7, {W0, QN, QN, QN}, -1},
    {36, 1, 160, 51, -1, -1, -1, -1, -1, -1, 7, {W0, QN, QN, QN}, -1},
    {37, 0, 167, 22, -1, -1, -1, -1, -1, -1, 7, {W0, QN, QN, QN}, -1},
    {38, 0, 167, 20, -1, -1, -1, -1, -1, -1, 7, {W0, QN, QN, QN}, -1},
    {39, 0, 169, 51, -1, -1, -1, -1, -1, -1, 7, {QN, QN, QN, QN}, -1},
    {40, 0, 169, 51, -1, -1, -1, -1, -1, -1, 7, {QN, QN, QN, QN}, -1},
    {41, 2, 169, 49, -1, -1, 169, 48, -1, -1, 7, {N1a, N1b, QN, QN}, -1},
    {42, 6, 174, 17, -1, -1, -1, -1, -1, -1, 7, {C42, QN, QN, QN}, 1},
    {43, 4, 174, 18, -1, -1, -1, -1, -1, -1, 13, {C43, QN, QN, QN}, -1},
    {44, 0, 121, 11, -1, -1, -1, -1, -1, -1, 7, {W0, QN, QN, QN}, -1},
    {45, 0, 150, 12, -1, -1, -1, -1, -1, -1, 7, {N9a, QN, QN, QN}, -1},
    {46, 0, 111, 88, -1, 29, 111, 83, -1, -1, 7, {N46, QN, QN, QN}, -1},
    {48, 0, 133, 14, -1, -1, -1, -1, -1, -1, 15, {C48, QN, QN, QN}, -1},
    {47, 0, -1, -1, -1, -1, -1, -1, -1, -1, 7, {C47, QN, QN, QN}, -1},
};

// Rows are not in key order (48 comes before 47, 11 after 14), so a kind must be looked up here
// and not used as an index. Kinds 1 to 48 are found; others give null, which makes the door inert.
const SDoorRow* DoorRowOf(int key) {
    const SDoorRow* found = nullptr;
    // The scan runs to the end so that the last match wins. kDoorRows must equal the number of
    // rows: a larger count would add zeroed rows, and key 0 would then be found.
    for (const SDoorRow& r : DoorTable)
        if (r.key == key) found = &r;
    return found;
}
