// Item boxes: the box article, the parts' shared hit body, trunks and shake, the enclosure with
// its break and fly-out, and the effect matrix calculator.
#include "game/combat/item_box.h"

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "game/camera/env_mgr.h"
#include "game/camera/light_mgr.h"
#include "game/camera/shadow_mgr.h"
#include "game/combat/attack_colli_mgr.h"
#include "game/combat/attack_request.h"
#include "game/combat/player_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/core/frame_rate.h"
#include "game/core/pause_mgr.h"
#include "game/core/sound_mgr.h"
#include "game/stage/article_mgr.h"
#include "game/stage/float_obj.h"
#include "renderer/qb_draw.h"
#include "renderer/qb_env.h"
#include "renderer/qb_object3d.h"
#include "scene/kernel/ryk_math.h"

namespace {

// Runs a breakable item box. CITEM00 picks the kind from its creation code and passes the frame
// calls to an enclosure and an inner part. The enclosure counts hits through the shared
// CItemBoxParts body; once its table row's limit is reached it starts the break effect and moves
// from state 0 (whole) to 1 (following a fly-out path read from an effect by the matrix
// calculator) and then 2 (path over). GetAppearMatrix gives the resulting pose in the world.
constexpr int kPlayerMsgShotHit = 9;
// Applied once per Main call, without the frame step.
constexpr float kShakeSpring = -0.9f, kShakeDamp = 0.6f;
constexpr float kPointLift = 0.1f;
// The box's centre for the blast, above its foot.
constexpr float kBlastLift = 3.0f;
// The float starts above the box's place and floats on water below it.
constexpr float kFloatLift = 3.0f, kFloatWaterBelow = 2.0f;
// In binary angle, 65536 to a turn: about 5 degrees a call, or 72 calls a turn.
constexpr int kSpinStep = 910;
constexpr float kShownScale = 3.0f;

bool Paused() { return g_CPauseMgr.IsPause(); }
float FrameStep() { return FrameRateMgr_GetDiffByVcntf(); }

// m = m scaled by s along its own axes.
void ScaleAxes(KfMatrixQXGL* m, float s) {
    // Elements from 12 on are left as they are.
    for (int i = 0; i < 12; ++i) m->m[i] *= s;
}

// a x b: b applies first.
KfMatrixQXGL Times(const KfMatrixQXGL& a, const KfMatrixQXGL& b) {
    KfMatrixQXGL out;
    KfMulMatrix4x3(&out, &b, &a);
    return out;
}

KfMatrixQXGL Unit() {
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    return m;
}

// Whole degrees to a binary angle, truncating toward zero.
int DegreesToAngle(int degrees) { return degrees * 65536 / 360; }

}  // namespace

// ---- CUlfrexiaMatrixCalculator ------------------------------------------------------------------

CUlfrexiaMatrixCalculator::CUlfrexiaMatrixCalculator()
    : m_spare(0), m_pTrunk(nullptr), m_branch(-1), m_base(Unit()), m_last(Unit()) {}

CUlfrexiaMatrixCalculator::~CUlfrexiaMatrixCalculator() { ArticleTrunkDelete(&m_pTrunk); }

// Launches the branch in m_branch, so that has to be set before the call. m_last isn't reset:
// until the branch yields a matrix, GetMatrix repeats the old one.
void CUlfrexiaMatrixCalculator::Start(const CAvpDiamante* set, int number) {
    ArticleTrunkDelete(&m_pTrunk);
    m_pTrunk = CTrunk::StartOn(set, number);
    if (m_pTrunk) m_pTrunk->StartBranch(m_branch, 1);
}

void CUlfrexiaMatrixCalculator::Calc(float step) {
    if (!m_pTrunk) return;
    // The base goes in before the step, so this step's matrices are built on it.
    RykMatrixCopy(m_pTrunk->GetCoordinateMatrix(), &m_base);
    m_pTrunk->ServerExec(step);
    m_pTrunk->ServerPostExec();
}

// Writes out in every case; the result is 1 while the path runs and 0 once it is over.
int CUlfrexiaMatrixCalculator::GetMatrix(KfMatrixQXGL* out) {
    // Without a trunk (no effect data) the path is over before it began.
    if (!m_pTrunk || m_pTrunk->IsEnd()) {
        *out = m_last;
        return 0;
    }
    // A branch not running this step leaves the matrix where it was.
    if (const RyMatrix* top = m_pTrunk->_getMatrixPtr(m_branch)) m_last = *top;
    *out = m_last;
    return 1;
}

// Without a trunk this gives 0, although GetMatrix then reports the path as over.
int CUlfrexiaMatrixCalculator::IsEnd() { return m_pTrunk && m_pTrunk->IsEnd() ? 1 : 0; }

// ---- CItemBoxParts ------------------------------------------------------------------------------

CItemBoxParts::CItemBoxParts(CITEM00* owner)
    : CCharaCollision(&m_capsule, kBodyArticle), m_pOwner(owner), m_noCount(0), m_state(0), m_stateTimer(0),
      m_trunkNum(0), m_ppTrunk(nullptr), m_pMatrix(nullptr),
      m_capsule{{0, 0, 0, 1}, {0, kPointLift, 0, 1}, 1.0f}, m_hit(0), m_lastPlayer(-1), m_hitCount(0),
      m_frameCounter(int(KfRandomI(60))), m_shake(Unit()), m_shakeOffset{0, 0, 0, 1}, m_shakeVelocity{0, 0, 0, 1} {
    // No capsule has been placed yet; the enclosure's Init places it and then calls ColiHitOn.
    m_Disable = 1;
}

CItemBoxParts::~CItemBoxParts() { CItemBoxParts::Kill(); }

// Clears earlier trunks first, so it can be called again. A count of zero or less leaves no
// arrays, which the loops below test for.
void CItemBoxParts::Init(int count) {
    CItemBoxParts::Kill();
    if (count <= 0) return;
    m_trunkNum = count;
    // The trailing parentheses set the pointers to null; trunks are started later, slot by slot.
    m_ppTrunk = new CTrunk*[size_t(count)]();
    m_pMatrix = new KfMatrixQXGL[size_t(count)];
    for (int i = 0; i < count; ++i) KfUnitMatrix(&m_pMatrix[i]);
}

// Restarts the timer even when the state stays the same.
void CItemBoxParts::SetState(int s) {
    m_state = s;
    m_stateTimer = 0;
}

// Takes damage messages with a real part only. Several in one frame each raise the count, unless
// m_noCount is set.
void CItemBoxParts::ColliHitMsg(HitMsgParam* p) {
    if (!p || p->kind != kHitMsgDamage || p->part == -1) return;
    m_hit = 1;
    if (!m_noCount) ++m_hitCount;
    m_lastPlayer = p->player;
    if ((p->player == 0 || p->player == 1) && pPlayerMgr)
        pPlayerMgr->SendMessage(p->player, kPlayerMsgShotHit, 0, 0);
    m_shakeOffset = {0, 0, 0, 1};
    // Subtracting half the range lets the kick go up or down.
    m_shakeVelocity = {0, KfRandom(0.6f) - 0.3f, 0, 1};
}

int CItemBoxParts::TrunkEnv(int) const { return kEnvGameScene; }

// Only a box whose owner has generation 0 is drawn in the cross-fade environment.
int CItemBoxParts::BoxEnv() const {
    return m_pOwner && m_pOwner->m_generation == 0 ? kEnvCrossFade : kEnvGameScene;
}

void CItemBoxParts::Main() {
    ++m_stateTimer;
    // Without trunk arrays the rest is skipped, including the shake and the clearing of m_hit.
    if (!m_ppTrunk) return;
    const float step = FrameStep();
    for (int i = 0; i < m_trunkNum; ++i) {
        if (!m_ppTrunk[i]) continue;
        if (QbEnv* e = EnvMgr_SetEnv(TrunkEnv(i))) {
            const KfMatrixQXGL unit = Unit();
            e->SetCurrentMatrix(&unit);
        }
        // Copied before the step, so the effect runs at this frame's place.
        RykMatrixCopy(m_ppTrunk[i]->GetCoordinateMatrix(), &m_pMatrix[i]);
        m_ppTrunk[i]->ServerExec(step);
    }
    m_hit = 0;
    ++m_frameCounter;
    // A damped spring. From offset 0 and velocity 0.3, the offset becomes 0.3 and the velocity is
    // damped to 0.18; the next call adds -0.27, giving velocity -0.09 and offset 0.21.
    KfVectorQXGL v = m_shakeOffset * kShakeSpring;
    m_shakeVelocity += v;
    m_shakeOffset += m_shakeVelocity;
    m_shake = Unit();
    KfTranslateMatrix(&m_shake, &m_shake, &m_shakeOffset);
    m_shakeVelocity *= kShakeDamp;
}

// Needs m_ppTrunk to exist and i to be in range; Draw sees to both.
void CItemBoxParts::DrawTrunk(int i) {
    QbEnv* e = EnvMgr_SetEnv(TrunkEnv(i));
    if (!e || !m_ppTrunk[i]) return;
    const KfMatrixQXGL unit = Unit();
    e->SetCurrentMatrix(&unit);
    QbUlfrexDraw(m_ppTrunk[i], nullptr, 0);
}

void CItemBoxParts::Draw() {
    for (int i = 0; m_ppTrunk && i < m_trunkNum; ++i) DrawTrunk(i);
}

// Finishes the step that Main began on each trunk.
void CItemBoxParts::Post() {
    for (int i = 0; m_ppTrunk && i < m_trunkNum; ++i)
        if (m_ppTrunk[i]) m_ppTrunk[i]->ServerPostExec();
}

// Can be called repeatedly: the pointers and count are cleared, so a second call finds nothing to
// do. The destructors rely on this.
void CItemBoxParts::Kill() {
    for (int i = 0; m_ppTrunk && i < m_trunkNum; ++i) ArticleTrunkDelete(&m_ppTrunk[i]);
    delete[] m_ppTrunk;
    delete[] m_pMatrix;
    m_ppTrunk = nullptr;
    m_pMatrix = nullptr;
    m_trunkNum = 0;
}

// The environment is selected first, as matrix and shadow are set on it; without one nothing is
// drawn.
void CItemBoxParts::DrawOtherObj(const KfMatrixQXGL* matrix, QbObject3D* model) {
    if (!model) return;
    QbEnv* e = EnvMgr_SetEnv(BoxEnv());
    if (!e) return;
    e->SetCurrentMatrix(matrix);
    LightMgr_SetLightScene(kLightSceneBackground);
    ShadowMgr_SetShadowCast(e);
    model->Draw();
}

// a and b are in the space of m. Without b the capsule is nearly a point, its end 0.1 above a. The
// radius isn't scaled by m.
void CItemBoxParts::PlaceCapsule(const KfMatrixQXGL* m, KfVectorQXGL a, const KfVectorQXGL* b, float r) {
    KfVectorQXGL end = a;
    if (b)
        end = *b;
    else
        end.y += kPointLift;
    KfCalcPoint(&m_capsule.start, m, &a);
    KfCalcPoint(&m_capsule.end, m, &end);
    m_capsule.radius = r;
}

// ---- CItemBoxEnclosure --------------------------------------------------------------------------

// By kind: point flag, A, B, radius, hits, effect, break branch, fly-out branch, break cue.
const SItemEnclosureRow CItemBoxEnclosure::Item00Table_Enclosure[kItemBoxKinds] = {
    {1, {0, 0, 0}, {0, 0, 0}, 1, -1, -1, -1, -1, -1},
    {1, {0, 2.5f, 0}, {0, 0, 0}, 4, 3, 0, 1000, 7000, 162079},
    {1, {0, 8, 0}, {0, 0, 0}, 5, 3, 0, 2000, 7001, 162080},
    {1, {0, 0, 0}, {0, 0, 0}, 5, 3, 0, 3000, 7002, 162081},
    {1, {0, 4, 0}, {0, 4, 0}, 5, 3, 0, 1000, 7000, 228629},
    {1, {0, 2, 0}, {0, 2, 0}, 5, 3, 0, 2000, 7000, 228629},
    {1, {0, 4, 0}, {0, 4, 0}, 5, 3, 0, 4000, 7000, 228630},
    {1, {0, 5, 0}, {0, 5, 0}, 5, 3, 0, 3000, 7000, 228628},
    {1, {0, 5, 0}, {0, 5, 0}, 5, 3, 0, 5000, 7001, 228628},
    {1, {0, 2.5f, 0}, {0, 0, 0}, 4, 3, 0, 1000, 7000, 262162},
    {1, {0, 1, 0}, {0, 0, 0}, 3.5f, 3, 0, 2000, 7000, 262171},
    {1, {0, 4.5f, 0}, {0, 0, 0}, 6, 3, 0, 3000, 7000, 262161},
    {1, {0, 2.5f, 0}, {0, 0, 0}, 5, 3, 0, 5000, 7000, 331696},
    {1, {0, 4, 0}, {0, 0, 0}, 5, 3, 0, 1000, 7000, 331697},
    {1, {0, 2.5f, 0}, {0, 0, 0}, 5, 3, 0, 2000, 7000, 331697},
    {1, {0, 2.5f, 0}, {0, 0, 0}, 5, 3, 0, 3000, 7000, 331703},
    {1, {0, 4, 0}, {0, 4, 0}, 5, 3, 0, 4000, 7000, 331698},
    {1, {0, 4.5f, 0}, {0, 0, 0}, 6, 3, 0, 6000, 7000, 331699},
    {1, {0, 4, 0}, {0, 0, 0}, 5, 3, 0, 1000, 7000, 393217},
    {1, {0, 2.5f, 0}, {0, 0, 0}, 5, 3, 0, 1000, 7000, 458754},
};

// m_pRow stays null until an Init, and Main reads it unchecked in state 0, so Init has to come
// first.
CItemBoxEnclosure::CItemBoxEnclosure(CITEM00* owner)
    : CItemBoxParts(owner), m_pCalc(nullptr), m_kind(-1), m_pRow(nullptr), m_pSet(nullptr), m_pCarrier(nullptr),
      m_pModel(nullptr), m_place(Unit()), m_innerBase(Unit()), m_blast{{0, 0, 0, 1}, 0.0f}, m_spin(0) {}

CItemBoxEnclosure::~CItemBoxEnclosure() { CItemBoxEnclosure::Kill(); }

// Two trunk slots: 0 for the break effect, 1 for the extra one that depends on the item. A kind
// out of range falls back to row 0.
void CItemBoxEnclosure::Begin(int kind, CAvpDiamante* set, QbObject3D* model) {
    Init(2);
    m_kind = kind >= 0 && kind < kItemBoxKinds ? kind : 0;
    m_pRow = &Item00Table_Enclosure[m_kind];
    m_pSet = set;
    m_pCarrier = nullptr;
    m_pModel = model;
    m_innerBase = Unit();
}

void CItemBoxEnclosure::Init(int kind, CAvpDiamante* set, const KfMatrixQXGL* place, QbObject3D* model) {
    Begin(kind, set, model);
    m_place = m_pMatrix[0] = m_pMatrix[1] = *place;
    // Kind 0 has no box to break: it starts in state 2, without capsule or calculator.
    if (m_kind == 0) {
        SetState(2);
        return;
    }
    SetCollision();
    ColiHitOn();
    m_pCalc = new CUlfrexiaMatrixCalculator;
}

void CItemBoxEnclosure::Init(int kind, CAvpDiamante* set, CIArticle_Mount* carrier, QbObject3D* model) {
    Begin(kind, set, model);
    m_pCarrier = carrier;
    // The carrier's pose must be computed before its mount matrix is read. The carrier is only
    // borrowed, and CITEM00 deletes it.
    m_pCarrier->CalcOnly();
    m_place = m_pMatrix[0] = m_pMatrix[1] = m_pCarrier->GetMountMatrix(0);
    SetCollision();
    ColiHitOn();
    m_pCalc = new CUlfrexiaMatrixCalculator;
}

// Rows with the point flag ignore B, and every row above has it set. Row 1 gives a capsule from
// 2.5 to 2.6 above the place with radius 4.
void CItemBoxEnclosure::SetCollision() {
    const SItemEnclosureRow& r = *m_pRow;
    const KfVectorQXGL a = {r.a[0], r.a[1], r.a[2], 1.0f}, b = {r.b[0], r.b[1], r.b[2], 1.0f};
    PlaceCapsule(&m_place, a, r.point ? nullptr : &b, r.radius);
}

// Called from Draw in state 0 only, so once the box breaks its place stays where it was last
// drawn.
void CItemBoxEnclosure::FollowCarrier() {
    if (m_pCarrier) m_place = m_pMatrix[0] = m_pMatrix[1] = m_pCarrier->GetMountMatrix(0);
}

void CItemBoxEnclosure::StartBreak() {
    const SItemEnclosureRow& r = *m_pRow;
    if (m_pSet && m_ppTrunk) {
        ArticleTrunkDelete(&m_ppTrunk[0]);
        m_ppTrunk[0] = CTrunk::StartOn(m_pSet, r.effect);
        if (m_ppTrunk[0]) m_ppTrunk[0]->StartBranch(r.breakBranch, 1);
        const int item = m_pOwner ? m_pOwner->GetItemNo() : 0;
        if (item > 0) {
            ArticleTrunkDelete(&m_ppTrunk[1]);
            m_ppTrunk[1] = CTrunk::StartOn(m_pSet, r.effect);
            // Items 1 and 2 have their own branch and higher ones share the third: row 1 with item
            // 2 plays 1000 + 2 = 1002. With item 0 or -1 the second slot isn't started.
            const int extra = item == 1 ? 1 : item == 2 ? 2 : 3;
            if (m_ppTrunk[1]) m_ppTrunk[1]->StartBranch(r.breakBranch + extra, 1);
        }
    }
    if (r.breakCue != -1) SoundMgr_SePlay(r.breakCue, 1.0f);
    if (m_kind != kItemBoxBlastKindA && m_kind != kItemBoxBlastKindB) return;
    KfGetMatrixTranslation(&m_blast.center, &m_place);
    m_blast.center.y += kBlastLift;
    m_blast.radius = kItemBoxBlastRadius;
    // The blast counts for the player who hit last, so with no such player there is none. m_blast
    // is a member, so the address in the request outlives this call.
    if ((m_lastPlayer == 0 || m_lastPlayer == 1) && g_pCAttackColliMgr) {
        CAttackRequest req(m_lastPlayer, &m_blast, 1);
        g_pCAttackColliMgr->ReqAttackAfterLoop(&req);
    }
}

// Advances the path by one step, then reads it. Without a calculator it reports the path as over.
int CItemBoxEnclosure::CalcInnerBaseMatrix(KfMatrixQXGL* out) {
    if (!m_pCalc) {
        *out = m_innerBase;
        return 0;
    }
    m_pCalc->Calc(FrameStep());
    return m_pCalc->GetMatrix(out);
}

// The fly-out matrix applies first, then the box's place, so the path is relative to the box.
KfMatrixQXGL CItemBoxEnclosure::GetAppearMatrix() const { return Times(m_place, m_innerBase); }

void CItemBoxEnclosure::Main() {
    if (m_pCarrier) m_pCarrier->CalcOnly();
    switch (m_state) {
    case 0:
        // Redone each call while the box is whole, because a carrier may have moved m_place.
        SetCollision();
        if (m_hitCount >= m_pRow->hits) {
            StartBreak();
            SetState(1);
            // Item 8 has no fly-out: it is scaled by 3 and goes straight on to state 2.
            if (m_pOwner && m_pOwner->GetItemNo() == 8) {
                ScaleAxes(&m_innerBase, kShownScale);
                SetState(2);
            } else if (m_pCalc) {
                // Base and branch are set before Start, which launches the branch at once.
                m_pCalc->m_base = Unit();
                m_pCalc->m_branch = m_pRow->flyBranch;
                m_pCalc->Start(m_pSet, m_pRow->effect);
            }
            ColiHitOff();
        }
        break;
    case 1:
        if (!CalcInnerBaseMatrix(&m_innerBase)) SetState(2);
        break;
    case 2:
        if (m_kind == 0) {
            m_spin += kSpinStep;
            // Rebuilt from unit each call, so neither the scale nor rounding errors pile up.
            m_innerBase = Unit();
            KfRotateMatrixY(&m_innerBase, &m_innerBase, m_spin);
            ScaleAxes(&m_innerBase, kShownScale);
        }
        break;
    default: break;
    }
    // Comes last, so a break effect started above gets its matrix and first step in the same
    // frame.
    CItemBoxParts::Main();
}

// The box model is drawn only in state 0, but the trunks in every state, so the break effect
// outlives the box. The shake applies first, in the box's own space.
void CItemBoxEnclosure::Draw() {
    if (m_state == 0) {
        FollowCarrier();
        if (m_pCarrier || m_kind != 0) {
            const KfMatrixQXGL at = Times(m_place, m_shake);
            DrawOtherObj(&at, m_pModel);
        }
    }
    CItemBoxParts::Draw();
}

// The calculator is this class's own, so it is deleted here before the shared part is cleared.
void CItemBoxEnclosure::Kill() {
    delete m_pCalc;
    m_pCalc = nullptr;
    CItemBoxParts::Kill();
}

// ---- CITEM00 ------------------------------------------------------------------------------------

const CITEM00::SubToEnclosure CITEM00::Item00_ARSUBtoEnclosure[kItemBoxKinds] = {
    {0x100, 0},   {0x200, 1},   {0x300, 2},   {0x400, 3},   {0x500, 4},   {0x600, 5},   {0x700, 6},
    {0x800, 7},   {0x900, 8},   {0xA00, 9},   {0xB00, 10},  {0xC00, 11},  {0xD00, 12},  {0xE00, 13},
    {0xF00, 14},  {0x1000, 15}, {0x1100, 16}, {0x1200, 17}, {0x1300, 18}, {0x1400, 19},
};

// The low byte holds the item number and is masked off: 0x302 becomes 0x300, kind 2. A code not in
// the table gives kind 0.
int CITEM00::KindOf(int code) {
    for (const SubToEnclosure& e : Item00_ARSUBtoEnclosure)
        if (e.code == (code & 0xFFFF00)) return e.kind;
    return 0;
}

namespace {

CAvpDiamante* EffectSet(int n) { return pArticleMgr ? pArticleMgr->m_pDiamante[n] : nullptr; }

}  // namespace

CITEM00::CITEM00(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot)
    : CArticleBase(parent, p, slot), m_code(p->variation), m_place(Unit()), m_pFloat(nullptr), m_pEnclosure(nullptr),
      m_pInner(nullptr), m_kind(KindOf(p->variation)) {
    KfTranslateMatrix(&m_place, &m_place, &m_pos);
    KfRotateMatrixXYZ(&m_place, &m_place, m_rot.x, m_rot.y, m_rot.z);
    m_pEnclosure = new CItemBoxEnclosure(this);
    m_pInner = new CItemBoxInner(this);
    if (m_kind == kItemBoxFloatKind) {
        // The floating kind takes its place from the float object, which therefore has to exist
        // before the enclosure's Init.
        KfVectorQXGL at = m_pos;
        at.y += kFloatLift;
        KfRotationWIN tilt = m_rot;
        // A draw of 0 gives -4 degrees, which is -728 in binary angle.
        tilt.x += DegreesToAngle(int(KfRandomI(8)) - 4);
        tilt.y += DegreesToAngle(int(KfRandomI(8)) - 4);
        m_pFloat = new CFloatObj(at, tilt, m_pos.y - kFloatWaterBelow);
        m_pEnclosure->Init(m_kind, EffectSet(1), m_pFloat, m_pObj);
    } else {
        m_pEnclosure->Init(m_kind, EffectSet(1), &m_place, m_pObj);
    }
    m_pInner->Init(m_code & 0xFF, EffectSet(0));
}

// The enclosure goes before the float object it holds as carrier.
CITEM00::~CITEM00() {
    delete m_pEnclosure;
    delete m_pInner;
    delete m_pFloat;
}

// Pre, Main and Post all stop during a pause, while Draw goes on, so a paused box stays visible.
void CITEM00::Pre() {
    if (Paused()) return;
    m_pEnclosure->Pre();
    m_pInner->Pre();
}

void CITEM00::Main() {
    if (Paused()) return;
    // The enclosure runs first, so its state and appear matrix are this frame's when the inner
    // part runs.
    m_pEnclosure->Main();
    m_pInner->Main();
}

void CITEM00::Post() {
    if (Paused()) return;
    m_pEnclosure->Post();
    m_pInner->Post();
}

void CITEM00::Draw() {
    m_pEnclosure->Draw();
    m_pInner->Draw();
}

// Clears the parts but doesn't delete them; the destructor does that, and their second Kill finds
// nothing left.
void CITEM00::Kill() {
    m_pEnclosure->Kill();
    m_pInner->Kill();
    CArticleBase::Kill();
}

void CITEM00::Message(int type, int value) {
    if (type == 9) m_pInner->SetItem(value);
}

void CITEM00::SetParam(int kind, void* data) {
    m_pEnclosure->SetParam(kind, data);
    m_pInner->SetParam(kind, data);
}

// -1 while there is no inner part, as during construction; StartBreak treats it like an empty box.
int CITEM00::GetItemNo() const { return m_pInner ? m_pInner->m_item : -1; }

KfMatrixQXGL CITEM00::GetEnclosureAppearMatrix() const {
    return m_pEnclosure ? m_pEnclosure->GetAppearMatrix() : m_place;
}

// Without an enclosure it answers 2, the state of a box whose path is over.
int CITEM00::GetEnclosureState() const { return m_pEnclosure ? m_pEnclosure->GetState() : 2; }

namespace {

constexpr int kItemBoxTypeCode = 20;

CArticleBase* MakeItemBox(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot) {
    return new CITEM00(parent, param, slot);
}

// The factory's table is constant-initialised, so it is there before this runs.
const int s_registered = ArticleFactoryRegister(kItemBoxTypeCode, MakeItemBox);

}  // namespace

// A call from elsewhere makes the linker take this object file out of a static library, and with
// it the registration above.
int CITEM00::Registered() { return s_registered; }
