// `GameStageBankTable`: for each stage 0 to 6 the data banks it needs, in request order, each
// with its phase mask (the first scene requests mask 1 and then 2, the others mask 3).
#pragma once

#include <cstdint>

struct GAMESTAGEBANK {
    int32_t bank;
    int32_t mask;
};
struct GAMESTAGEBANKLIST {
    const GAMESTAGEBANK* list;
    int32_t count;
};

constexpr int kGameStageBankRows = 7;
extern const GAMESTAGEBANKLIST GameStageBankTable[kGameStageBankRows];
