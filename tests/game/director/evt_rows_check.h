// The checks a walked stage's scripts take as data (the second stage's and the fourth's): the
// records of a row read from its start to its end, each well formed (a defined opcode, the
// payload its command reads, keywords, banks, type ids and article codes in range), and the
// rows a scene goes on to.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "game/director/evt_script_st02.h"

struct EvRecord {
    int32_t op, n;
    const int32_t* p;
};

// Row `row` of group `group` from its start to the end of the event, or to the unconditional
// scene change after any conditional ones; or the script at `script` so.
std::vector<EvRecord> EvRecords(int group, int row);
std::vector<EvRecord> EvRecordsOf(const int32_t* script);

// What is wrong with a script's records, one line each (none when every record is well formed
// and in range): a defined opcode with the payload its command reads (past an opcode that is not
// defined nothing more is read), and the banks, type ids, states, article codes, waits, routes
// and scenes within their ranges. `group` is the stage group whose scene it is (its stage's
// banks; -1 for the extra table's rows), `rows` the scenes a change may go to.
std::vector<std::string> EvScriptFaults(const int32_t* script, int group, int rows);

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
