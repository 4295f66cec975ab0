// The route-choosing containers.
#include "game/stage/containers.h"

#include "framework/kf_vorn/kf_matrix.h"
#include "game/camera/env_mgr.h"
#include "game/camera/light_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/core/config_mgr.h"
#include "game/core/data_mgr.h"
#include "game/director/evt_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/pause_mgr.h"
#include "game/core/sound_mgr.h"
#include "game/director/telop_mgr.h"
#include "game/stage/bg_colli_mgr.h"
#include "game/stage/set_pieces.h"
#include "renderer/qb_object3d.h"

namespace {

// Lets shots decide the script's route: both containers count hits and, on giving way, switch the
// route value and show a caption. The first does all of that inside its hit handler, and its
// effect is then drawn in its place. The second only raises requests there or in Message, and its
// Main turns them into motions while its state goes 1, 8, 6, 2. In both, m_pTrunk holds the
// running effect, which Main, Draw and Post drive and which Kill and the destructor delete.
constexpr int kRouteKept = 291, kRouteOther = 292;
constexpr int kWideScreen = 2;
constexpr int kContainerBank = 136;
constexpr int kCueOpenHit = 228617, kCueOpen = 228618;
// Angles here are integers with 65536 units to a full turn, and 65536 / (2 * pi) is 10430.378. The
// first turn below, 0.5129173 radians or about 29.4 degrees, gives 5349 once int() drops the
// fraction.
constexpr float kRadiansToAngle = 10430.378f;
const KfVectorQXGL kPartOffset = {3.403f, 5.574f, 24.903f, 1.0f};
const float kPartTurn[3] = {0.5129173f, 2.2117162f, 0.2356544f};

bool Paused() { return g_CPauseMgr.IsPause(); }

// The caption of the wide screen or of any other ratio.
void Caption(int wide, int other) { CreateInfoTelop(ConfigMgr_GetScreenRatio() == kWideScreen ? wide : other); }

bool Counted(const HitMsgParam* hit) { return hit && hit->kind == kHitMsgDamage && hit->part != -1; }

}  // namespace

// ---- CST1CTR01 ----------------------------------------------------------------------------------

CST1CTR01::CST1CTR01(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot)
    : CArticleBase(parent, p, slot), CCharaCollision(&m_capsule, kBodyArticle), m_pTrunk(nullptr), m_capsule(),
      m_lastPlayer(-1), m_hitsLeft(10) {
    m_capsule.start = m_capsule.end = m_pos;
    // The two ends lie only 0.1 apart against a radius of 5, so the capsule acts almost like a
    // sphere around the container's position.
    m_capsule.end.y += 0.1f;
    m_capsule.radius = 5.0f;
}

CST1CTR01::~CST1CTR01() { ArticleTrunkDelete(&m_pTrunk); }

void CST1CTR01::ColliHitMsg(HitMsgParam* hit) {
    if (!Counted(hit)) return;
    // The test reads the value before the decrement: with 10 at the start, the tenth counted hit
    // sees 1 and breaks the container.
    if (m_hitsLeft-- <= 1) {
        // m_pTrunk doubles as the broken mark, so further hits cannot switch the route or show the
        // caption a second time.
        if (!m_pTrunk) {
            // If the effect does not start, a bare trunk stands in, because Draw and the test
            // above take a null m_pTrunk to mean an unbroken container.
            if (!ArticleTrunkStart(&m_pTrunk, ArticleEffectSet(), 1) && !m_pTrunk) m_pTrunk = new CTrunk(1.0f);
            EvtMgr_SetRouteValue(kRouteOther);
            Caption(0, 8);
        }
        m_Disable = 1;
    }
    m_lastPlayer = hit->player;
    ArticleCountHit(hit->player);
}

void CST1CTR01::Message(int type, int) {
    if (type == 11) m_Disable = 1;
}

void CST1CTR01::Main() {
    if (Paused() || !m_pTrunk) return;
    const KfMatrixQXGL m = PoseMatrix();
    ArticleTrunkExec(&m_pTrunk, &m, false);
}

void CST1CTR01::Draw() {
    LightMgr_SetLightScene(kLightSceneBackground);
    EnvMgr_SetEnv(kEnvGameScene);
    // The breaking effect takes the container's place.
    if (m_pTrunk)
        ArticleTrunkDraw(m_pTrunk);
    else
        CArticleBase::Draw();
}

void CST1CTR01::Post() {
    if (!Paused()) ArticleTrunkPost(m_pTrunk);
}

void CST1CTR01::Kill() {
    ArticleTrunkDelete(&m_pTrunk);
    CArticleBase::Kill();
    m_Disable = 1;
}

// ---- CCONTAINER_ST2BRANCH -----------------------------------------------------------------------

CCONTAINER_ST2BRANCH::CCONTAINER_ST2BRANCH(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot)
    : CCharaCollision(&m_capsule, kBodyArticle), CArticleBase(parent, p, slot), m_pTrunk(nullptr), m_openRequest(0),
      m_hitRequest(0), m_hitPlaying(0), m_hitCount(0), m_pPart(DataMgr_DuplicateObject3D(kContainerBank, 1)),
      m_sphere(), m_capsule(), m_partMatrix() {
    m_motion.Init(this, 2);
    m_sphere.center = {0, 0, 0, 1};
    m_sphere.radius = 3.0f;
    m_capsule.start = m_capsule.end = m_sphere.center;
    m_capsule.end.y += 0.1f;
    m_capsule.radius = m_sphere.radius;
    KfUnitMatrix(&m_partMatrix);
}

CCONTAINER_ST2BRANCH::~CCONTAINER_ST2BRANCH() {
    KillInfoTelop();
    // The part is this object's own duplicate, made in the constructor, so it has to be destroyed
    // here.
    if (m_pPart) m_pPart->Destroy();
    m_pPart = nullptr;
    ArticleTrunkDelete(&m_pTrunk);
}

// Starts the sound and effect at once but leaves the motion to Main, which looks at the request
// only in state 8. A request raised earlier stays pending until then.
void CCONTAINER_ST2BRANCH::Open() {
    m_openRequest = 1;
    SoundMgr_SePlay(kCueOpenHit, 1.0f);
    ArticleTrunkStart(&m_pTrunk, ArticleEffectSet(), 2);
}

void CCONTAINER_ST2BRANCH::ColliHitMsg(HitMsgParam* hit) {
    if (m_state == 1 || !Counted(hit) || (hit->player != 0 && hit->player != 1)) return;
    // The first five counted hits take m_hitCount from 0 to 5 and only shake the part; the sixth
    // finds 5 and opens the container.
    if (m_hitCount > 4) {
        Open();
    } else {
        m_hitRequest = 1;
        ++m_hitCount;
    }
    ArticleCountHit(hit->player);
}

void CCONTAINER_ST2BRANCH::Message(int type, int) {
    if (type == 2)
        Open();
    else if (type == 12)
        m_hitRequest = 1;
    else if (type == 11)
        m_Disable = 1;
}

void CCONTAINER_ST2BRANCH::Pre() {
    // Both leaves are 13 wide and 25 high. The second lists its vertical edges in the opposite
    // order, which turns its facing round within its node's space.
    static ZvVectorXYZ kDoorA[4] = {{1, 13.5f, 0}, {1, -11.5f, 0}, {-12, 13.5f, 0}, {-12, -11.5f, 0}};
    static ZvVectorXYZ kDoorB[4] = {{-12, 13.5f, 0}, {-12, -11.5f, 0}, {1, 13.5f, 0}, {1, -11.5f, 0}};
    const KfMatrixQXGL w = PlacementMatrix();
    KfMatrixQXGL a = ArticleNodeMatrix(this, w, 1), b = ArticleNodeMatrix(this, w, 20);
    CBgColliMgr::QuadCollisionAdd(&a, kDoorA, 11, nullptr);
    CBgColliMgr::QuadCollisionAdd(&b, kDoorB, 11, nullptr);
}

// Requests and motions wait while the game is paused, but the part's matrix and hit shapes are
// still refreshed, so Draw and the collision stay in step with the pose.
void CCONTAINER_ST2BRANCH::Main() {
    const bool paused = Paused();
    if (!paused) {
        switch (m_state) {
        case 1: m_state = 8; break;
        case 8:
            // This pass still reports the kept route below; state 6 reports the other one on the
            // next unpaused pass.
            if (m_openRequest) {
                m_motion.SetEntry(0, kContainerBank, 6, 0);
                m_motion.SetEntry(1, kContainerBank, 8, 0);
                SoundMgr_SePlay(kCueOpen, 1.0f);
                m_openRequest = 0;
                m_state = 6;
            }
            if (m_hitRequest) {
                m_motion.SetEntry(1, kContainerBank, 7, 0);
                m_hitPlaying = 1;
                m_hitRequest = 0;
            }
            EvtMgr_SetRouteValue(kRouteKept);
            break;
        case 6:
            // State 6 lasts a single pass, so the route switch and the caption happen once, and
            // state 2 has no case of its own here.
            EvtMgr_SetRouteValue(kRouteOther);
            Caption(2, 10);
            m_state = 2;
            break;
        default: break;
        }
        m_motion.Advance(FrameRateMgr_GetDiffByVcntf());
        if (m_hitPlaying && m_motion.Ended(1)) m_hitPlaying = 0;
        m_motion.Settle();
        m_motion.Apply();
    }
    // The part rides on the container's pose: its fixed offset and turn are applied on top, and
    // the sphere and capsule then take their centre from the result.
    KfMatrixQXGL m = PoseMatrix();
    KfTranslateMatrix(&m, &m, &kPartOffset);
    KfRotateMatrixXYZ(&m, &m, int(kPartTurn[0] * kRadiansToAngle), int(kPartTurn[1] * kRadiansToAngle),
                      int(kPartTurn[2] * kRadiansToAngle));
    m_partMatrix = m;
    KfGetMatrixTranslation(&m_sphere.center, &m);
    m_capsule.start = m_capsule.end = m_sphere.center;
    m_capsule.end.y += 0.1f;
    if (paused || !m_pTrunk) return;
    const KfVectorQXGL shrink = {0.4f, 0.4f, 0.4f, 1.0f};
    // The effect is scaled to 0.4 first and then carried by the part's matrix. With the factors
    // swapped, the scale would act on the part's translation too.
    KfMatrixQXGL s = QbObject3D::Compose(nullptr, nullptr, &shrink);
    KfMulMatrix4x3(&s, &s, &m);
    ArticleTrunkExec(&m_pTrunk, &s, false);
}

// Unlike the first container, this one keeps drawing its model while the effect runs.
void CCONTAINER_ST2BRANCH::Draw() {
    CArticleBase::Draw();
    if (IsReady()) DrawCoreAt(m_pPart, m_partMatrix, kLightSceneBackground, kEnvGameScene);
    if (m_pTrunk) ArticleTrunkDraw(m_pTrunk);
}

void CCONTAINER_ST2BRANCH::Post() {
    if (!Paused()) ArticleTrunkPost(m_pTrunk);
}

void CCONTAINER_ST2BRANCH::Kill() {
    ArticleTrunkDelete(&m_pTrunk);
    CArticleBase::Kill();
}
