// The item inside an item box: hidden until the box breaks, shown on the box's fly-out path,
// collected by shooting it; the life and sub-weapon items fly an icon to the player first, and
// the bell, the frog, the magician and the bus move while they wait.
#include "game/combat/item_box.h"

#include <algorithm>

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/camera/env_mgr.h"
#include "game/camera/light_mgr.h"
#include "game/camera/shadow_mgr.h"
#include "game/combat/player_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/core/sound_mgr.h"
#include "renderer/qb_attribute.h"
#include "renderer/qb_draw.h"
#include "renderer/qb_env.h"
#include "renderer/qb_object3d.h"

namespace {

// Main takes the item from hidden through appearing to waiting. ItemGet then sends the life and
// sub-weapon items through flying, which ItemGotten ends in done, and sends the others straight to
// done.
enum { kHidden = 0, kAppearing = 3, kWaiting = 4, kFlying = 5, kDone = 6 };
// These numbers index both Item00Table_Inner and kItemValue, so a change of numbering has to
// reorder the two tables with it.
enum { kItemNone = 0, kItemLife = 1, kItemSubWeapon = 2, kItemBell = 7, kItemFrog = 8, kItemMagician = 9, kItemBus = 10 };

constexpr int kPlayerMsgItem = 1, kPlayerMsgLife = 2, kPlayerMsgSubWeapon = 4;
// The value of player message 1 by item number (-1: the item sends none when collected).
constexpr int kItemValue[kItemNumbers] = {-1, -1, -1, 0, 1, 2, 3, 4, 5, 6, 7};
// The same value as kItemValue[7]. Bell sends it with the rings themselves, which is why ItemGet
// leaves the bell out of its own message.
constexpr int kBellValue = 4;
constexpr int kBellRings = 20;
// Bell sets this on a ring and takes one off in each later call until it drops below zero: 4, 3,
// 2, 1, 0, -1. The next ring can therefore count on the sixth call after the last.
constexpr int kBellCooldown = 5;
constexpr int kAppearFrames = 20;
constexpr int kItemBank = 60;
constexpr int kBellMotion = 52, kFrogMotion = 53;
constexpr int kCueBell = 75665, kCueFrog = 75662, kCueMagician = 75663, kCueBusHit = 75547, kCueBus = 75664;
constexpr int kFrogCueEvery = 50, kMagicianCueEvery = 70, kBusCueEvery = 60;
// Magician tests the counter before lowering it, so 6 runs through 6, 5, 4, 3, 2, 1, 0 and a
// position is recorded on every seventh call.
constexpr int kHistoryEvery = 6;
constexpr int kHopFrames = 15, kRestFrames = 10;
constexpr float kHopX = 2.5f, kHopY = 3.75f;
constexpr float kBusSpeed = 0.1f, kBusJump = 1.0f, kBusGravity = 0.3f, kBusScale = 3.0f;
constexpr float kAfterImageAlpha = 0.5f, kAfterImageFade = 0.0625f;
// Branches of the common effect: the icon for player 0 and 1, the pick-up for player 0 and 1.
constexpr int kBranchIcon[2] = {10, 20}, kBranchPickUp[2] = {11, 21};
// The icon's flight: by item (life, sub-weapon) and player.
constexpr int kBranchFlight[2][2] = {{8001, 8101}, {8000, 8100}};

float FrameStep() { return FrameRateMgr_GetDiffByVcntf(); }

KfMatrixQXGL Unit() {
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    return m;
}

// The arguments are swapped for KfMulMatrix4x3: b is the local matrix and a the space it is placed
// in, so Times(m_base, node) gives the node at the item's place.
KfMatrixQXGL Times(const KfMatrixQXGL& a, const KfMatrixQXGL& b) {
    KfMatrixQXGL out;
    KfMulMatrix4x3(&out, &b, &a);
    return out;
}

KfVectorQXGL Translation(const KfMatrixQXGL& m) {
    KfVectorQXGL v;
    KfGetMatrixTranslation(&v, &m);
    return v;
}

void PutRotation(KfMatrixQXGL* m, const KfMatrixQXGL& rotation) { KfCopyMatrixRotation(m, &rotation); }

// A counter of 0 also matches, so a cue timed this way can sound on count 0 as well as on 50, 100
// and so on.
bool Every(int counter, int n) { return counter % n == 0; }

// Checks both ends, so a negative number also becomes the empty item and the table lookups stay in
// bounds.
int ItemInRange(int n) { return n >= 0 && n < kItemNumbers ? n : kItemNone; }

}  // namespace

// By item: model (bank, entry), two unread words, hits to collect.
const SItemInnerRow CItemBoxInner::Item00Table_Inner[kItemNumbers] = {
    {-1, -1, 4.0f, 1, 0},   {60, 19, 4.0f, 1, 1}, {60, 17, 4.0f, 1, 1}, {60, 13, 4.0f, 2, 1},
    {60, 15, 4.0f, 2, 1},   {60, 14, 4.0f, 2, 1}, {60, 18, 4.0f, 2, 1}, {60, 10, 4.0f, 3, 20},
    {60, 16, 4.0f, 3, 1},   {60, 21, 4.0f, 3, 1}, {60, 11, 4.0f, 3, 20},
};

// Until Init runs, m_item is -1 and m_pRow and m_pCalc are null. The states after hidden use them
// unchecked, so Init has to come before Main can leave the hidden state.
CItemBoxInner::CItemBoxInner(CITEM00* owner)
    : CItemBoxParts(owner), m_item(-1), m_pRow(nullptr), m_pModel(nullptr), m_pSet(nullptr), m_base(Unit()),
      m_pCalc(nullptr), m_receiver(-1), m_magicPos{0, 0, 0, 1}, m_historyStep(0), m_stepCount(0), m_vertical(0),
      m_horizontal(0), m_paused(0), m_timer(0), m_history(), m_move{0, 0, 0, 1}, m_ringFrame(0), m_pRingMotion(nullptr),
      m_rings{0, 0}, m_cooldown(-1), m_bellRotation(Unit()), m_frogRotation(Unit()), m_pFrogMotion(nullptr), m_frogFrame(0), m_frogMatrix(Unit()),
      m_busPos{0, 0, 0, 1}, m_busVelocity{0, 0, 0, 1}, m_busTarget{0, 0, 0, 1}, m_busRotation(Unit()), m_ground(0),
      m_busParam(), m_initialised(0), m_firstDraw(1) {
    for (KfVectorQXGL& h : m_history) h = {0, 0, 0, 1};
}

// Kill frees the calculator but leaves the model copy, which is owned here and so destroyed here.
CItemBoxInner::~CItemBoxInner() {
    CItemBoxInner::Kill();
    if (m_pModel) m_pModel->Destroy();
    m_pModel = nullptr;
}

// Reads m_pRow, so the row must be chosen first. A row with -1 leaves m_pModel null, which is why
// the users of the model test it.
void CItemBoxInner::CopyModel() {
    if (m_pModel) m_pModel->Destroy();
    m_pModel = nullptr;
    if (m_pRow->bank == -1 || m_pRow->entry == -1) return;
    m_pModel = DataMgr_DuplicateObject3D(m_pRow->bank, m_pRow->entry);
    if (m_pModel) m_pModel->m_duplicate = m_pModel->m_duplicateSource = 0;
}

void CItemBoxInner::Init(int item, CAvpDiamante* set) {
    Init(1);
    // A box code's low byte reaches 255: items beyond the table are the empty item.
    m_item = ItemInRange(item);
    m_pRow = &Item00Table_Inner[m_item];
    m_pSet = set;
    CopyModel();
    m_base = Unit();
    // Deleting the old calculator first lets Init be called again on the same object without
    // losing it.
    delete m_pCalc;
    m_pCalc = new CUlfrexiaMatrixCalculator;
}

// Changes only the item, its row and its model; the state, the matrices and the calculator carry
// on as they were.
void CItemBoxInner::SetItem(int n) {
    m_item = ItemInRange(n);
    m_pRow = &Item00Table_Inner[m_item];
    CopyModel();
}

// The data must hold five floats. Bus reads them only in its first waiting call, so they have to
// arrive before then to have an effect.
void CItemBoxInner::SetParam(int kind, void* data) {
    if (kind != kItemParamBus || !data) return;
    const float* w = static_cast<const float*>(data);
    std::copy(w, w + 5, m_busParam);
}

// The icon's flight starts from a position already taken through the camera matrices, so trunk 0
// of the two flying items belongs in the sprite environment and not in the scene.
int CItemBoxInner::TrunkEnv(int i) const { return i == 0 && FliesToPlayer() ? kEnvSprite : kEnvGameScene; }

void CItemBoxInner::SendPlayer(int player, int message, int value, int extra) {
    if (pPlayerMgr) pPlayerMgr->SendMessage(player, message, value, extra);
}

// Each capsule is given in the item's own space. With a null b it is a point lifted by 0.1: the
// bell's runs from y -0.7 to -0.6 with radius 2.5. The frog's goes through m_frogMatrix, because
// its animation carries the body away from m_base.
void CItemBoxInner::SetCollision(int item) {
    switch (item) {
    case kItemBell: PlaceCapsule(&m_base, {0, -0.7f, 0, 1}, nullptr, 2.5f); break;
    case kItemFrog: PlaceCapsule(&m_frogMatrix, {0, 0.3f, 0, 1}, nullptr, 2.5f); break;
    case kItemMagician: {
        const KfVectorQXGL b = {0, -1.5f, 0, 1};
        PlaceCapsule(&m_base, {0, 1.5f, 0, 1}, &b, 1.0f);
        break;
    }
    case kItemBus: {
        const KfVectorQXGL b = {0, 0.75f, -0.7f, 1};
        PlaceCapsule(&m_base, {0, 0.75f, 0.7f, 1}, &b, 1.7f);
        break;
    }
    default: PlaceCapsule(&m_base, {0, 0, 0, 1}, nullptr, 2.5f); break;
    }
}

void CItemBoxInner::ItemGet() {
    const int player = m_lastPlayer;
    // Kept apart from m_lastPlayer so that ItemGotten, some frames later, rewards the player who
    // made the collecting hit.
    m_receiver = player;
    // Sent before the test for effects, so an item with a value still counts when there is nothing
    // to play. Life and sub-weapon have -1 here and send their own messages from ItemGotten.
    if (kItemValue[m_item] >= 0 && m_item != kItemBell) SendPlayer(player, kPlayerMsgItem, kItemValue[m_item], 0);
    if (!m_pSet || !m_ppTrunk) {
        SetState(kDone);
        return;
    }
    // Once collected, the item must take no more hits while its effect plays.
    ColiHitOff();
    ArticleTrunkDelete(&m_ppTrunk[0]);
    m_ppTrunk[0] = CTrunk::StartOn(m_pSet, 0);
    // A player number other than 1 uses the branches of player 0.
    const int side = player == 1 ? 1 : 0;
    if (FliesToPlayer()) {
        if (m_ppTrunk[0]) m_ppTrunk[0]->StartBranch(kBranchIcon[side], 1);
        SetState(kFlying);
        KfMatrixQXGL baseCamera, camera;
        GetBaseCameraMatrix(&baseCamera);
        GetCameraMatrix(&camera);
        // The item's matrix goes through the camera and then the base camera, and only the
        // resulting position is kept. The flight thus starts where the item is seen but does not
        // inherit its rotation.
        const KfVectorQXGL at = Translation(Times(baseCamera, Times(camera, m_base)));
        m_pCalc->m_base = Unit();
        KfSetMatrixTranslation(&m_pCalc->m_base, &at);
        // Items 1 and 2 map to rows 0 and 1: the sub-weapon item collected by player 1 takes 8100.
        // The branch has to be set before Start, which starts the branch it finds there.
        m_pCalc->m_branch = kBranchFlight[m_item - 1][side];
        m_pCalc->Start(m_pSet, 0);
        return;
    }
    m_pMatrix[0] = m_item == kItemFrog ? m_frogMatrix : m_base;
    if (m_ppTrunk[0]) m_ppTrunk[0]->StartBranch(kBranchPickUp[side], 1);
    SetState(kDone);
}

// Runs when the flight has ended. The pick-up starts on the same trunk that carried the icon, and
// m_pMatrix[0] still holds the last flight matrix, so it plays where the icon arrived.
void CItemBoxInner::ItemGotten() {
    const int side = m_receiver == 1 ? 1 : 0;
    if (m_ppTrunk && m_ppTrunk[0]) {
        m_ppTrunk[0]->FinishBranch(kBranchIcon[side], 0);
        m_ppTrunk[0]->StartBranch(kBranchPickUp[side], 1);
    }
    if (m_item == kItemLife) SendPlayer(m_receiver, kPlayerMsgLife, 0, 0);
    if (m_item == kItemSubWeapon) SendPlayer(m_receiver, kPlayerMsgSubWeapon, 0, 0);
    SetState(kDone);
}

void CItemBoxInner::Bell(int first) {
    if (first) {
        m_ringFrame = 0;
        m_pRingMotion = nullptr;
        m_rings[0] = m_rings[1] = 0;
        m_bellRotation = m_base;
    }
    // Main overwrites m_base from the enclosure in each waiting frame, so the rotation saved on
    // the first call is put back to keep the bell from turning with the box.
    PutRotation(&m_base, m_bellRotation);
    if (m_noCount && --m_cooldown < 0) m_noCount = 0;
    if (m_hit && !m_noCount) {
        SoundMgr_SePlay(kCueBell, 1.0f);
        if (!m_pRingMotion) {
            m_pRingMotion = ArticleMotionOf(kItemBank, kBellMotion);
            if (m_pModel) m_pModel->SetMotion(m_pRingMotion);
        }
        // Only a motion that has reached its last frame starts over; a ring that comes earlier
        // lets the running swing continue. With 30 frames the frame number stops at 29.
        if (m_pRingMotion && m_pModel && m_ringFrame >= m_pModel->GetFrameMotionMax() - 1.0f) m_ringFrame = 0;
        const int who = m_lastPlayer == 0 ? 0 : 1;
        ++m_rings[who];
        // The limit is on both players' rings together, while the message carries the shooter's
        // own count. After 12 and 7 rings, one more by the first player sends 13 and makes 20,
        // which Main then takes as collected.
        if (m_rings[0] + m_rings[1] <= kBellRings) SendPlayer(who, kPlayerMsgItem, kBellValue, m_rings[who]);
        m_noCount = 1;
        m_cooldown = kBellCooldown;
    }
    if (m_pRingMotion && m_pModel) {
        m_ringFrame = std::min(m_ringFrame + FrameStep(), m_pModel->GetFrameMotionMax() - 1.0f);
        m_pModel->SetFrameMotion(m_ringFrame);
    }
}

void CItemBoxInner::Frog(int first) {
    if (first) {
        m_frogRotation = m_base;
        m_pFrogMotion = ArticleMotionOf(kItemBank, kFrogMotion);
        m_frogFrame = 0;
        if (m_pModel) {
            m_pModel->SetMotion(m_pFrogMotion);
            m_pModel->SetFrameMotion(m_frogFrame);
        }
        m_frogMatrix = m_base;
    }
    PutRotation(&m_base, m_frogRotation);
    if (m_pModel && m_pFrogMotion) {
        m_frogFrame += FrameStep();
        if (m_frogFrame >= m_pModel->GetFrameMotionMax() - 1.0f) m_frogFrame = 0;
        m_pModel->SetFrameMotion(m_frogFrame);
    }
    KfMatrixQXGL node = Unit();
    if (m_pModel) m_pModel->GetNodeMatrix(&node, 0);
    // Node 0 of the animated model, placed in m_base. SetCollision runs after this in the same
    // frame and so follows the frog's body; without a model the result is m_base itself.
    m_frogMatrix = Times(m_base, node);
    if (Every(m_frameCounter, kFrogCueEvery)) SoundMgr_SePlay(kCueFrog, 1.0f);
}

void CItemBoxInner::Magician(int first) {
    if (first) {
        m_magicPos = Translation(m_base);
        for (KfVectorQXGL& h : m_history) h = m_magicPos;
        m_historyStep = kHistoryEvery;
        m_stepCount = 0;
        m_vertical = 0;
        m_horizontal = int(KfRandomI(2));
        m_move = {0, 0, 0, 1};
        // Paused with an empty timer, the first call only arms a hop. As m_move is still zero, the
        // magician stands through those 15 calls before the first real hop is chosen.
        m_paused = 1;
        m_timer = 0;
    }
    KfSetMatrixTranslation(&m_base, &m_magicPos);
    if (m_historyStep-- < 1) {
        // Index 0 is the oldest position and index 7 the newest. Copying towards the front is
        // valid for these overlapping ranges.
        std::copy(m_history + 1, m_history + 8, m_history);
        m_history[7] = m_magicPos;
        m_historyStep = kHistoryEvery;
    }
    if (m_paused) {
        if (m_timer < 1) {
            m_paused = 0;
            m_timer = kHopFrames;
        } else {
            --m_timer;
        }
    } else if (m_timer-- >= 1) {
        m_magicPos += m_move;
    } else {
        // The hop is split over 15 calls, 2.5 / 15 sideways and 0.25 up or down in each, and
        // turned from the item's axes into the world's.
        const KfVectorQXGL hop = {(m_horizontal == 1 ? -kHopX : kHopX) / kHopFrames,
                                  (m_vertical == 1 ? -kHopY : kHopY) / kHopFrames, 0, 1};
        KfCalcVector(&m_move, &m_base, &hop);
        // Hops come in pairs with the same vertical direction and opposite sides, so sideways
        // travel cancels within a pair. Two pairs, one up by 7.5 and one down, bring him back to
        // his start while the item's axes keep their direction.
        if (m_stepCount & 1) {
            m_stepCount = 0;
            m_vertical ^= 1;
            m_horizontal = int(KfRandomI(2));
        } else {
            m_horizontal ^= 1;
            ++m_stepCount;
        }
        m_paused = 1;
        m_timer = kRestFrames;
    }
    if (Every(m_frameCounter, kMagicianCueEvery)) SoundMgr_SePlay(kCueMagician, 1.0f);
}

void CItemBoxInner::Bus(int first) {
    if (first) {
        m_ground = m_pOwner ? Translation(*m_pOwner->GetPlaceBaseMatrix()).y : 0.0f;
        m_busPos = Translation(m_base);
        m_busTarget = {m_busParam[0], m_busParam[1], m_busParam[2], 1};
        KfVectorQXGL v = m_busTarget - m_busPos;
        // A travel time of zero would divide by zero, so 0.1 takes its place. Normalising below
        // removes the length anyway, and the target decides only the heading.
        v *= m_busParam[3] != 0.0f ? 1.0f / m_busParam[3] : 0.1f;
        m_busRotation = Unit();
        KfRotateMatrixY(&m_busRotation, &m_busRotation, KfArcTan2(v.x, v.z));
        // The scale is built into the rotation matrix, so PutRotation brings the size back along
        // with the heading in every frame.
        for (int i = 0; i < 12; ++i) m_busRotation.m[i] *= kBusScale;
        KfNormalizeVector(&v, &v);
        m_busVelocity = v * kBusSpeed;
        m_busVelocity.y = kBusJump;
    }
    if (m_hit) SoundMgr_SePlay(kCueBusHit, 1.0f);
    PutRotation(&m_base, m_busRotation);
    m_busVelocity.y -= kBusGravity;
    m_busPos += m_busVelocity;
    // Only the position is held at the ground; the downward speed keeps growing, so the bus stays
    // down after its opening jump. That jump adds 0.7, 0.4 and 0.1, peaking 1.2 above the start on
    // the third call.
    m_busPos.y = std::max(m_ground, m_busPos.y);
    KfSetMatrixTranslation(&m_base, &m_busPos);
    if (Every(m_frameCounter, kBusCueEvery)) SoundMgr_SePlay(kCueBus, 1.0f);
}

void CItemBoxInner::Main() {
    switch (m_state) {
    case kHidden:
        if (m_pOwner && m_pOwner->GetEnclosureState() != 0 && m_item != kItemNone) SetState(kAppearing);
        m_frogMatrix = m_base;
        break;
    case kAppearing:
        m_base = m_pOwner->GetEnclosureAppearMatrix();
        // Kind 0 skips the wait; the other kinds take hits only after more than 20 counts in this
        // state.
        if (m_stateTimer > kAppearFrames || m_pOwner->m_kind == 0) {
            // The capsule is placed and the hit count cleared before hits are switched on, so the
            // item begins waiting at its real position with nothing counted.
            SetCollision(m_item);
            SetState(kWaiting);
            m_hitCount = 0;
            ColiHitOn();
        }
        break;
    case kWaiting: {
        // The box's path is the starting point in each frame; the four special items then replace
        // its rotation, its position or both from their own fields.
        m_base = m_pOwner->GetEnclosureAppearMatrix();
        const int first = m_initialised ? 0 : 1;
        switch (m_item) {
        case kItemBell: Bell(first); break;
        case kItemFrog: Frog(first); break;
        case kItemMagician: Magician(first); break;
        case kItemBus: Bus(first); break;
        default: break;
        }
        m_initialised = 1;
        SetCollision(m_item);
        // The bell is judged by its rings, because hits during its cooling time must not count.
        // The rest use the table row: 20 hits for the bus, one for the others.
        const bool got = m_item == kItemBell ? m_rings[0] + m_rings[1] >= kBellRings : m_hitCount >= m_pRow->hits;
        if (got) ItemGet();
        break;
    }
    case kFlying: {
        m_pCalc->Calc(FrameStep());
        const int playing = m_pCalc->GetMatrix(&m_pMatrix[0]);
        if (!playing) ItemGotten();
        break;
    }
    default: break;
    }
    CItemBoxParts::Main();
}

void CItemBoxInner::Draw() {
    QbEnv* e = EnvMgr_SetEnv(BoxEnv());
    if (!e) return;
    const bool topmost = m_state == kFlying;
    if (topmost) {
        QbAttribute* a = e->_stackAttribute();
        // The third entry is cleared only while the icon flies and is set back to 1 at the end, so
        // that later drawing in this environment is not affected.
        a->depthTest[0] = a->depthTest[1] = 1;
        a->depthTest[2] = 0;
    }
    const KfMatrixQXGL at = Times(m_base, m_shake);
    e->SetCurrentMatrix(&at);
    LightMgr_SetLightScene(kLightSceneEffect);
    ShadowMgr_SetShadowCast(e);
    if ((m_state == kAppearing || m_state == kWaiting) && m_pModel) {
        m_pModel->Draw();
        if (m_item == kItemMagician && m_initialised) {
            for (int i = 0; i < 8; ++i) {
                KfMatrixQXGL ghost = m_base;
                KfSetMatrixTranslation(&ghost, &m_history[i]);
                QbEnv* g = EnvMgr_SetEnv(kEnvGameScene);
                if (!g) break;
                g->SetCurrentMatrix(&ghost);
                QbAttribute* a = g->_stackAttribute();
                a->_setControl(~0u, kQbAttrAlpha);
                // Alpha runs from 0.5 at i = 0 down to 0.0625 at i = 7, so all eight images stay
                // visible.
                a->color[3] = kAfterImageAlpha - float(i) * kAfterImageFade;
                LightMgr_SetLightScene(kLightSceneBackground);
                m_pModel->Draw();
                a = g->_stackAttribute();
                a->_setControl(~kQbAttrAlpha, 0);
                a->color[3] = 1.0f;
            }
        }
    }
    for (int i = 0; m_ppTrunk && i < m_trunkNum; ++i) {
        if (!m_ppTrunk[i]) continue;
        if (i == 0 && FliesToPlayer() && m_firstDraw) {
            // The icon shows from its second frame, once its flight has placed it.
            m_firstDraw = 0;
            continue;
        }
        DrawTrunk(i);
    }
    if (topmost) {
        // The images and trunks may have selected another environment meanwhile, so the box's own
        // is selected again before its attribute is restored.
        if (QbEnv* back = EnvMgr_SetEnv(BoxEnv())) {
            QbAttribute* a = back->_stackAttribute();
            a->depthTest[0] = a->depthTest[1] = a->depthTest[2] = 1;
        }
    }
}

// The pointer is cleared because the destructor calls Kill again. The flying state and ItemGet use
// the calculator unchecked, so Main must not reach them after this.
void CItemBoxInner::Kill() {
    delete m_pCalc;
    m_pCalc = nullptr;
    CItemBoxParts::Kill();
}
