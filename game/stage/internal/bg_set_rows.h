// The background-set rows, each defined in its stage's file; the sizes here are the rows' entry
// counts, which the definitions must match.
#pragma once

#include "game/stage/bg_mgr.h"

// Declares constant tables of background-set entries, so that code elsewhere can name a row and
// take its entry count from the array type at compile time. A const array has internal linkage by
// default, so a definition must see this extern declaration, or carry its own, to be found by the
// linker.
extern const BgSetEntry BgSet_Stage01BossIntro00[9];
extern const BgSetEntry BgSet_Stage01aBossBlock01[66];
extern const BgSetEntry BgSet_Stage01aBossBlock02[83];
extern const BgSetEntry BgSet_Stage01aBossBlock03[148];
extern const BgSetEntry BgSet_Stage01aBossBlock03L[87];
extern const BgSetEntry BgSet_Stage01aBossBlock04[56];
extern const BgSetEntry BgSet_Stage01aBossBlock04L[64];
extern const BgSetEntry BgSet_Stage01aBossBlock04R[64];
extern const BgSetEntry BgSet_Stage01aBossBlock05[64];
extern const BgSetEntry BgSet_Stage01aBossBlock05L[64];
extern const BgSetEntry BgSet_Stage01aBossBlock06[66];
extern const BgSetEntry BgSet_Stage01aBossBlock06L[63];
extern const BgSetEntry BgSet_Stage01aBossBlock07[66];
extern const BgSetEntry BgSet_Stage01aBossBlock07L[63];
// Take a loop bound from the very row in use: this one has 31 entries and its L row 63, whereas
// Block05 and Block05L both have 64.
extern const BgSetEntry BgSet_Stage01aBossBlock08[31];
extern const BgSetEntry BgSet_Stage01aBossBlock08L[63];
extern const BgSetEntry BgSet_Stage02BossBase[50];
extern const BgSetEntry BgSet_Stage02BossBlock01[51];
extern const BgSetEntry BgSet_Stage02BossBlock01L[25];
extern const BgSetEntry BgSet_Stage02BossBlock01U[26];
extern const BgSetEntry BgSet_Stage02BossBlock02[25];
extern const BgSetEntry BgSet_Stage02BossBlock03[26];
extern const BgSetEntry BgSet_Stage02BossBlock0401[51];
extern const BgSetEntry BgSet_Stage02BossBlock0402[98];
extern const BgSetEntry BgSet_Stage04BossClock[8];
extern const BgSetEntry BgSet_Stage04BossClockDown[8];
extern const BgSetEntry BgSet_Stage06HarwickRoom_yoru[3];
