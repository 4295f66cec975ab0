// Breakable stage parts.
#include "game/stage/stage_parts.h"

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "game/bosses/common/boss_services.h"
#include "game/camera/env_mgr.h"
#include "game/camera/light_mgr.h"
#include "game/camera/reflect_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/core/data_mgr.h"
#include "game/core/pause_mgr.h"
#include "game/core/sound_mgr.h"
#include "game/stage/article_mgr.h"
#include "game/stage/bg_colli_mgr.h"
#include "renderer/qb_attribute.h"
#include "renderer/qb_env.h"
#include "renderer/qb_object3d.h"
#include "renderer/qb_texture.h"

namespace {

// ---- CSTAGEPARTS00 by variation -----------------------------------------------------------------

struct SPart00Row {
    int colliBank, colliIndex;  // -1: no set of its own
};
// Only variations 1 to 4 and 19 name a collision set of their own. The rest get -1 for both
// numbers, which MakeCollision takes as nothing to do.
SPart00Row Part00Row(int variation) {
    switch (variation) {
    case 1: return {126, 29};
    case 2: return {126, 30};
    case 3: return {126, 31};
    case 4: return {126, 32};
    case 19: return {160, 16};
    default: return {-1, -1};
    }
}

constexpr int kCueBoulderBreak = 0x8C73F;
constexpr int kCuePanelBreak = 0xA0007;
constexpr int kCueSignBreak = 0x4000C;
constexpr int kCuePoleBreak = 0x4000D;
// Any ambient channel at least this bright counts as day.
constexpr float kDayAmbient = 0.21f;
// The reflection environments' light scene is the characters'.
constexpr int kGameLightScene = 2;

bool IsPaused() { return g_CPauseMgr.IsPause(); }

// The model copy replaced by entry `index` of the bank when the bank reaches that far.
void ReplaceModel(QbObject3D** model, int bank, int index) {
    // Indices start at zero, so a bank of 29 entries has no entry 29. In that case the current
    // model is kept, not lost.
    if (DataMgr_GetDataNum(bank) <= index) return;
    if (*model) (*model)->Destroy();
    *model = DataMgr_DuplicateObject3D(bank, index);
}

// True while the plane is reflecting; env then names the environment to draw into. The mask is not
// passed on, and record may be left null by callers that need only the environment.
bool Reflecting(int plane, int* env, ReflectPlane* record = nullptr) {
    int mask = 0;
    return ReflectMgr_IsReflect(plane, env, &mask, record) != 0;
}

// Texture `texture` of the model shows the render texture of reflection plane `plane`.
void ShowReflection(QbObject3D* model, int texture, int plane) {
    int env = -1;
    if (!model || !Reflecting(plane, &env)) return;
    QbTextureSurface* surface = EnvMgr_GetRenderTex(env);
    if (model->m_texture && surface) model->m_texture->ChangeTextureBySurface(surface, texture);
}

}  // namespace

// The base is constructed first, so position, rotation and model are there for the collision set
// and the reflection textures. The collision numbers must be stored before MakeCollision, which
// reads them from the members.
CSTAGEPARTS00::CSTAGEPARTS00(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot)
    : CArticleBase(parent, p, slot), m_variation(p->variation), m_pTrunk(nullptr), m_broken(0), m_ownsCollision(0),
      m_colliBank(-1), m_colliIndex(-1), m_reflectPlane(-1), m_colliId(0) {
    const SPart00Row row = Part00Row(m_variation);
    m_colliBank = row.colliBank;
    m_colliIndex = row.colliIndex;
    MakeCollision();
    if (m_variation == 6) {
        ShowReflection(m_pObj, 0, 2);
        m_reflectPlane = 2;
    } else if (m_variation == 7 || m_variation == 8) {
        // Two textures of the same model show two planes: texture 0 shows plane 1 and texture 2
        // shows plane 2. Draw later takes the normal of plane 1 alone.
        ShowReflection(m_pObj, 0, 1);
        ShowReflection(m_pObj, 2, 2);
        m_reflectPlane = 1;
        if (pLightMgr) {
            // Environments 0 and 1 take the characters' lights here; the destructor resets the
            // same two for the same variations, so the pairs must stay in step.
            pLightMgr->SetGameLightToEnv(kGameLightScene, 0);
            pLightMgr->SetGameLightToEnv(kGameLightScene, 1);
        }
    }
}

CSTAGEPARTS00::~CSTAGEPARTS00() {
    // Only a set still owned is destroyed. Message 22 and the break of variation 19 clear the
    // flag, which keeps this from destroying a set that was released or is already gone.
    if (m_ownsCollision) CBgColliMgr::DestroyBgCollisionMulti(m_colliId);
    m_ownsCollision = 0;
    // A set kept by message 22 stays in the registry, reporting to nobody.
    CBgColliMgr::ForgetReceiver(this);
    ArticleTrunkDelete(&m_pTrunk);
    if ((m_variation == 7 || m_variation == 8) && pLightMgr) {
        LightMgr_ResetEnvLight(0);
        LightMgr_ResetEnvLight(1);
    }
}

void CSTAGEPARTS00::MakeCollision() {
    // Lets the constructor and message 21 call this for any variation: those without a row stop
    // here and m_ownsCollision stays 0.
    if (m_colliBank < 0 || m_colliIndex < 0) return;
    // A set still owned goes before its successor takes its place.
    if (m_ownsCollision) CBgColliMgr::DestroyBgCollisionMulti(m_colliId);
    // Passing this makes the part the receiver of the set's hit messages, which is why the
    // destructor must call ForgetReceiver even when the set itself lives on.
    m_colliId = CBgColliMgr::CreateBgCollisionMulti(m_colliBank, m_colliIndex, &m_pos, m_rot.y, this);
    // An id of 0 means that no set was made, so there is nothing to own or destroy.
    m_ownsCollision = m_colliId != 0;
}

void CSTAGEPARTS00::ChangePartModel(int index) {
    // The same test as in ReplaceModel, repeated so that m_modelIndex changes only when the model
    // really does.
    if (DataMgr_GetDataNum(m_modelBank) <= index) return;
    ReplaceModel(&m_pObj, m_modelBank, index);
    m_modelIndex = index;
}

void CSTAGEPARTS00::StartBossTrunk(int number) {
    // A part holds one trunk at a time, so any earlier one goes before the pointer is overwritten.
    ArticleTrunkDelete(&m_pTrunk);
    m_pTrunk = CTrunk::StartOn(BossMgr_GetDiamantePtr(0), number);
}

// Message 21 makes the collision set, 22 gives up ownership of it, and 23 breaks the part.
// Variations that break by touch ignore 23.
void CSTAGEPARTS00::Message(int type, int value) {
    switch (type) {
    case 21: MakeCollision(); break;
    case 22: m_ownsCollision = 0; break;
    case 23:
        // Breaking happens once; a repeated message must not restart the effect or swap the model
        // again.
        if (m_broken) return;
        switch (m_variation) {
        case 5:
            m_broken = 1;
            ChangePartModel(29);
            StartBossTrunk(0);
            break;
        case 9:
        case 10:
        case 11:
            // The value names the variation meant, so a message with value 10 breaks variation 10
            // and leaves 9 and 11 whole.
            if (value != m_variation) return;
            m_broken = 1;
            // Broken models lie two entries apart: variation 9 takes 25, 10 takes 27 and 11 takes
            // 29.
            ChangePartModel(25 + 2 * (m_variation - 9));
            break;
        case 19:
            m_broken = 1;
            ChangePartModel(14);
            StartBossTrunk(9);
            // The broken part no longer blocks with its own set. Clearing the flag at once keeps
            // the destructor from destroying the same id again.
            if (m_ownsCollision) {
                CBgColliMgr::DestroyBgCollisionMulti(m_colliId);
                m_ownsCollision = 0;
            }
            break;
        default: break;
        }
        break;
    default: break;
    }
}

void CSTAGEPARTS00::ColliHitMsg(HitMsgParam* param) {
    // Only variations 1 to 4 break by touch, and only from a background touch. Setting m_broken
    // right after makes further contacts harmless; the collision set itself stays in place.
    if (m_broken || m_variation < 1 || m_variation > 4 || !param || param->kind != kHitMsgBgTouch) return;
    m_broken = 1;
    // Variation 1 gives model 21 and trunk 6, variation 4 gives model 27 and trunk 9.
    ChangePartModel(21 + 2 * (m_variation - 1));
    StartBossTrunk(6 + (m_variation - 1));
    SoundMgr_SePlay(kCueBoulderBreak, 1.0f);
}

void CSTAGEPARTS00::Main() {
    if (IsPaused() || !m_pTrunk) return;
    const KfMatrixQXGL m = PlacementMatrix();
    ArticleTrunkExec(&m_pTrunk, &m, true);
}

void CSTAGEPARTS00::Post() {
    if (!IsPaused()) ArticleTrunkPost(m_pTrunk);
}

void CSTAGEPARTS00::Kill() {
    ArticleTrunkDelete(&m_pTrunk);
    CArticleBase::Kill();
}

void CSTAGEPARTS00::Draw() {
    // The zeros matter when there is no light manager: the scene then counts as dark, so variation
    // 7 is hidden and 8 is drawn.
    float r = 0, g = 0, b = 0;
    if (pLightMgr) pLightMgr->GetGlobalAmbient(kGameLightScene, &r, &g, &b);
    const bool bright = r >= kDayAmbient || g >= kDayAmbient || b >= kDayAmbient;
    // Variations 7 and 8 are the day and night versions of one another; exactly one of them passes
    // this test in any light.
    if ((bright && m_variation == 8) || (!bright && m_variation == 7)) return;
    const bool reflective = m_variation >= 6 && m_variation <= 8;
    // Ordinary parts are also drawn into the environment of each active reflection plane.
    // Variations 6 to 8 show those render textures themselves, so they are left out of them and
    // take the plane's normal instead.
    if (!reflective) {
        for (int plane = 0; plane < 3; ++plane) {
            int env = -1;
            if (Reflecting(plane, &env)) DrawCore(m_pObj, kLightSceneBackground, env);
        }
    } else if (QbEnv* e = EnvMgr_SetEnv(kEnvGameScene)) {
        ReflectPlane record;
        int env = -1;
        if (Reflecting(m_reflectPlane, &env, &record)) e->_stackAttribute()->reflect = record.normal;
    }
    DrawCore(m_pObj, kLightSceneBackground, kEnvGameScene);
    if (m_pTrunk) {
        if (m_variation >= 1 && m_variation <= 4) LightMgr_SetLightScene(kLightSceneCharacter);
        ArticleTrunkDraw(m_pTrunk);
    }
}

// ---- CSTAGEPARTS01 ------------------------------------------------------------------------------

namespace {

constexpr float kPart01Radius = 30.0f;
constexpr int kPart01Trunk = 2;

}  // namespace

// The collision base receives the address of m_capsule before that member is constructed. This
// works because only the address is passed here; the body fills in the values.
CSTAGEPARTS01::CSTAGEPARTS01(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot)
    : CArticleBase(parent, p, slot), CCharaCollision(&m_capsule, kBodyArticle), m_center(), m_size(kPart01Radius),
      m_capsule(), m_matrix(), m_variation(p->variation), m_pTrunk(nullptr), m_trunkNumber(kPart01Trunk) {
    KfUnitMatrix(&m_matrix);
    KfTranslateMatrix(&m_matrix, &m_matrix, &m_pos);
    KfRotateMatrixXYZ(&m_matrix, &m_matrix, m_rot.x, m_rot.y, m_rot.z);
    KfGetMatrixTranslation(&m_center, &m_matrix);
    // With a radius of 30 and a length of only 0.1, the capsule is in effect a sphere around the
    // part's position.
    m_capsule.start = m_pos;
    m_capsule.end = {m_pos.x, m_pos.y + 0.1f, m_pos.z, 1.0f};
    m_capsule.radius = kPart01Radius;
}

CSTAGEPARTS01::~CSTAGEPARTS01() { ArticleTrunkDelete(&m_pTrunk); }

void CSTAGEPARTS01::ColliHitMsg(HitMsgParam*) {
    // The kind of hit does not matter. The trunk pointer is the only broken state: while it is
    // set, further hits do nothing and Draw shows the effect in place of the model.
    if (!m_pTrunk) m_pTrunk = CTrunk::StartOn(ArticleEffectSet(), m_trunkNumber);
}

void CSTAGEPARTS01::Main() {
    if (!IsPaused()) ArticleTrunkExec(&m_pTrunk, &m_matrix, false);
}

void CSTAGEPARTS01::Post() {
    if (!IsPaused()) ArticleTrunkPost(m_pTrunk);
}

void CSTAGEPARTS01::Kill() {
    ArticleTrunkDelete(&m_pTrunk);
    CArticleBase::Kill();
}

void CSTAGEPARTS01::Draw() {
    LightMgr_SetLightScene(kLightSceneBackground);
    if (m_pTrunk)
        ArticleTrunkDraw(m_pTrunk);
    else
        DrawCore(m_pObj, kLightSceneBackground, kEnvGameScene);
}

// ---- CSTAGEPARTS02 ------------------------------------------------------------------------------

namespace {

constexpr int kPartsBank = 153;
constexpr eMATBG kGateMaterial = 11;
constexpr int kVariationNoGates = 16;

struct SPartKind {
    int model;
    int trunk;   // -1 none
    int broken;  // -1 none; kind 6 draws one of four
};
// Indexed by kind, in step with m_PartsAttributeTable. Kinds 7 to 10 have neither trunk nor broken
// model, and kinds 3 and 4 share model 5 but start different trunks.
const SPartKind kPartKind[kPartKinds] = {
    {38, 12, -1}, {6, 6, 7},   {8, 7, 9},   {5, 1, -1},  {5, 2, -1},  {20, 10, -1}, {61, 3, 62}, {12, -1, -1},
    {13, -1, -1}, {15, -1, -1}, {16, -1, -1}, {11, 9, -1}, {11, 9, -1}, {11, 9, -1}, {11, 9, -1},
};

// The gate quads of kinds 7 and 9 in part space.
ZvVectorXYZ kGate7[4] = {{0, 26, -12}, {0, 0, -12}, {0, 26, 12}, {0, 0, 12}};
// The same rectangle as kGate7, 26 high and 24 wide, with the Z signs swapped so that its corners
// run the other way round.
ZvVectorXYZ kGate9[4] = {{0, 26, 12}, {0, 0, 12}, {0, 26, -12}, {0, 0, -12}};

// Gives the kind used on the negated-x side. Only 3 and 4 swap both ways; 2, 9, 10, 13 and 14 turn
// into their partners, while the partners stay as they are.
int MirrorKind(int kind) {
    switch (kind) {
    case 2: return 1;
    case 3: return 4;
    case 4: return 3;
    case 9: return 7;
    case 10: return 8;
    case 13: return 11;
    case 14: return 12;
    default: return kind;
    }
}

// The skip-flag bit of a copy in a variation (0 when the variation drops nothing).
int SkipBit(int variation, bool mirrored) {
    // Each variation from 15 to 18 has two bits. Variation 16 mirrored gives 1 << 3, or 8. Outside
    // the range the mask is 0, which matches no skip flag, so every placement is kept.
    if (variation < 15 || variation > 18) return 0;
    return 1 << ((variation - 15) * 2 + (mirrored ? 1 : 0));
}

}  // namespace

// The kind table: strong-only, mirror-keeps-Y and mirror-negates-Z bits with the sort group.
const SPartsAttribute CSTAGEPARTS02_Parts::m_PartsAttributeTable[kPartKinds] = {
    {0, 127}, {3, 127}, {3, 127}, {0, 127}, {0, 127}, {5, 127}, {0, 127}, {3, 127},
    {3, 127}, {3, 127}, {3, 127}, {1, 127}, {1, 127}, {1, 127}, {1, 127},
};

CSTAGEPARTS02_Parts::CSTAGEPARTS02_Parts(CSTAGEPARTS02* owner, int variation, int kind, float x, float y, float z,
                                         int ax, int ay, int az)
    : CCharaCollision(&m_capsule, kBodyBreakable), m_pos(), m_size(kind == 3 || kind == 4 ? 5.5f : 3.0f), m_capsule(),
      m_pModel(nullptr), m_trunkNumber(-1), m_hits(0), m_variation(variation), m_matrix(), m_kind(kind),
      m_pTrunk(nullptr) {
    // The owner's base matrix must be complete before any part is built, since each part copies it
    // and adds its own placement on top.
    owner->GetBaseMatrix(&m_matrix);
    const KfVectorQXGL at = {x, y, z, 1.0f};
    KfTranslateMatrix(&m_matrix, &m_matrix, &at);
    KfRotateMatrixXYZ(&m_matrix, &m_matrix, ax, ay, az);
    KfGetMatrixTranslation(&m_pos, &m_matrix);
    const KfVectorQXGL p = m_pos;
    // Offsets are added along the world axes to the final position; the part's own rotation does
    // not turn them.
    auto off = [&p](float dx, float dy) { return KfVectorQXGL{p.x + dx, p.y + dy, p.z, 1.0f}; };
    const SPartKind& k = kPartKind[kind];
    m_pModel = DataMgr_DuplicateObject3D(kPartsBank, k.model);
    m_trunkNumber = k.trunk;
    switch (kind) {
    case 0:
    case 6: m_capsule = {p, off(0, 0.1f), 3.0f}; break;
    case 1: m_capsule = {off(-4.5f, -2), off(-4.5f, -8), 3.0f}; break;
    case 2: m_capsule = {off(4.5f, -2), off(4.5f, -8), 3.0f}; break;
    case 3:
    case 4: m_capsule = {p, off(0, 0.1f), 5.5f}; break;
    case 5: {
        // The thin capsule leans outward on either side. At x = 40 it runs from 40.7 at the top to
        // 39.3 at the bottom; at x = -40 it runs from -40.7 to -39.3.
        const float s = p.x >= 0 ? 1.0f : -1.0f;
        m_capsule = {off(0.7f * s, 5), off(-0.7f * s, -5), 0.5f};
        break;
    }
    case 11:
    case 12:
    case 13:
    case 14: m_capsule = {off(0, 3), off(0, -3), 3.0f}; break;
    default:  // gates: never hit
        m_capsule = {p, p, 0.0f};
        // Covers kinds 7 to 10. Kinds 7 and 9 block through the quads added in Pre, not through
        // this body.
        m_Disable = 1;
        break;
    }
}

CSTAGEPARTS02_Parts::~CSTAGEPARTS02_Parts() {
    ArticleTrunkDelete(&m_pTrunk);
    if (m_pModel) m_pModel->Destroy();
    m_pModel = nullptr;
}

void CSTAGEPARTS02_Parts::Kill() {
    // The part object and its model live on until the destructor; this only ends its collisions
    // and its effect.
    m_Disable = 1;
    ArticleTrunkDelete(&m_pTrunk);
}

void CSTAGEPARTS02_Parts::ColliHitMsg(HitMsgParam* param) {
    if (!param) return;
    // Capsule contacts and damage with part -1 count as strong; any other message is weak and
    // breaks only kinds without kPartStrongOnly.
    const bool strong = param->kind == kHitMsgCapsule || (param->kind == kHitMsgDamage && param->part == -1);
    ColliHitCore(strong ? 1 : 0);
}

void CSTAGEPARTS02_Parts::ColliHitCore(unsigned strong) {
    // Must come before the count: Draw hides most kinds once m_hits is nonzero, so a hit that is
    // too weak may not be counted.
    if (!strong && (m_PartsAttributeTable[m_kind].bits & kPartStrongOnly)) return;
    ++m_hits;
    const bool first = m_hits == 1;
    // Kind 6 stays enabled and can start its trunk again on a later hit once the pointer is null.
    // Other kinds are disabled here, but message 15 calls this directly, so their cues are also
    // tied to the first hit.
    if (m_trunkNumber >= 0 && !m_pTrunk) {
        if (m_kind == 6) {
            SoundMgr_SePlay(kCuePanelBreak, 1.0f);
        } else {
            m_Disable = 1;
            if (first && m_kind >= 11 && m_kind <= 14) SoundMgr_SePlay(kCueSignBreak, 1.0f);
            if (first && m_kind == 5) SoundMgr_SePlay(kCuePoleBreak, 1.0f);
        }
        m_pTrunk = CTrunk::StartOn(ArticleEffectSet(), m_trunkNumber);
    }
    if (!first) return;
    int broken = kPartKind[m_kind].broken;
    if (broken < 0) return;
    // Picks one of the models 62 to 65.
    if (m_kind == 6) broken += int(KfRandomI(4));
    ReplaceModel(&m_pModel, kPartsBank, broken);
}

CSTAGEPARTS02::CSTAGEPARTS02(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot)
    : CArticleBase(parent, p, slot), m_ppParts(nullptr), m_baseMatrix(), m_variation(p->variation), m_partsNum(0) {
    KfUnitMatrix(&m_baseMatrix);
    KfTranslateMatrix(&m_baseMatrix, &m_baseMatrix, &m_pos);
    KfRotateMatrixXYZ(&m_baseMatrix, &m_baseMatrix, m_rot.x, m_rot.y, m_rot.z);
    const int first = SkipBit(m_variation, false), mirrored = SkipBit(m_variation, true);
    int count = 0;
    // Must apply the same skip tests as the two loops below, since the array is never resized. A
    // placement adds 0, 1 or 2; with nothing skipped, 73 placements give 146 parts.
    for (const SPartsPosition& e : PositionData) count += !(e.skip & first) + !(e.skip & mirrored);
    m_ppParts = new CSTAGEPARTS02_Parts*[size_t(count)];
    for (const SPartsPosition& e : PositionData)
        if (!(e.skip & first))
            m_ppParts[m_partsNum++] = new CSTAGEPARTS02_Parts(this, m_variation, e.kind, e.x, e.y, e.z, e.ax, e.ay, e.az);
    for (const SPartsPosition& e : PositionData) {
        if (e.skip & mirrored) continue;
        const int kind = MirrorKind(e.kind);
        // The bits are those of the mirrored kind, not of the placement's own. A kind 5 part has
        // bits 5, so its Y angle gains 0x8000 and its Z angle changes sign.
        const int bits = CSTAGEPARTS02_Parts::m_PartsAttributeTable[kind].bits;
        const int ay = bits & kPartMirrorKeepsY ? e.ay : e.ay + 0x8000;
        const int az = bits & kPartMirrorNegatesZ ? -e.az : e.az;
        m_ppParts[m_partsNum++] = new CSTAGEPARTS02_Parts(this, m_variation, kind, -e.x, e.y, e.z, e.ax, ay, az);
    }
}

CSTAGEPARTS02::~CSTAGEPARTS02() {
    for (int i = 0; i < m_partsNum; ++i) delete m_ppParts[i];
    delete[] m_ppParts;
    m_ppParts = nullptr;
    m_partsNum = 0;
}

void CSTAGEPARTS02::Pre() {
    // Variation 16 adds no quads, so its gates do not block. Kinds 8 and 10 have no quad in any
    // variation.
    if (IsPaused() || m_variation == kVariationNoGates) return;
    for (int i = 0; i < m_partsNum; ++i) {
        CSTAGEPARTS02_Parts* part = m_ppParts[i];
        if (part->m_kind == 7) CBgColliMgr::QuadCollisionAdd(&part->m_matrix, kGate7, kGateMaterial, nullptr);
        if (part->m_kind == 9) CBgColliMgr::QuadCollisionAdd(&part->m_matrix, kGate9, kGateMaterial, nullptr);
    }
}

void CSTAGEPARTS02::Main() {
    if (IsPaused()) return;
    for (int i = 0; i < m_partsNum; ++i) ArticleTrunkExec(&m_ppParts[i]->m_pTrunk, &m_ppParts[i]->m_matrix, true);
}

void CSTAGEPARTS02::Post() {
    if (IsPaused()) return;
    for (int i = 0; i < m_partsNum; ++i) ArticleTrunkPost(m_ppParts[i]->m_pTrunk);
}

void CSTAGEPARTS02::Kill() {
    // The parts are stopped while the array still exists; they are freed only in the destructor.
    for (int i = 0; i < m_partsNum; ++i) m_ppParts[i]->Kill();
    CArticleBase::Kill();
}

void CSTAGEPARTS02::Message(int type, int) {
    if (type == 15) {
        // Every part but the gates takes a strong hit, which passes the strong-only test. Parts
        // already hit are called again, and m_hits keeps them from swapping models twice.
        for (int i = 0; i < m_partsNum; ++i)
            if (m_ppParts[i]->m_kind < 7 || m_ppParts[i]->m_kind > 10) m_ppParts[i]->ColliHitCore(1);
    } else if (type == 18) {
        for (int i = 0; i < m_partsNum; ++i) {
            KfMatrixQXGL& m = m_ppParts[i]->m_matrix;
            // Elements 12 to 14 are the translation. With the base at (100, 0, 50), a part at
            // (130, 10, 50) moves to (30, 10, 0) and keeps its rotation. Drawing, trunks and gate
            // quads follow this matrix; the hit capsules were set at construction and do not.
            m[12] -= m_baseMatrix[12];
            m[13] -= m_baseMatrix[13];
            m[14] -= m_baseMatrix[14];
        }
    }
}

void CSTAGEPARTS02::Draw() {
    QbEnv* e = IsReady() ? EnvMgr_GetEnvPtr(kEnvGameScene) : nullptr;
    if (!e) return;
    // Saved because each part writes its own group below; the last line puts it back for whatever
    // is drawn next.
    const uint16_t group = e->GetAttribute()->sortGroup;
    for (int i = 0; i < m_partsNum; ++i) {
        CSTAGEPARTS02_Parts* part = m_ppParts[i];
        e->_stackAttribute()->sortGroup = uint16_t(CSTAGEPARTS02_Parts::m_PartsAttributeTable[part->m_kind].sortGroup);
        LightMgr_SetLightScene(kLightSceneBackground);
        EnvMgr_SetEnv(kEnvGameScene);
        if (part->m_pTrunk) ArticleTrunkDraw(part->m_pTrunk);
        // These are the kinds with a broken model in kPartKind, so they stay visible after a hit.
        // Any other kind vanishes on its first counted hit, leaving only its trunk.
        const bool keepsBroken = part->m_kind == 1 || part->m_kind == 2 || part->m_kind == 6;
        if (!part->m_pModel || (part->m_hits && !keepsBroken)) continue;
        e->SetCurrentMatrix(&part->m_matrix);
        part->m_pModel->Draw();
    }
    e->_stackAttribute()->sortGroup = group;
}
