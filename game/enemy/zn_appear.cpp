// The ZN appearance states: through acrylic panels, out of prison cells, lying or leaning until
// the player comes, behind shutters, dropping from the ceiling, over fences and out of ducts, and
// rising from the ground. Meanwhile a shot cannot take the last hit point (only a blast kills),
// the zombie pushes its neighbours aside, and the collision flags are off where the pose leaves
// the floor or passes through a wall.
#include "game/enemy/zako_zn.h"

#include "game/core/frame_rate.h"
#include "game/core/game_math.h"

namespace {

constexpr int kBankPanel = 196;
// State flags 1 and 2: started and hold-set, or fall-started and landed.
constexpr int kStarted = 0, kHoldSet = 1;
constexpr int kFallStarted = 0, kLanded = 1;
constexpr int kHajikiHeavy = 8, kHajikiPush = 2;
constexpr float kPanelBlendShare = 0.25f;
constexpr float kWalkOffFrame = 48.0f;
constexpr float kIdleCameraDistance = 84.0f;
constexpr float kPhaseRange = 0.99f;
constexpr float kFallSpeed = 0.75f;
constexpr int kCeilingTurnSpeed = 288;

struct SPanelRow {
    int state, waitMotion, waitBank, breakMotion;
};
const SPanelRow kPanels[] = {
    {ZNALL_APPEAR_ACRYL_L_01, 229, kHumanSharedBank, 19},  {ZNALL_APPEAR_ACRYL_L_02, 228, kHumanSharedBank, 20},
    {ZNALL_APPEAR_ACRYL_L_03, 223, kHumanSharedBank, 21},  {ZNALL_APPEAR_ACRYL_L_04, 230, kHumanSharedBank, 22},
    {ZNALL_APPEAR_ACRYL_AR_02, 225, kHumanSharedBank, 24}, {ZNALL_APPEAR_ACRYL_CR_03, 38, kBankPanel, 25},
    {ZNALL_APPEAR_ACRYL_CR_04, 38, kBankPanel, 26},   {ZNALL_APPEAR_ACRYL_DR_03, 229, kHumanSharedBank, 25},
    {ZNALL_APPEAR_ACRYL_DR_04, 229, kHumanSharedBank, 26}, {ZNALL_APPEAR_ACRYL_FR_02, 223, kHumanSharedBank, 24},
    {ZNALL_APPEAR_ACRYL_GR_01, 225, kHumanSharedBank, 23},
};

const SPanelRow& PanelOf(int state) {
    for (const SPanelRow& r : kPanels)
        if (r.state == state) return r;
    return kPanels[0];
}

// Family B's break-throughs, states 24 to 26.
const int kBreakMotion[3] = {23, 24, 25};
constexpr int kMotionHeldBreak = 26, kMotionWalkOff = 19;
// The prisons' waiting and escape motions are 41 + 2k and 42 + 2k for state 29 + k.
constexpr int kPrisonFirstMotion = 41;
// The idle poses are 236 + k for state 47 + k; the shutters play motion state + 5.
constexpr int kIdleFirstMotion = 236;
constexpr int kShutterMotionOffset = 5;
// The ceiling: hanging motions 201 + k for state 66 + k, then the fall by hit variant.
constexpr int kHangFirstMotion = 201;
struct SFallRow {
    int climb, fall;
    float landingOffset;
    int landing;
    float landingRatio;
};
const SFallRow kCeilingFalls[3] = {
    {-1, 162, 13.764f, 163, 1.0f / 184}, {-1, 165, 6.823f, 166, 1.0f / 206}, {-1, 168, 8.477f, 169, 1.0f / 165}};
// Fences 71 to 73 and ducts 74 to 76; the fence landings all start at 1/184.
const SFallRow kFences[6] = {
    {161, 162, 13.764f, 163, 1.0f / 184}, {164, 165, 6.823f, 166, 1.0f / 184}, {167, 168, 8.477f, 169, 1.0f / 184},
    {170, 171, 5.339f, 172, 1.0f / 227},  {173, 174, 2.06f, 175, 1.0f / 213},  {176, 177, 0.737f, 178, 1.0f / 251},
};
constexpr int kRiseFirstMotion = 30;

// The row of a state among `count` consecutive states from `first`, the first row out of range.
template <class T, int N>
const T& RowOf(const T (&rows)[N], int state, int first) {
    const int k = state - first;
    return rows[k >= 0 && k < N ? k : 0];
}
int Offset(int state, int first, int count) {
    const int k = state - first;
    return k >= 0 && k < count ? k : 0;
}

}  // namespace

void CZakoHumanZN::AddAppearStates(CEnemyStateTable& t) {
    using Z = CZakoHumanZN;
    for (const SPanelRow& r : kPanels) t.Set<Z>(r.state, &Z::AppearPanel_Init, &Z::AppearPanel_Exec, &Z::Appear_Exit);
    for (int s = ZNALL_APPEAR_ACRYL_R_01; s <= ZNALL_APPEAR_ACRYL_R_03; ++s)
        t.Set<Z>(s, &Z::AppearBreak_Init, &Z::AppearBreak_Exec, &Z::Appear_Exit);
    t.Set<Z>(ZNALL_APPEAR_ACRYL_R_04, &Z::ZNALL_APPEAR_ACRYL_R_04_Init, &Z::ZNALL_APPEAR_ACRYL_R_04_Exec, &Z::Appear_Exit);
    t.Set<Z>(ZNALL_APPEAR_ACRYL_L_01_48, &Z::ZNALL_APPEAR_ACRYL_L_01_48_Init, &Z::ZNALL_APPEAR_ACRYL_L_01_48_Exec,
             &Z::Appear_Exit);
    for (int s = ZNALL_APPEAR_PRISON_01; s <= ZNALL_APPEAR_PRISON_06; ++s)
        t.Set<Z>(s, &Z::AppearPrison_Init, &Z::AppearPrison_Exec, &Z::AppearFloor_Exit);
    for (int s = ZNALL_APPEAR_MOGAKI_01; s <= ZNALL_APPEAR_GERO; ++s)
        t.Set<Z>(s, &Z::AppearIdle_Init, &Z::AppearIdle_Exec, &Z::AppearIdle_Exit);
    for (int s = ZNALL_APPEAR_SHUTTER_01A; s <= ZNALL_APPEAR_SHUTTER_03B; s += 2) {
        t.Set<Z>(s, &Z::AppearShutterA_Init, &Z::AppearShutterA_Exec, &Z::AppearFloor_Exit);
        t.Set<Z>(s + 1, &Z::AppearShutterB_Init, &Z::AppearShutterB_Exec, &Z::AppearFloor_Exit);
    }
    ENEMY_STATE_OPS(t, Z, ZNALL_APPEAR_TENJO_01);
    for (int s = ZNALL_APPEAR_TENJO_02; s <= ZNALL_APPEAR_TENJO_05; ++s)
        t.Set<Z>(s, &Z::ZNALL_APPEAR_TENJO_01_Init, &Z::AppearTenjo_Exec, &Z::AppearTenjo_Exit);
    for (int s = ZNALL_APPEAR_FENCE_01; s <= ZNALL_APPEAR_DUCT_03; ++s)
        t.Set<Z>(s, &Z::AppearFence_Init, &Z::AppearFence_Exec, &Z::AppearFence_Exit);
    for (int s = ZNALL_APPEAR_GROUND_01; s <= ZNALL_APPEAR_GROUND_06; ++s)
        t.Set<Z>(s, &Z::AppearGround_Init, &Z::AppearGround_Exec, &Z::AppearGround_Exit);
}

// ---- the appearance settings ------------------------------------------------------------------

void CZakoHumanZN::AppearSettings(int hajiki, bool floorOff) {
    noKillByPart = 1;
    noKill = 0;
    hajikiType = hajiki;
    wallTestOn = 0;
    if (floorOff) floorTestOn = 0;
}

void CZakoHumanZN::Appear_Exit() {
    noKillByPart = noKill = 0;
    hajikiType = 1;
    wallTestOn = 1;
}

void CZakoHumanZN::AppearFloor_Exit() {
    Appear_Exit();
    floorTestOn = 1;
}

// ---- A: behind a panel until the wait, then through it ----------------------------------------

void CZakoHumanZN::AppearPanel_Init() {
    const SPanelRow& r = PanelOf(nextState);
    StartMotion(r.waitMotion, 0, 0.0f, 1.0f, r.waitBank);
    // The break-through cross-fades in a quarter of the usual frames.
    SetHokanFrame(kPanelBlendShare * g_MotUnion_Hokan);
    AppearSettings(kHajikiHeavy, false);
    stateFlag[kStarted] = 0;
}

void CZakoHumanZN::AppearPanel_Exec() {
    if (stateFlag[kStarted]) {
        if (m_endWithinBlend) SetMode(ENEMYMODE_WALK);
    } else if (stateTime >= waitTime) {
        StartMotion(PanelOf(state).breakMotion, 1, 0.0f, 1.0f, kHumanSharedBank);
        stateFlag[kStarted] = 1;
    }
}

// ---- B: through a panel at once; C: its first frame held; D: walks off at frame 48 ------------

void CZakoHumanZN::AppearBreak_Init() {
    StartMotion(kBreakMotion[Offset(nextState, ZNALL_APPEAR_ACRYL_R_01, 3)], 0, 0.0f, 1.0f, kHumanSharedBank);
    AppearSettings(kHajikiPush, false);
}

void CZakoHumanZN::AppearBreak_Exec() {
    if (m_endWithinBlend) SetMode(ENEMYMODE_WALK);
}

// The held frame is the new motion's own first: the controller's frame at start still belongs
// to the motion played before.
void CZakoHumanZN::ZNALL_APPEAR_ACRYL_R_04_Init() {
    StartMotion(kMotionHeldBreak, 0, 0.0f, 1.0f, kHumanSharedBank);
    AppearSettings(kHajikiPush, false);
    if (waitTime > 0.0f) {
        m_paused = 1;
        SetFrameNo(0.0f);
        stateFlag[kStarted] = 0;
    } else {
        stateFlag[kStarted] = 1;
    }
}

void CZakoHumanZN::ZNALL_APPEAR_ACRYL_R_04_Exec() {
    if (m_endWithinBlend)
        SetMode(ENEMYMODE_WALK);
    else if (!stateFlag[kStarted] && stateTime >= waitTime)
        m_paused = 0;
}

void CZakoHumanZN::ZNALL_APPEAR_ACRYL_L_01_48_Init() {
    StartMotion(kMotionWalkOff, 0, 0.0f, 1.0f, kHumanSharedBank);
    AppearSettings(kHajikiPush, false);
}

void CZakoHumanZN::ZNALL_APPEAR_ACRYL_L_01_48_Exec() {
    if (GetFrameNo() >= kWalkOffFrame) SetMode(ENEMYMODE_WALK);
}

// ---- E: in a prison cell ----------------------------------------------------------------------

void CZakoHumanZN::AppearPrison_Init() {
    const int wait = kPrisonFirstMotion + 2 * Offset(nextState, ZNALL_APPEAR_PRISON_01, 6);
    if (waitTime > 0.0f) {
        StartMotion(wait, 0, Kov4RandomF() * kPhaseRange, 1.0f, kHumanSharedBank);
        stateFlag[kStarted] = 0;
    } else {
        StartMotion(wait + 1, 0, 0.0f, 1.0f, kHumanSharedBank);
        stateFlag[kStarted] = 1;
    }
    AppearSettings(kHajikiHeavy, true);
}

void CZakoHumanZN::AppearPrison_Exec() {
    if (stateFlag[kStarted]) {
        if (m_endWithinBlend) SetMode(ENEMYMODE_WALK);
    } else if (stateTime >= waitTime) {
        StartMotion(kPrisonFirstMotion + 2 * Offset(state, ZNALL_APPEAR_PRISON_01, 6) + 1, 1, 0.0f, 1.0f, kHumanSharedBank);
        stateFlag[kStarted] = 1;
    }
}

// ---- F: lying or standing until the wait ends or the camera comes near -------------------------

void CZakoHumanZN::AppearIdle_Init() {
    StartMotion(kIdleFirstMotion + Offset(nextState, ZNALL_APPEAR_MOGAKI_01, 8), 0, 0.0f, 1.0f, kHumanSharedBank);
    noKillByPart = 1;
    noKill = 0;
    hajikiType = kHajikiHeavy;
}

void CZakoHumanZN::AppearIdle_Exec() {
    if (waitTime > 0.0f ? stateTime >= waitTime : GetDistance() <= kIdleCameraDistance) SetMode(ENEMYMODE_WALK);
}

void CZakoHumanZN::AppearIdle_Exit() {
    noKillByPart = noKill = 0;
    hajikiType = 1;
}

// ---- G: behind a shutter, waiting (A) and coming out (B) --------------------------------------

void CZakoHumanZN::AppearShutterA_Init() {
    StartMotion(nextState + kShutterMotionOffset, 0, 0.0f, 1.0f, kHumanSharedBank);
    AppearSettings(kHajikiHeavy, true);
}

void CZakoHumanZN::AppearShutterA_Exec() {
    if (stateTime >= waitTime) SetState(ENEMYSTATEDEF(state + 1), STATELV_NORMAL);
}

void CZakoHumanZN::AppearShutterB_Init() {
    StartMotion(nextState + kShutterMotionOffset, 1, 0.0f, 1.0f, kHumanSharedBank);
    AppearSettings(kHajikiHeavy, true);
}

void CZakoHumanZN::AppearShutterB_Exec() {
    if (m_endWithinBlend) SetMode(ENEMYMODE_RUN);
}

// ---- falls from the ceiling, fences and ducts -------------------------------------------------

void CZakoHumanZN::AppearFallStart(int motion, unsigned blend, float offset) {
    stateFlag[kFallStarted] = 1;
    StartMotion(motion, blend, 0.0f, kFallSpeed, kHumanSharedBank);
    landingOffset = offset;
    m_current.loopCount = 1;
}

int CZakoHumanZN::AppearFall(int landingMotion, float landingRatio) {
    const float t0 = fallTime;
    fallTime += FrameRateMgr_GetDiffByVcntf();
    fallFloorHeight = GetFloorHeight(0);
    KfVectorQXGL p;
    GetPos(p);
    p.y -= (fallTime * fallTime - t0 * t0) * g_ZakoBase_Bomb_Grav / 3600.0f;
    SetPosQuick(p);
    if (basePos.y > fallFloorHeight + landingOffset) return 0;
    KfVectorQXGL at = basePos;
    at.y = fallFloorHeight;
    SetBasePosQuick(at);
    stateFlag[kLanded] = 1;
    StartMotion(landingMotion, 0, landingRatio, 1.0f, kHumanSharedBank);
    m_current.loopCount = 1;
    wallTestOn = 1;
    return 1;
}

// ---- H: from the ceiling ----------------------------------------------------------------------

void CZakoHumanZN::ZNALL_APPEAR_TENJO_01_Init() {
    hitVariant = int(Kov4RandomI() % 3);
    const SFallRow& fall = kCeilingFalls[hitVariant];
    if (waitTime > 0.0f) {
        StartMotion(kHangFirstMotion + Offset(nextState, ZNALL_APPEAR_TENJO_01, 5), 0, Kov4RandomF() * kPhaseRange, 1.0f,
                    kHumanSharedBank);
        stateFlag[kFallStarted] = 0;
        floorTestOn = 0;
    } else {
        AppearFallStart(fall.fall, 1, fall.landingOffset);
    }
    hajikiType = kHajikiHeavy;
    stateFlag[kLanded] = 0;
    fallTime = 0.0f;
    wallTestOn = 0;
    noKillByPart = 1;
    noKill = 0;
}

void CZakoHumanZN::ZNALL_APPEAR_TENJO_01_Exec() {
    const SFallRow& fall = kCeilingFalls[hitVariant >= 0 && hitVariant < 3 ? hitVariant : 0];
    if (stateFlag[kLanded]) {
        if (m_endWithinBlend) {
            TurnToPlayer(kCeilingTurnSpeed, 0);
            SetMode(ENEMYMODE_WALK);
        }
    } else if (stateFlag[kFallStarted]) {
        TurnToPlayer(kCeilingTurnSpeed, 0);
        AppearFall(fall.landing, fall.landingRatio);
    } else if (stateTime >= waitTime) {
        AppearFallStart(fall.fall, 1, fall.landingOffset);
        floorTestOn = 1;
    }
}

// The floor collision comes back too: a zombie taken out of the state while still hanging walks
// on the floor.
void CZakoHumanZN::ZNALL_APPEAR_TENJO_01_Exit() {
    hajikiType = 1;
    wallTestOn = floorTestOn = 1;
    noKillByPart = noKill = 0;
}

void CZakoHumanZN::AppearTenjo_Exec() { (this->*GetStateTable().exec[ZNALL_APPEAR_TENJO_01])(); }
void CZakoHumanZN::AppearTenjo_Exit() { (this->*GetStateTable().exit[ZNALL_APPEAR_TENJO_01])(); }

// ---- I: over a fence or out of a duct ---------------------------------------------------------

void CZakoHumanZN::AppearFence_Init() {
    StartMotion(RowOf(kFences, nextState, ZNALL_APPEAR_FENCE_01).climb, 0, 0.0f, 1.0f, kHumanSharedBank);
    m_current.loopCount = 1;
    stateFlag[kFallStarted] = stateFlag[kLanded] = 0;
    fallTime = 0.0f;
    floorTestOn = wallTestOn = 0;
    hajikiType = kHajikiHeavy;
    noKillByPart = 1;
    noKill = 0;
}

void CZakoHumanZN::AppearFence_Exec() {
    const SFallRow& row = RowOf(kFences, state, ZNALL_APPEAR_FENCE_01);
    if (stateFlag[kLanded]) {
        if (m_endWithinBlend) SetMode(ENEMYMODE_WALK);
    } else if (stateFlag[kFallStarted]) {
        if (AppearFall(row.landing, row.landingRatio)) floorTestOn = 1;
    } else if (m_endThisFrame) {
        // The climb ends on top: the base rises to where the body is, and the fall starts there.
        basePos.y += rootHeight;
        rootHeight = 0.0f;
        AppearFallStart(row.fall, 0, row.landingOffset);
    }
}

// As the ceiling's, the floor collision comes back whenever the state ends.
void CZakoHumanZN::AppearFence_Exit() { ZNALL_APPEAR_TENJO_01_Exit(); }

// ---- J: rising from the ground ----------------------------------------------------------------

void CZakoHumanZN::AppearGround_Init() {
    if (nextState >= ZNALL_APPEAR_GROUND_04) approachOnFirst = 1;
    StartMotion(kRiseFirstMotion + Offset(nextState, ZNALL_APPEAR_GROUND_01, 6), 0, 0.0f, 1.0f, kHumanSharedBank);
    stateFlag[kStarted] = 0;
    stateFlag[kHoldSet] = waitTime <= 0.0f ? 1 : 0;
    hajikiType = kHajikiHeavy;
    noKill = 0;
    wallTestOn = floorTestOn = 0;
    noKillByPart = 1;
}

void CZakoHumanZN::AppearGround_Exec() {
    if (!stateFlag[kHoldSet]) {
        m_paused = 1;
        SetFrameNo(m_frameAtStart);
        stateFlag[kHoldSet] = 1;
    } else if (stateFlag[kStarted]) {
        if (m_endWithinBlend) SetMode(ENEMYMODE_RUN);
    } else if (stateTime >= waitTime) {
        m_paused = 0;
        stateFlag[kStarted] = 1;
    }
}

// approachOnFirst stays set.
void CZakoHumanZN::AppearGround_Exit() { AppearFloor_Exit(); }
