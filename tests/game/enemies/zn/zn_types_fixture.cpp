// The ZN types' world.
#include "tests/game/enemies/zn/zn_types_fixture.h"

#include <algorithm>

#include "framework/kf_vorn/kf_math.h"
#include "game/combat/player_damage.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/datatree/zombie_types.h"

namespace zakotest {

// Fills a world with the banks of the further ZN types, spawns zombies through the enemy manager
// and records how their attacks land. SetUp writes nothing when the base world is not ready.
// PlayOut steps a zombie from MakeZako frame by frame, and Sounded searches the cues it collected.
void ZnTypesWorld::SetUp() {
    Zn00aWorld::SetUp();
    if (!ready_) return;
    WriteBank(197, [](BankWriter* w) { DtZombieContent(197, w); });
    for (int bank : {kDtEyedZombieBank, kDtPosterZombieBank, kDtLyncherBank, kDtHulkBank, kDtDriverBank,
                     kDtDriverBodyBank})
        WriteBank(bank, [bank](BankWriter* w) { DtZombieTypeContent(bank, w); });
    EnemyMgr_SetDiamante(kDtHulkEffectSet, kDtHulkBank, kDtHulkEffect, kDtHulkEffectResource);
}

CEnemyBase* ZnTypesWorld::MakeZako(int type, ENEMYSTATEDEF state, float d, uint32_t flag, int id) {
    SEnemyCreateParam p = Spawn(type, flag, {0.0f, 0.0f, -d, 1.0f});
    p.id = id;
    p.state = state;
    p.rot[1] = KfArcTan2(0.0f, d) & 0xFFFF;
    // The first free slot is noted beforehand, because creation reports only success and the new
    // zombie is read back from that slot.
    int slot = 0;
    while (slot < kEnemyZakoSlots && mgr_->m_pZako[slot]) ++slot;
    if (!EnemyMgr_CreateZako(&p)) return nullptr;
    CEnemyBase* z = mgr_->m_pZako[slot];
    if (z) z->catchRate = z->throwRate = 0.0f;
    return z;
}

ZnTypesWorld::Acted ZnTypesWorld::PlayOut(CEnemyBase* z, int state, int limit) {
    Acted p;
    for (int f = 0; f < limit && z->state == state; ++f) {
        const int life = P().life;
        // Cleared every frame, so a cue found below belongs to the frame of the hit.
        ClearCues();
        Frame();
        if (P().life >= life) continue;
        // Counts frames in which life fell: a frame that takes two lives adds one.
        if (!p.livesLost++) {
            p.motion = z->m_motionNo;
            p.frame = z->GetFrameNo();
            for (int k = 0; k < kPlDamageKinds; ++k)
                if (PDS_E_Table[k].cue != -1 && Played(PDS_E_Table[k].cue)) p.cues.push_back(PDS_E_Table[k].cue);
        }
    }
    return p;
}

bool ZnTypesWorld::Sounded(const Acted& p, int kind) {
    return std::find(p.cues.begin(), p.cues.end(), PDS_E_Table[kind].cue) != p.cues.end();
}

}  // namespace zakotest
