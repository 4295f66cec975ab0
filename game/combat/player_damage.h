// The damage tables: by damage kind the overlays' picture row (wide and 4:3) and the cue and
// effect a hit plays.
#pragma once

#include <cstdint>

#include "game/combat/player.h"

struct PdsSRow {
    int8_t texture;  // texture kind: 0 the common crops and scene A, 1 the stage's and scene B
    int16_t bank0, bank1, single;  // player 0 of two, player 1 of two, a single player
};
struct PdsERow {
    int32_t cue;     // -1 none
    int32_t effect;  // effect data of the player manager; -1 none
};
extern const PdsSRow PDS_S_Table[kPlDamageKinds];
extern const PdsSRow PDS_S_Table_VGA[kPlDamageKinds];
extern const PdsERow PDS_E_Table[kPlDamageKinds];

// The picture row of a kind for the wide or the 4:3 banks; null outside the table.
const PdsSRow* PdsPictureRow(int kind, int wide);
