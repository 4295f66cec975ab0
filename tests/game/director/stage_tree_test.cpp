// The generated data tree holds what the stages ask for: every bank of every stage's list, and
// every entry a stage group's scripts name (world models and collision, camera paths, hit
// shapes, effect sets and plays, article models, banks loaded by a scene), each of the kind it is
// read as.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/core/bank_table.h"
#include "game/core/data_mgr.h"
#include "game/director/evt_script.h"
#include "game/director/stage_banks.h"
#include "tests/game/director/evt_rows_check.h"
#include "tools/bankwriter/bank_rig.h"

namespace {

// What a record names: an object of a bank (a model), or an entry of a kind.
struct Named {
    int bank, index, kind;  // kind kDataModel: an object index
    std::string where;
};

void Name(std::map<int, std::vector<Named>>* out, int bank, int index, int kind, const std::string& where) {
    if (bank >= 0 && index >= 0) (*out)[bank].push_back({bank, index, kind, where});
}

// Every bank and entry the rows of every stage group name, by bank.
std::map<int, std::vector<Named>> NamedByScripts() {
    std::map<int, std::vector<Named>> out;
    for (int group = 0; group < kEventStageGroups; ++group)
        for (int row = 0; row < g_EventDataRows[group]; ++row) {
            const std::string where = "group " + std::to_string(group) + " row " + std::to_string(row);
            for (const EvRecord& r : EvRecords(group, row)) {
                const int32_t* p = r.p;
                switch (r.op) {
                case EVENT_LOADBANK: Name(&out, p[0] & 0xFFFF, 0, kDataNone, where); break;
                case EVENT_BGMODELADD: Name(&out, p[0], p[1], kDataModel, where + " world model"); break;
                case EVENT_CREATEBGCOLLISION: Name(&out, p[0], p[1], kDataQBCL, where + " collision"); break;
                case EVENT_CAMMOTION: Name(&out, p[0], p[1], kDataCameraMotion, where + " camera path"); break;
                case EVENT_SETENEMYCOLLISION: Name(&out, p[0], p[1], kDataQCCL, where + " hit shapes"); break;
                case EVENT_SETENEMYULFREXIA:
                    Name(&out, p[1], p[2], kDataEffect, where + " effect set");
                    Name(&out, p[1], p[3], kDataEffectResource, where + " effect set's resources");
                    break;
                case EVENT_UFRPLAYCREATE:
                    Name(&out, p[1], p[2], kDataEffect, where + " effect play");
                    Name(&out, p[1], p[3], kDataEffectResource, where + " effect play's resources");
                    break;
                case EVENT_BGULFREXIADATA:
                    Name(&out, p[0], p[1], kDataEffect, where + " background effect set");
                    Name(&out, p[0], p[2], kDataEffectResource, where + " background effect set's resources");
                    break;
                case EVENT_ARTICLESETITEMULFREXIA:
                    Name(&out, p[0], p[1], kDataEffect, where + " article effect set");
                    Name(&out, p[0], p[2], kDataEffectResource, where + " article effect set's resources");
                    break;
                case EVENT_ARTICLECREATE:
                    Name(&out, p[13], p[14], kDataModel, where + " article " + std::to_string(p[1]) + "'s model");
                    break;
                case EVENT_MULTIARTICLEBEGIN:
                    Name(&out, p[2], p[3], kDataModel, where + " article " + std::to_string(p[1]) + "'s model");
                    break;
                default: break;
                }
            }
        }
    return out;
}

TEST(StageTree, EveryBankOfTheStagesListsAndEveryEntryTheScriptsNameIsInTheTree) {
    BankRig rig;
    ASSERT_TRUE(rig.ok());
    std::map<int, std::vector<Named>> named = NamedByScripts();
    for (int stage = 0; stage < kGameStageBankRows; ++stage) {
        const GAMESTAGEBANKLIST& list = GameStageBankTable[stage];
        for (int i = 0; i < list.count; ++i)
            named[list.list[i].bank].push_back(
                {list.list[i].bank, 0, kDataNone, "stage list " + std::to_string(stage)});
    }
    // The stages' banks draw on the common surfaces, which stay loaded.
    std::set<int> surfaces;
    for (int slot = 0; slot < kCommonTexBanks; ++slot) {
        const int bank = CommonTexBankNo2BankNo[slot];
        if (rig.LoadTreeBank(ZV_DATA_TREE, bank)) surfaces.insert(bank);
    }
    for (const auto& [bank, names] : named) {
        SCOPED_TRACE("bank " + std::to_string(bank) + ", named by " + names.front().where);
        if (!surfaces.count(bank) && !rig.LoadTreeBank(ZV_DATA_TREE, bank)) {
            ADD_FAILURE() << "bank " << bank << " is not in the tree or does not load";
            continue;
        }
        for (const Named& n : names) {
            if (n.kind == kDataNone) continue;
            if (n.kind == kDataModel) {
                EXPECT_NE(DataMgr_GetObject3D(bank, n.index), nullptr) << n.where << ": object " << n.index;
            } else {
                EXPECT_EQ(DataMgr_GetKind(bank, n.index), n.kind) << n.where << ": entry " << n.index;
            }
        }
        if (!surfaces.count(bank)) BankRig::Free(bank, 1);
        BankRig::FrameEnd();
    }
    for (int bank : surfaces) BankRig::Free(bank, 1);
    BankRig::FrameEnd();
}

}  // namespace
