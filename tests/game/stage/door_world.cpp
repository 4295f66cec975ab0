// The door world.
// The effect kernel before the X headers the test world brings in.
#include "game/effects/avp_diamante.h"
#include "utility/ulfrex/ufk_trunk.h"

#include "tests/game/stage/door_world.h"

#include <cstdio>
#include <string>
#include <vector>

#include "game/camera/env_mgr.h"
#include "game/combat/hit_msg.h"
#include "game/core/bank_table.h"
#include "tools/bankwriter/bank_rig.h"
#include "renderer/qb_env.h"
#include "tests/game/enemy/motion_fixture.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/ulfrexwriter/ub_writer.h"

// Makes the data that door tests run on: banks are composed in memory and written, or copied from
// the data tree, and then loaded for articles to read. Motions writes one entry for each index
// below the count, so a named entry at or beyond it has no effect. The model bank has to be loaded
// before the effect sets are taken from it.
void DoorWorld::Motions(int bank, int count, std::initializer_list<std::pair<int, float>> lengths) {
    WriteBank(bank, [&](BankWriter* w) {
        for (int e = 0; e < count; ++e) {
            float last = 10.0f;
            for (const auto& l : lengths)
                if (l.first == e) last = l.second;
            w->Add(0, "QMOT", motiontest::MotionFile(0, last, {}));
        }
    });
}

void DoorWorld::ModelAndEffects() {
    std::vector<UbTrunkData> trunks(kEffectTrunks);
    for (UbTrunkData& t : trunks) {
        UbBranchData b;
        b.endFrame = 60.0f;
        t.endFrame = 60.0f;
        t.branches = {b};
    }
    // These two are added to the 60-frame branch that trunk 13 already has from the loop above,
    // giving it three.
    for (int id : {1000, 2000}) {
        UbBranchData b;
        b.flags = 0;  // started by its owner
        b.id = id;
        b.endFrame = 100.0f;
        trunks[13].branches.push_back(b);
    }
    trunks[13].endFrame = -1.0f;
    WriteBank(kModelBank, [&](BankWriter* w) {
        w->Add(0, "QMDL", motiontest::CharacterFile());
        w->AddChunk(0, WriteUbda(trunks).bytes);
        w->AddChunk(0, WriteUbrs({}).bytes);
    });
    ASSERT_EQ(ArticleMgr_SetUlfrexiaData(kModelBank, 1, 2), 1);
    ASSERT_EQ(pArticleMgr->m_pDiamante[0]->Load(kModelBank, 1, 2), 1);
}

SArticleCreateParam DoorWorld::Door(int type, int variation, int state, int id) {
    SArticleCreateParam r = Record(type, variation, kModelBank, 0);
    r.state = state;
    r.id = id;
    return r;
}

HitMsgParam DoorWorld::Hit(int kind, int player, int part) {
    HitMsgParam h = {};
    h.kind = kind;
    h.player = player;
    h.part = part;
    return h;
}

int DoorWorld::Recorded(int env) {
    QbEnv* e = EnvMgr_GetEnvPtr(env);
    // -1 marks a missing environment. Otherwise the total is meant for comparing before and after
    // a Draw.
    return e ? e->GetEntryCount() + e->GetRykEntryCount() : -1;
}

void DoorWorld::TreeBank(int bank) {
    const std::string name = std::string(DataBankTypeTable[bank].name) + ".bnk";
    FILE* in = fopen((std::string(ZV_DATA_TREE) + "/test/" + name).c_str(), "rb");
    ASSERT_NE(in, nullptr) << name;
    std::vector<uint8_t> bytes;
    // The byte is held in an int so that 0xFF stays distinct from EOF.
    for (int c; (c = fgetc(in)) != EOF;) bytes.push_back(uint8_t(c));
    fclose(in);
    FILE* out = fopen(scratch_->At("fs/test/" + name).c_str(), "wb");
    ASSERT_NE(out, nullptr);
    fwrite(bytes.data(), 1, bytes.size(), out);
    // Closing flushes the buffered bytes to the file, which must be complete before the bank is
    // loaded from it.
    fclose(out);
    BankRig::Load(bank);
    ASSERT_TRUE(IsLoadDataBank(bank)) << bank;
}
