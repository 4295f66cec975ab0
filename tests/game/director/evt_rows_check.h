// The checks a walked stage's scripts take as data (the second stage's and the fourth's): the
// records of a row read from its start to its end, each well formed (a defined opcode, the
// payload its command reads, keywords, banks, type ids and article codes in range), and the
// rows a scene goes on to.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "game/director/evt_script_st02.h"

struct EvRecord {
    int32_t op, n;
    const int32_t* p;
};

// Row `row` of group `group` from its start to the end of the event, or to the unconditional
// scene change after any conditional ones.
std::vector<EvRecord> EvRecords(int group, int row);

// Every record of the group's `rows` rows (named `names`) is well formed and in range; scene
// changes stay within the group's rows.
void EvExpectWellFormedRows(int group, int rows, const char* const* names);

// The rows a scene goes on to, as its script says: the conditional change on 292 first, then the
// unconditional one; *ends when the row ends the event.
std::vector<int> EvTargets(int group, int row, bool* ends);

// Every way from row 0 along the scene changes: each scene's changes are `next`'s (the
// conditional one first), none ends the event before `bossRow`, which ends it, and no way comes
// back to a row it passed. The rows reached; the number of ways.
int EvWalkWays(int group, int bossRow, St02Next (*next)(int), std::set<int>* reached);
