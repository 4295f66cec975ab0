// The shootable trigger door and the trigger object: armed by the script, they open the doors of
// article id 76 and give the script its route value 292 once shot (or, for one door kind, blown)
// open.
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/combat/sub_weapon.h"
#include "game/camera/env_mgr.h"
#include "game/camera/light_mgr.h"
#include "game/director/evt_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/pause_mgr.h"
#include "game/stage/article_mgr.h"
#include "game/stage/door.h"

namespace {

// Turns shots and explosions into a story event: the doors of one article id are told to open and
// the route value is set. The trigger door listens for hits while armed and closed, except for the
// blast kind, which polls the sub-weapon slots in Main instead. The trigger object counts damage
// while armed and fires once. Both start unarmed and wait for message 10; only the blast path
// works without it.
constexpr int kFiredDoorsId = 76;
constexpr int kRouteFired = 292;
constexpr int kBlastKind = 46;

bool Paused() { return g_CPauseMgr.IsPause(); }

// Opens the doors the trigger guards and tells the script.
void Fire() {
    ArticleMgr_MessageArticleFromID(kFiredDoorsId, 1, 0);
    EvtMgr_SetRouteValue(kRouteFired);
}

}  // namespace

// ---- CTRIGDOOR01 --------------------------------------------------------------------------------

CTRIGDOOR01::CTRIGDOOR01(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot)
    : CDOOR01(parent, p, slot), m_armed(0), m_hitPoints(5), m_area(), m_triggered(0) {
    // A 35 by 35 square in the door's space, listed round its outline because InBlastArea walks
    // from each corner to the next. The base constructor has already set m_world, which carries it
    // into the world.
    static const KfVectorQXGL kArea[4] = {{0, 0, -12.5f, 1}, {-35, 0, -12.5f, 1}, {-35, 0, 22.5f, 1}, {0, 0, 22.5f, 1}};
    for (int i = 0; i < 4; ++i) {
        if (m_variation == kBlastKind)
            KfCalcPoint(&m_area[i], &m_world, &kArea[i]);
        else
            m_area[i] = {0, 0, 0, 1};
        m_area[i].w = 1.0f;
    }
}

void CTRIGDOOR01::Message(int type, int value) {
    if (type == 10) {
        m_armed = 1;
    } else if (type == 11) {
        // Messages 10 and 11 stop here. After a blast the door also refuses 2 and 3, so neither
        // can disturb the motion Blast chose.
        m_armed = 0;
    } else if (!(m_triggered && (type == 2 || type == 3))) {
        CDOOR01::Message(type, value);
    }
}

void CTRIGDOOR01::ColliHitMsg(HitMsgParam* hit) {
    // Once the door has left the closed state, further hits neither count nor fire again.
    if (!hit || !m_armed || m_state != kDoorClosed) return;
    if (hit->kind == kHitMsgDamage) {
        --m_hitPoints;
        ArticleCountHit(hit->player);
    }
    // Kinds 45 and 48 fire on a message that is not damage; damage is counted for the player but
    // does not open them. Ordinary kinds start with 5 points and fire on the fifth damaging hit.
    if (m_variation == 45 || m_variation == 48) {
        if (hit->kind == kHitMsgDamage) return;
    } else if (m_variation == kBlastKind || m_hitPoints > 0) {
        return;
    }
    Message(2, 0);
    Fire();
}

// The point is inside when it lies on the same side of all four edges. In door space (-10, 0, 0)
// gives products of size 437.5, 875, 787.5 and 350, all of one sign; at x = 5 the last one changes
// sign and the point is rejected. Only the y component is used, so height plays no part.
bool CTRIGDOOR01::InBlastArea(const KfVectorQXGL& e) const {
    float sign = 1.0f;
    for (int i = 0; i < 4; ++i) {
        const KfVectorQXGL& a = m_area[i];
        const KfVectorQXGL& b = m_area[(i + 1) % 4];
        KfVectorQXGL edge, to, c;
        KfSubVector(&edge, &b, &a);
        KfSubVector(&to, &e, &a);
        KfOuterProduct(&c, &edge, &to);
        if (i == 0) sign = c.y >= 0.0f ? 1.0f : -1.0f;
        if (c.y * sign < 0.0f) return false;
    }
    return true;
}

void CTRIGDOOR01::Blast(const KfVectorQXGL& at) {
    if (m_variation != kBlastKind || m_triggered || !m_pRow || !InBlastArea(at)) return;
    // Set before anything else reacts: it stops the slot polling, removes the quads in Pre and
    // blocks messages 2 and 3.
    m_triggered = 1;
    EvtMgr_SetRouteValue(kRouteFired);
    ArticleMgr_MessageArticleFromID(kFiredDoorsId, 1, 0);
    m_motion.SetEntry(0, 111, 84, 0);
    // The blast motion runs as a closing, so DoorMain ends it in the closed state, and Draw then
    // stops showing the door.
    m_state = kDoorClosing;
    m_running = 1;
}

void CTRIGDOOR01::Main() {
    if (m_variation == kBlastKind && !Paused())
        for (int slot = 0; slot < kSubWeaponSlots; ++slot) {
            KfVectorQXGL at = {0, 0, 0, 1};
            // The flag is tested again for each slot, so two explosions in one pass fire the door
            // once. Polling comes before the base Main, which lets the blast motion start in the
            // same pass.
            if (!m_triggered && SWMgr_GetExplodeFlag(slot, &at)) Blast(at);
        }
    CDOOR01::Main();
}

void CTRIGDOOR01::Pre() {
    if (!(m_variation == kBlastKind && m_triggered)) AddQuads(this);
}

void CTRIGDOOR01::Draw() {
    if (m_variation == 47 || (m_variation == kBlastKind && m_triggered && m_state == kDoorClosed)) return;
    CDOOR01::Draw();
}

// ---- CTRIGOBJ01 ---------------------------------------------------------------------------------

CTRIGOBJ01::CTRIGOBJ01(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot)
    : CArticleBase(parent, p, slot), CCharaCollision(&m_capsule, kBodyArticle), m_pTrunk(nullptr),
      m_hitPoints(p->variation == 14 ? 5 : p->variation == 16 ? 10 : 1), m_capsule(), m_armed(0),
      m_variation(p->variation), m_finished(0), m_triggered(0) {
    m_motion.Init(this, 1);
    const KfMatrixQXGL w = PlacementMatrix();
    const KfVectorQXGL origin = {0, 0, 0, 1};
    KfCalcPoint(&m_capsule.start, &w, &origin);
    m_capsule.end = m_capsule.start;
    m_capsule.end.y += 0.1f;
    m_capsule.radius = 3.0f;
}

CTRIGOBJ01::~CTRIGOBJ01() { ArticleTrunkDelete(&m_pTrunk); }

void CTRIGOBJ01::Message(int type, int) {
    if (type == 10) {
        m_armed = 1;
        m_Disable = 0;
    } else if (type == 11) {
        m_armed = 0;
        m_Disable = 1;
    }
}

void CTRIGOBJ01::ColliHitMsg(HitMsgParam* hit) {
    if (!hit || hit->kind != kHitMsgDamage || hit->part == -1 || !m_armed || m_triggered) return;
    --m_hitPoints;
    // The points must drop below zero, one hit more than the number set: kind 14 breaks on the
    // sixth, kind 16 on the eleventh and the others on the second.
    ArticleCountHit(hit->player);
    // It gives way on the hit that takes its points below zero.
    if (m_hitPoints >= 0) return;
    if (m_variation == 15) {
        m_motion.SetEntry(0, 159, 14, 0);
    } else if (m_variation == 16) {
        ArticleTrunkStart(&m_pTrunk, ArticleEffectSet(), 21);
        ArticleMgr_MessageArticleFromID(170, 9, 3);
    }
    Fire();
    // Message 10 can clear m_Disable again, but this mark is never cleared, so the object cannot
    // fire twice.
    m_triggered = 1;
    m_Disable = 1;
}

void CTRIGOBJ01::Main() {
    if (Paused()) return;
    m_motion.Advance(FrameRateMgr_GetDiffByVcntf());
    // Once set, m_finished stays set and Draw shows nothing more.
    if (m_motion.Ended(0)) m_finished = 1;
    m_motion.Settle();
    m_motion.Apply();
    const KfMatrixQXGL w = PlacementMatrix();
    ArticleTrunkExec(&m_pTrunk, &w, false);
}

void CTRIGOBJ01::Draw() {
    if (m_finished) return;
    LightMgr_SetLightScene(kLightSceneBackground);
    EnvMgr_SetEnv(kEnvGameScene);
    // For kind 16 the effect takes the model's place as soon as it exists.
    if (m_variation == 16 && m_pTrunk)
        ArticleTrunkDraw(m_pTrunk);
    else
        CArticleBase::Draw();
}

void CTRIGOBJ01::Post() {
    if (Paused()) return;
    CArticleBase::Post();
    ArticleTrunkPost(m_pTrunk);
}

void CTRIGOBJ01::Kill() {
    ArticleTrunkDelete(&m_pTrunk);
    CArticleBase::Kill();
    m_Disable = 1;
}
