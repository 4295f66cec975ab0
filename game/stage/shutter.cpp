// Shutters: doors the enemies come through while open, whose closing removes them; the
// stage-2 lift shutter with its own motion requests.
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/enemy/enemy_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/pause_mgr.h"
#include "game/core/sound_mgr.h"
#include "game/stage/article_mgr.h"
#include "game/stage/bg_colli_mgr.h"
#include "game/stage/door.h"
#include "renderer/qb_object3d.h"

namespace {

constexpr int kShutterLoopPose = 8;
constexpr int kLiftBank = 139;
constexpr int kCueSlam = 228643;

bool Paused() { return g_CPauseMgr.IsPause(); }

}  // namespace

// Tells by its sign on which side of the shutter's plane a point lies. Both vectors start from a
// spot 100 along the shutter's local x and are flattened, so height plays no part. For an unturned
// shutter at the origin, u is (-100, 0, 0); a point at z = 10 gives 10 * -100 = -1000, one at z =
// -10 gives 1000, and one on the line gives 0.
float ShutterSideCross(const CArticleBase& shutter, const KfVectorQXGL& point) {
    const KfMatrixQXGL m = shutter.PoseMatrix();
    const KfVectorQXGL& position = shutter.m_pos;
    const KfVectorQXGL local = {100, 0, 0, 1};
    KfVectorQXGL a, u, v, c;
    KfCalcPoint(&a, &m, &local);
    KfSubVector(&u, &position, &a);
    KfSubVector(&v, &point, &a);
    u.y = v.y = 0.0f;
    KfOuterProduct(&c, &v, &u);
    return c.y;
}

// ---- CSHUTTER01 ---------------------------------------------------------------------------------

CSHUTTER01::CSHUTTER01(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot)
    : CDOOR01(parent, p, slot), m_effectStarted(0) {
    if (m_variation == 33) m_motion.SetEntry(0, 157, 25, 0);
    if (m_variation == 34) m_motion.SetEntry(0, 157, 23, 0);
    m_motion.Apply();
}

void CSHUTTER01::Main() {
    if (Paused() || !m_pRow) return;
    // In this state the motion is looped by hand and DoorMain is skipped, so the door's own state
    // handling stands still. The frame is put back to the start before Settle gets to deal with
    // the end.
    if (m_state == kShutterLoopPose) {
        m_motion.Apply();
        m_motion.Advance(FrameRateMgr_GetDiffByVcntf());
        if (m_motion.Ended(0)) m_motion.m_pFrame[0] = m_motion.StartFrame(0);
        m_motion.Settle();
        ArticleTrunkExec(&m_pTrunk, &m_world, false);
        ++m_knock;
        return;
    }
    // Kept so that the change into the closed state can be told from staying closed; the enemies
    // are then removed once per closing.
    const int before = m_state;
    DoorMain();
    if (m_state == kDoorClosing && !m_effectStarted) {
        // Variation 33 starts its effect at frame 38 of the closing and variation 34 at frame 80.
        // The -1 excludes all others.
        const float at = m_variation == 33 ? 38.0f : m_variation == 34 ? 80.0f : -1.0f;
        if (at >= 0.0f && m_motion.m_pFrame[0] >= at) {
            ArticleTrunkStart(&m_pTrunk, ArticleEffectSet(), m_variation == 33 ? 1 : 2);
            m_effectStarted = 1;
        }
    }
    if (before != kDoorClosed && m_state == kDoorClosed && m_variation == 34) EnemyMgr_OpenedShutterAllVanish();
}

int CSHUTTER01::GetSide(const KfVectorQXGL* point) const {
    const int side = ShutterSideCross(*this, *point) > 0.0f;
    // Variation 34 counts its sides the other way round, so a point exactly on the line is side 1
    // there and side 0 elsewhere.
    return m_variation == 34 ? !side : side;
}

void CSHUTTER01::GetParam(int kind, void* in, void* out) {
    if (kind == 1 && in && out) *static_cast<int*>(out) = GetSide(static_cast<const KfVectorQXGL*>(in));
}

// ---- CSHUTTER_ST2_LIFT --------------------------------------------------------------------------

const CSHUTTER_ST2_LIFT::SReqMot CSHUTTER_ST2_LIFT::ReqMotTable[5] = {
    {4, 6, 0}, {6, 9, 0}, {7, 10, kCueSlam}, {8, 11, kCueSlam}, {5, -1, 0},
};

CSHUTTER_ST2_LIFT::CSHUTTER_ST2_LIFT(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot)
    : CArticleBase(parent, p, slot), m_pTrunk(nullptr), m_request(-1), m_effectStarted(0) {
    m_motion.Init(this, 1);
    // An article created in state 1 begins with the table's last row, entry 5. No message requests
    // that row.
    if (m_state == 1) m_motion.SetEntry(0, kLiftBank, ReqMotTable[4].entry, 1);
    m_motion.Apply();
}

CSHUTTER_ST2_LIFT::~CSHUTTER_ST2_LIFT() {
    // Messages 13 and 14 hold back enemy movement; enabling it here keeps that from outlasting the
    // shutter.
    EnemyMgr_BeforeShutterMoveEnable();
    ArticleTrunkDelete(&m_pTrunk);
}

// The motion is merely noted here and started by the next unpaused Main, so of several messages in
// between the last one wins. The enemy calls, in contrast, act at once.
void CSHUTTER_ST2_LIFT::Message(int type, int) {
    switch (type) {
    case 2:
        m_request = 0;
        EnemyMgr_BeforeShutterMoveEnable();
        break;
    case 13:
        m_request = 2;
        EnemyMgr_BeforeShutterMoveDisable();
        break;
    case 14:
        m_request = 3;
        EnemyMgr_BeforeShutterMoveDisable();
        break;
    case 15: m_request = 1; break;
    default: break;
    }
}

void CSHUTTER_ST2_LIFT::Main() {
    if (Paused()) return;
    // The request is a row of ReqMotTable. Message 13, for example, stores 2, which starts entry
    // 7, enters state 10 and plays the slam cue.
    if (m_request >= 0 && m_request <= 3) {
        const SReqMot& r = ReqMotTable[m_request];
        m_motion.SetEntry(0, kLiftBank, r.entry, 0);
        if (r.state >= 0) m_state = r.state;
        if (r.cue) SoundMgr_SePlay(r.cue, 1.0f);
    }
    // Cleared after use, or the motion would be restarted on every update.
    m_request = -1;
    m_motion.Advance(FrameRateMgr_GetDiffByVcntf());
    const float frame = m_motion.m_pFrame[0];
    // State 10 reaches this point at frame 309 and state 11 at frame 356. The flag limits the
    // effect and the removal of the enemies to one time.
    if (!m_effectStarted && ((m_state == 11 && frame >= 356.0f) || (m_state == 10 && frame >= 309.0f))) {
        ArticleTrunkStart(&m_pTrunk, ArticleEffectSet(), 1);
        m_effectStarted = 1;
        EnemyMgr_BeforeShutterAllVanish();
    }
    const KfMatrixQXGL w = PoseMatrix();
    ArticleTrunkExec(&m_pTrunk, &w, false);
    // Asked before Settle handles the end of the motion. The four states set by requests all fall
    // back to state 1 when their motion is over.
    if (m_motion.Ended(0) && (m_state == 6 || m_state == 9 || m_state == 10 || m_state == 11)) m_state = 1;
    m_motion.Settle();
    m_motion.Apply();
}

// Adds the shutter's collision quad, 40 wide and 40 high, where node 1 of the model stands, so it
// moves with the motion. Without that node the quad stays at the article's placement, and without
// a motion none is added.
void CSHUTTER_ST2_LIFT::Pre() {
    if (!m_motion.m_ppMotion[0]) return;
    static ZvVectorXYZ kCorners[4] = {{20, 40, 0}, {20, 0, 0}, {-20, 40, 0}, {-20, 0, 0}};
    const KfMatrixQXGL w = PlacementMatrix();
    KfMatrixQXGL node, m;
    QbObject3D* model = GetObj(0);
    if (!model || !model->GetNodeMatrix(&node, 1)) KfUnitMatrix(&node);
    KfMulMatrix4x3(&m, &node, &w);
    CBgColliMgr::QuadCollisionAdd(&m, kCorners, 7, nullptr);
}

void CSHUTTER_ST2_LIFT::Draw() {
    CArticleBase::Draw();
    if (m_pTrunk) ArticleTrunkDraw(m_pTrunk);
}

void CSHUTTER_ST2_LIFT::Post() {
    if (!Paused()) ArticleTrunkPost(m_pTrunk);
}

void CSHUTTER_ST2_LIFT::Kill() {
    ArticleTrunkDelete(&m_pTrunk);
    CArticleBase::Kill();
}

// A point exactly on the line counts as side 1 here, unlike the strict comparison in CSHUTTER01.
int CSHUTTER_ST2_LIFT::GetSide(const KfVectorQXGL* point) const { return ShutterSideCross(*this, *point) >= 0.0f; }

void CSHUTTER_ST2_LIFT::GetParam(int kind, void* in, void* out) {
    if (kind == 1 && in && out) *static_cast<int*>(out) = GetSide(static_cast<const KfVectorQXGL*>(in));
}
