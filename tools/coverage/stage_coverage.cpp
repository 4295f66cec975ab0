/*
 * Follows a stage's event scripts without running them and checks the data they use against the
 * banks the stage loads. CoverStage works in two passes: the first walks the scene changes from
 * row 0 and collects rows and banks, the second reads the reached rows again for spawns and
 * articles. The order matters, since a bank loaded by one scene counts for every reached scene and
 * must be known before anything is reported. Boss-stage background sets are judged last, and only
 * if a reached row starts the boss stage. The remaining queries compare finished coverages or
 * search the stages' bank lists.
 */
#include "tools/coverage/stage_coverage.h"

#include <cstdint>
#include <deque>

#include "game/core/bank_table.h"
#include "game/director/evt_script.h"
#include "game/director/stage_banks.h"
#include "game/enemy/enemy_param.h"
#include "game/stage/bg_mgr.h"

namespace {

// A row ends at the end of the event or at its unconditional scene change; a row that does
// neither within this many records is read no further.
constexpr int kMaxRecords = 4000;

// One script record: its opcode, the number of parameter words and a pointer to them inside the
// script itself, not a copy. Check n before reading p[k].
struct Record {
    int32_t op, n;
    const int32_t* p;
};

// Splits a row's script into records. Each takes 2 + n words, so one with three parameters puts
// the next five words on. The record that ends the row is included, so its scene change is still
// followed.
std::vector<Record> Records(int group, int row) {
    std::vector<Record> out;
    const int32_t* w = g_EventData[group][row].script;
    for (int i = 0; i < kMaxRecords; ++i) {
        out.push_back({w[0], w[1], w + 2});
        if (w[0] == EVENT_ENDEVENT) break;
        // A change tied to a particular route does not end the row, because the records after it
        // can still run; one row may thus lead to several scenes. The count is tested before the
        // route word is read.
        if ((w[0] == EVENT_CHANGESCENE || w[0] == EVENT_NEXTSCENE) && w[1] > 0 && w[2] == kEvRouteAny) break;
        w += 2 + w[1];
    }
    return out;
}

// The background-set rows each boss-stage controller adds (passes 0 and 1 make articles): the
// first stage's arena, the second's elevator shaft.
struct BossSets {
    // The stage counts from 0, and first and last are both included.
    int stage, first, last;
};
constexpr BossSets kBossSets[] = {{0, 0, 15}, {1, 16, 23}};

std::string Where(int row) { return row < 0 ? "the boss stage: " : "row " + std::to_string(row) + ": "; }

// Reports a bank the stage does not load; a negative number means no bank is needed. The texts go
// into a set, so the same spawn repeated in a row is listed once, as in "row 3: type 5's motion
// bank 70". The bank set must be complete before the first call.
void NeedBank(StageCoverage* c, int row, const std::string& what, int bank) {
    if (bank < 0 || c->banks.count(bank)) return;
    c->unloaded.insert(Where(row) + what + " bank " + std::to_string(bank));
}

}  // namespace

// The stage counts from 0; a number out of range gives an empty coverage.
StageCoverage CoverStage(int stage) {
    StageCoverage c;
    if (stage < 0 || stage >= kCoverStages) return c;
    for (int b = 0; b < kBankCount; ++b)
        if (DataBankTypeTable[b].loadType != kBankLoadOnDemand) c.banks.insert(b);
    const GAMESTAGEBANKLIST& list = GameStageBankTable[stage];
    for (int i = 0; i < list.count; ++i) c.banks.insert(list.list[i].bank);
    // The scenes reached, and every bank they load, before any spawn is judged.
    const int rows = g_EventDataRows[stage];
    std::deque<int> next = {0};
    while (!next.empty()) {
        const int row = next.front();
        next.pop_front();
        // Rows out of range are dropped before they can index the event data. The insert fails for
        // a row already seen, which ends the walk when scenes lead back to each other.
        if (row < 0 || row >= rows || !c.rows.insert(row).second) continue;
        for (const Record& r : Records(stage, row)) {
            // The first parameter is the route and the second the row to go to. Changes for all
            // routes are followed.
            if ((r.op == EVENT_CHANGESCENE || r.op == EVENT_NEXTSCENE) && r.n >= 2) next.push_back(r.p[1]);
            // Only the low 16 bits hold the bank: 0x0001002A loads bank 42.
            if (r.op == EVENT_LOADBANK && r.n >= 1) c.banks.insert(r.p[0] & 0xFFFF);
        }
    }
    for (int row = 0; row < rows; ++row)
        if (!c.rows.count(row)) c.unreached.insert(row);
    bool bossStage = false;
    for (int row : c.rows) {
        for (const Record& r : Records(stage, row)) {
            const int32_t* p = r.p;
            if (r.op == EVENT_SETENEMYCOLLISION && r.n >= 3) {
                NeedBank(&c, row, "type " + std::to_string(p[2]) + "'s hit shapes'", p[0]);
            } else if (r.op == EVENT_SETENEMYULFREXIA && r.n >= 2) {
                NeedBank(&c, row, "effect set " + std::to_string(p[0]) + "'s", p[1]);
            } else if ((r.op == EVENT_ZAKOCREATE && r.n >= 3) || (r.op == EVENT_BOSSCREATE && r.n >= 2)) {
                // The two spawn records keep the type at different places, hence their different
                // minimum counts.
                const int type = r.op == EVENT_ZAKOCREATE ? p[2] : p[1];
                c.types.insert(type);
                // An unknown type is still listed as spawned, but it must not index the two tables
                // below.
                if (type < 0 || type >= kEnemyTypeCount) continue;
                const std::string name = "type " + std::to_string(type) + "'s";
                NeedBank(&c, row, name + " motion", g_DatafromID[type].bank);
                NeedBank(&c, row, name + " model", g_ModelfromID[type].modelBank);
                NeedBank(&c, row, name + " second model", g_ModelfromID[type].dispBank);
            } else if (r.op == EVENT_ARTICLECREATE && r.n >= 15) {
                c.articles.insert(p[1]);
                // An article with a negative p[14] is listed without a check of its bank; the
                // shorter multi-article record does the same with p[3].
                if (p[14] >= 0) NeedBank(&c, row, "article " + std::to_string(p[1]) + "'s model", p[13]);
            } else if (r.op == EVENT_MULTIARTICLEBEGIN && r.n >= 4) {
                c.articles.insert(p[1]);
                if (p[3] >= 0) NeedBank(&c, row, "article " + std::to_string(p[1]) + "'s model", p[2]);
            } else if (r.op == EVENT_BOSSSTAGE && r.n >= 1 && p[0] == kEvBossStageStart) {
                bossStage = true;
            }
        }
    }
    if (bossStage)
        for (const BossSets& s : kBossSets) {
            if (s.stage != stage) continue;
            for (int set = s.first; set <= s.last; ++set) {
                const BgSetTable& t = BgSetTableList[set];
                for (int i = 0; i < t.count; ++i) {
                    // Only entries of type 4 are counted as articles; the others are passed over.
                    if (t.entries[i].type != 4) continue;
                    c.articles.insert(t.entries[i].article);
                    NeedBank(&c, -1, "background set " + std::to_string(set) + "'s article model", t.entries[i].bank);
                }
            }
        }
    return c;
}

namespace {

// Returns, in ascending order, the codes from 0 to count - 1 found in no stage. Types at or above
// count, such as the bosses, are never asked about.
std::vector<int> Missing(const StageCoverage (&stages)[kCoverStages], int count, bool types) {
    std::vector<int> out;
    for (int k = 0; k < count; ++k) {
        bool found = false;
        for (const StageCoverage& s : stages) found = found || (types ? s.types : s.articles).count(k);
        if (!found) out.push_back(k);
    }
    return out;
}

}  // namespace

// Looks only at the stages' lists, so a bank that a script loads by itself does not count. The
// break keeps a stage from appearing twice when its list repeats the bank.
std::vector<int> CoverStagesOfType(int type) {
    std::vector<int> out;
    if (type < 0 || type >= kEnemyTypeCount) return out;
    const int bank = g_DatafromID[type].bank;
    for (int s = 0; s < kCoverStages; ++s) {
        const GAMESTAGEBANKLIST& list = GameStageBankTable[s];
        for (int i = 0; i < list.count; ++i)
            if (list.list[i].bank == bank) {
                out.push_back(s);
                break;
            }
    }
    return out;
}

std::vector<int> CoverMissingTypes(const StageCoverage (&stages)[kCoverStages]) {
    return Missing(stages, kCoverZakoTypes, true);
}

std::vector<int> CoverMissingArticles(const StageCoverage (&stages)[kCoverStages]) {
    return Missing(stages, kCoverArticleCodes, false);
}
