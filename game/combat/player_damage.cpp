// What a hit shows and plays, by damage kind: the picture rows of the damage overlays (wide
// and 4:3) and the cue and effect of each kind.
#include "game/combat/player_damage.h"

#include "game/combat/player_mgr.h"
#include "game/core/sound_mgr.h"

// {texture kind, bank of player 0 of two, bank of player 1 of two, bank of a single player}.
const PdsSRow PDS_S_Table[kPlDamageKinds] = {
    {0, 21, 21, 4},   {0, 22, 22, 5},   {0, 20, 20, 3},   {0, 19, 19, 2},   {0, 23, 23, 6},   {0, 24, 24, 7},
    {0, 25, 25, 8},   {0, 27, 27, 10},  {0, 26, 26, 9},   {0, 29, 29, 12},  {0, 28, 28, 11},  {0, 31, 31, 14},
    {0, 30, 30, 13},  {0, 32, 32, 15},  {0, 17, 17, 0},   {0, 18, 18, 1},   {0, 32, 32, 15},  {0, 32, 32, 15},
    {0, 32, 32, 15},  {0, 33, 33, 16},  {0, 69, 69, 68},  {1, 1, 1, 0},     {1, 5, 5, 0},     {1, 6, 6, 1},
    {1, 7, 7, 2},     {1, 8, 8, 3},     {1, 9, 9, 4},     {1, 5, 5, 0},     {1, 6, 6, 1},     {1, 7, 7, 2},
    {1, 8, 8, 3},     {1, 9, 9, 4},     {1, 5, 5, 0},     {1, 6, 6, 1},     {1, 7, 7, 2},     {1, 8, 8, 3},
    {1, 9, 9, 4},     {1, 2, 2, 0},     {1, 3, 3, 1},
};
// Rows run by the same damage kinds as the wide table, and row by row the texture kind is the
// same, so only the banks differ: kinds 0 to 19 sit 34 banks higher (kind 0: 21 becomes 55, 4
// becomes 38), while later kinds use other gaps. A kind added to one table needs its row at the
// same place in the other.
const PdsSRow PDS_S_Table_VGA[kPlDamageKinds] = {
    {0, 55, 55, 38},  {0, 56, 56, 39},  {0, 54, 54, 37},  {0, 53, 53, 36},  {0, 57, 57, 40},  {0, 58, 58, 41},
    {0, 59, 59, 42},  {0, 61, 61, 44},  {0, 60, 60, 43},  {0, 63, 63, 46},  {0, 62, 62, 45},  {0, 65, 65, 48},
    {0, 64, 64, 47},  {0, 66, 66, 49},  {0, 51, 51, 34},  {0, 52, 52, 35},  {0, 66, 66, 49},  {0, 66, 66, 49},
    {0, 66, 66, 49},  {0, 67, 67, 50},  {0, 71, 71, 70},  {1, 3, 3, 2},     {1, 15, 15, 10},  {1, 16, 16, 11},
    {1, 17, 17, 12},  {1, 18, 18, 13},  {1, 19, 19, 14},  {1, 15, 15, 10},  {1, 16, 16, 11},  {1, 17, 17, 12},
    {1, 18, 18, 13},  {1, 19, 19, 14},  {1, 15, 15, 10},  {1, 16, 16, 11},  {1, 17, 17, 12},  {1, 18, 18, 13},
    {1, 19, 19, 14},  {1, 6, 6, 4},     {1, 7, 7, 5},
};
// {cue, effect data}; -1 none.
const PdsERow PDS_E_Table[kPlDamageKinds] = {
    {75584, -1}, {75584, -1}, {75584, -1}, {75585, -1}, {75585, -1}, {75592, -1}, {75592, -1}, {75593, -1},
    {75593, -1}, {75592, -1}, {75592, -1}, {75592, -1}, {75593, -1}, {75590, -1}, {75582, -1}, {75583, -1},
    {75596, -1}, {75604, -1}, {75588, -1}, {75599, 24}, {75599, 24}, {75587, -1}, {75584, -1}, {75584, -1},
    {75584, -1}, {75585, -1}, {75585, -1}, {-1, -1},    {-1, -1},    {-1, -1},    {-1, -1},    {-1, -1},
    {75593, -1}, {75592, -1}, {75592, -1}, {75593, -1}, {75590, -1}, {-1, -1},    {-1, -1},
};

const PdsSRow* PdsPictureRow(int kind, int wide) {
    if (kind < 0 || kind >= kPlDamageKinds) return nullptr;
    // Both tables hold kPlDamageKinds rows, so the one range check above covers either. Kind 19
    // gives {0, 33, 33, 16} wide and {0, 67, 67, 50} in 4:3.
    return wide ? &PDS_S_Table[kind] : &PDS_S_Table_VGA[kind];
}

void CPlayer::DamageEffect(int kind) {
    // Kinds outside the table play nothing.
    if (kind < 0 || kind >= kPlDamageKinds) return;
    const PdsERow& row = PDS_E_Table[kind];
    // Cue and effect are independent, so the cue plays before the early return for rows without an
    // effect; kind 0 has only a cue, kind 19 has both and kind 27 neither.
    if (row.cue != -1) SoundMgr_SePlay(row.cue, 1.0f);
    if (row.effect == -1) return;
    const int now = pPlayerMgr ? pPlayerMgr->GetNowPlayer(0) : index;
    // The second argument is 0 when one player is in the game; with two it is 1 for player 0 and 2
    // for player 1.
    UfrDamage(row.effect, now == 2 ? 1 + (index & 1) : 0);
}
