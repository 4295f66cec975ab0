// The table of background-set rows, in row order; the rows stand in their stages' files.
#include "game/stage/bg_mgr.h"
#include "game/stage/internal/bg_set_rows.h"

// Gives each background set its row number by position alone: BgSet_Stage01BossIntro00 is row 0,
// BgSet_Stage02BossBase row 16 and BgSet_Stage06HarwickRoom_yoru row 26, so inserting or moving a
// line renumbers the rows after it. An added row needs kBgSetRows raised with it; too many lines
// do not compile, while too few leave null entries with count 0 at the end. Each row points at its
// array without copying it and takes the count from the array's size, so 560 bytes of 56-byte
// entries give 10. That division needs the real array type with its bound in view; a pointer would
// give a wrong count.
const BgSetTable BgSetTableList[kBgSetRows] = {
    {BgSet_Stage01BossIntro00, int(sizeof(BgSet_Stage01BossIntro00) / sizeof(BgSetEntry))},
    {BgSet_Stage01aBossBlock01, int(sizeof(BgSet_Stage01aBossBlock01) / sizeof(BgSetEntry))},
    {BgSet_Stage01aBossBlock02, int(sizeof(BgSet_Stage01aBossBlock02) / sizeof(BgSetEntry))},
    {BgSet_Stage01aBossBlock03, int(sizeof(BgSet_Stage01aBossBlock03) / sizeof(BgSetEntry))},
    {BgSet_Stage01aBossBlock03L, int(sizeof(BgSet_Stage01aBossBlock03L) / sizeof(BgSetEntry))},
    {BgSet_Stage01aBossBlock04, int(sizeof(BgSet_Stage01aBossBlock04) / sizeof(BgSetEntry))},
    {BgSet_Stage01aBossBlock04L, int(sizeof(BgSet_Stage01aBossBlock04L) / sizeof(BgSetEntry))},
    {BgSet_Stage01aBossBlock04R, int(sizeof(BgSet_Stage01aBossBlock04R) / sizeof(BgSetEntry))},
    {BgSet_Stage01aBossBlock05, int(sizeof(BgSet_Stage01aBossBlock05) / sizeof(BgSetEntry))},
    {BgSet_Stage01aBossBlock05L, int(sizeof(BgSet_Stage01aBossBlock05L) / sizeof(BgSetEntry))},
    {BgSet_Stage01aBossBlock06, int(sizeof(BgSet_Stage01aBossBlock06) / sizeof(BgSetEntry))},
    {BgSet_Stage01aBossBlock06L, int(sizeof(BgSet_Stage01aBossBlock06L) / sizeof(BgSetEntry))},
    {BgSet_Stage01aBossBlock07, int(sizeof(BgSet_Stage01aBossBlock07) / sizeof(BgSetEntry))},
    {BgSet_Stage01aBossBlock07L, int(sizeof(BgSet_Stage01aBossBlock07L) / sizeof(BgSetEntry))},
    {BgSet_Stage01aBossBlock08, int(sizeof(BgSet_Stage01aBossBlock08) / sizeof(BgSetEntry))},
    {BgSet_Stage01aBossBlock08L, int(sizeof(BgSet_Stage01aBossBlock08L) / sizeof(BgSetEntry))},
    {BgSet_Stage02BossBase, int(sizeof(BgSet_Stage02BossBase) / sizeof(BgSetEntry))},
    {BgSet_Stage02BossBlock01, int(sizeof(BgSet_Stage02BossBlock01) / sizeof(BgSetEntry))},
    {BgSet_Stage02BossBlock01L, int(sizeof(BgSet_Stage02BossBlock01L) / sizeof(BgSetEntry))},
    {BgSet_Stage02BossBlock01U, int(sizeof(BgSet_Stage02BossBlock01U) / sizeof(BgSetEntry))},
    {BgSet_Stage02BossBlock02, int(sizeof(BgSet_Stage02BossBlock02) / sizeof(BgSetEntry))},
    {BgSet_Stage02BossBlock03, int(sizeof(BgSet_Stage02BossBlock03) / sizeof(BgSetEntry))},
    {BgSet_Stage02BossBlock0401, int(sizeof(BgSet_Stage02BossBlock0401) / sizeof(BgSetEntry))},
    {BgSet_Stage02BossBlock0402, int(sizeof(BgSet_Stage02BossBlock0402) / sizeof(BgSetEntry))},
    {BgSet_Stage04BossClock, int(sizeof(BgSet_Stage04BossClock) / sizeof(BgSetEntry))},
    {BgSet_Stage04BossClockDown, int(sizeof(BgSet_Stage04BossClockDown) / sizeof(BgSetEntry))},
    {BgSet_Stage06HarwickRoom_yoru, int(sizeof(BgSet_Stage06HarwickRoom_yoru) / sizeof(BgSetEntry))},
};
