// The event manager: the script interpreter with its two contexts, conditions, loops, waits,
// the cross-fade, the fade overlay and the event skip.
#include "game/director/evt_mgr.h"

#include <cstring>

#include "framework/zv_error.h"
#include "game/bosses/common/boss_services.h"
#include "game/camera/camera_services.h"
#include "game/camera/env_mgr.h"
#include "game/combat/attack_colli_mgr.h"
#include "game/combat/gun_mgr.h"
#include "game/combat/hit_shape.h"
#include "game/combat/player_mgr.h"
#include "game/combat/sub_weapon.h"
#include "game/effects/ufv_mgr.h"
#include "game/enemy/blood_effect.h"
#include "game/enemy/enemy_base.h"
#include "game/enemy/enemy_mgr.h"
#include "game/core/upper_links.h"
#include "game/core/bank_table.h"
#include "game/core/checkpoint.h"
#include "game/core/config_mgr.h"
#include "game/director/credit_mgr.h"
#include "game/director/cross_fade_mgr.h"
#include "game/core/data_mgr.h"
#include "game/director/evt_script.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/director/game_mgr.h"
#include "game/director/internal/evt_ops.h"
#include "game/core/job_mgr.h"
#include "game/core/movie_mgr.h"
#include "game/core/pause_mgr.h"
#include "game/core/resolution.h"
#include "game/core/sound_mgr.h"
#include "game/director/stage_banks.h"
#include "game/director/subtitle_mgr.h"
#include "game/director/telop_mgr.h"
#include "game/screens/screens.h"
#include "game/stage/article_mgr.h"
#include "game/stage/bg_mgr.h"
#include "platform/hook/pf_trace.h"
#include "renderer/qb_primitive.h"
#include "renderer/qb_system.h"

// Interprets scripts made of 32-bit words: an operation number, a count of parameter words, then
// the parameters. Once a frame Main runs the main context's records until one refuses to go on;
// during a cross-fade it then runs a copy of the old scene's context too, with `current` and the
// camera's work area switched for that run. Flow control, waits and fades are handled here, and
// other records are offered to ExecWorld and then ExecActors. A handler that returns 0 ends the
// run with its record still in place, so a wait is simply tried again next frame.
CEvtMgr* pEvtMgr = nullptr;
// EndEvent raises this and nothing in the event manager lowers it; the ending screen clears it
// before starting its script and polls it in its Main.
int Ending_Finish_flag = 0;
int Advertise_Finish_flag = 0;
int g_iEndingPattern = 0;

namespace {

constexpr int kBanks = 265;
constexpr float kOverlayDepth = -1.51f;

// Zero is a real value for timers, sound handles and script values, so each gets its own "unset"
// mark after the memset: kEventUnset for the timers, -1 for the loop sounds and -99 for the
// values, which the value wait tests for.
void ClearContext(EventContext* c) {
    memset(c, 0, sizeof *c);
    c->waitTimer = c->attackLockTimer = kEventUnset;
    for (auto& s : c->loopSounds) s[0] = -1;
    for (int& v : c->values) v = -99;
}

// Timers and clocks here advance by this measure and not by 1 per call, so waits follow the frame
// rate manager.
float Step() { return FrameRateMgr_GetDiffByVcntf(); }
bool Paused() { return g_CPauseMgr.Level() != 0; }

// A record is two words plus its parameters: a count of 3 moves on by 5 words. A negative count
// means no parameters and moves on by 2.
const int32_t* Next(const int32_t* pc) { return pc + 2 + (pc[1] > 0 ? pc[1] : 0); }

// Enemies present in the manager's zako slots: the living ones not marked out of the count, and
// those marked to count until they reach mode END.
int PresentEnemies() {
    int n = 0;
    if (pEnemyMgr)
        for (const CEnemyBase* e : pEnemyMgr->m_pZako)
            n += e && ((e->hp > 0.0f && !e->notPresent) || (e->presentUntilEnd && e->mode != ENEMYMODE_END)) ? 1 : 0;
    return n;
}

// The camera plays a motion (modes 9 and 10), which the enemy waits turn into the enemy lock.
bool CamMotionMode() {
    const int m = CamCtrlMgr_GetCamCtrlMode();
    return m == 9 || m == 10;
}

// The enemy lock of the waits, with the lock speed of word i when the record holds it.
void EnemyLockCam(int32_t n, const int32_t* p, int i) {
    EvtCamMode(2, 0, 10.0f);
    if (i < n) CamCtrlMgr_SetEnmLockCamSpeed(EvtFloat(p, i));
}

bool TwoPlayers() { return pPlayerMgr && pPlayerMgr->GetNowPlayer(0) == 2; }

// The struggle input the two players have put in since the current struggle began: player 1's
// at least player 2's wins unless player 2 plays alone; less wins when player 1 plays alone.
int StruggleCondition() {
    // With both playing, sums of 12 against 9 give 1 and 9 against 12 give 0. Player 1 alone gives
    // 1 whatever the sums are, and player 2 alone gives 0. Without a player manager the sums are
    // equal and the result is 1.
    const float a = pPlayerMgr ? pPlayerMgr->swingSum[0] : 0.0f, b = pPlayerMgr ? pPlayerMgr->swingSum[1] : 0.0f;
    const int now = pPlayerMgr ? pPlayerMgr->GetNowPlayer(0) : -1;
    return (a >= b && now != 1) || (a < b && now == 0) ? 1 : 0;
}

// Both players' counts of an item against the total.
int ItemCondition(int item, int total) {
    const int sum = pPlayerMgr ? pPlayerMgr->GetPlayerParam(0, 17, item, 0) + pPlayerMgr->GetPlayerParam(1, 17, item, 0)
                               : 0;
    return sum >= total ? 1 : 0;
}

// A condition of EVENT_IF / EVENT_ELSEIF: 1 holds, 0 does not, -1 unknown keyword.
int Condition(const EventContext* c, int32_t n, const int32_t* p) {
    // A known keyword whose record is too short counts as not holding. An unknown one returns -1,
    // on which the callers leave the skip state as it was.
    if (n < 1) return -1;
    switch (p[0]) {
    case kEvValue: return n >= 3 && p[1] >= 0 && p[1] < kEventValues && c->values[p[1]] == p[2] ? 1 : 0;
    case kEvCondStruggle: return StruggleCondition();
    case kEvCondLanguage: return n >= 2 && ConfigMgr_GetLanguage() == p[1] ? 1 : 0;
    case kEvCondRegion: return n >= 2 && ConfigMgr_GetRegion() == p[1] ? 1 : 0;
    // The record carries two thresholds, the first for a lone player and the second for two. With
    // 5 and 3, a difficulty of 4 fails for one player and holds for two.
    case kEvCondRank: return n >= 3 && GmMgr_GetGameDifficulty() >= (TwoPlayers() ? p[2] : p[1]) ? 1 : 0;
    case kEvCondBlood: return n >= 2 && ConfigMgr_GetBloodColor() == p[1] ? 1 : 0;
    case kEvCondItems: return n >= 3 ? ItemCondition(p[1], p[2]) : 0;
    case kEvCondEnding: return n >= 2 && g_iEndingPattern == p[1] ? 1 : 0;
    case kEvCondOneCoin: return PlMgr_GetOneCoinFlag() != 0 ? 1 : 0;
    default: return -1;
    }
}

}  // namespace

int EvtCamMode(int mode, unsigned interpolate, float frames) {
    return pCamCtrlMgr ? pCamCtrlMgr->SetCamCtrlMode(mode, interpolate, frames) : 0;
}

CEvtMgr::CEvtMgr(MlTask* parent)
    : MlTask(parent), current(&mainContext), crossFading(0), crossFadeLeft(0.0f), overlayOn(0), overlayType(0),
      overlayLeft(0.0f), overlayTotal(0.0f), sceneIndex(-1), sceneBase(nullptr) {
    ClearContext(&mainContext);
    ClearContext(&fadeContext);
    ExtraServerExecTimes = 0;
    pEvtMgr = this;
}

CEvtMgr::~CEvtMgr() {
    // The global goes before the clean-up, so flat event functions called during it no longer
    // reach this manager. ClearEventTable still works, since it uses the members directly.
    if (pEvtMgr == this) pEvtMgr = nullptr;
    ExtraServerExecTimes = 0;
    ClearEventTable();
}

// ---- tables -----------------------------------------------------------------------------------

int CEvtMgr::SetEventTable(int stage, int scene, int) {
    // On failure the context keeps its old script pointer, so a caller that must not run on in the
    // old script has to clear it, as ChangeScene does.
    if (stage < 0 || stage >= kEventStageGroups || scene < 0 || scene >= g_EventDataRows[stage]) {
        ZvErrorPrint("SetEventTable: no script for stage %d scene %d", stage, scene);
        return 0;
    }
    const EVENT_TABLE_ROW& row = g_EventData[stage][scene];
    // The stage's course, scene by scene, in the log.
    ZvErrorPrint("event: stage %d scene %d", stage, scene);
    PfTraceEvent("scene", "stage=%d scene=%d", stage, scene);
    // The index holds each section's offset in words from the start of the script. Running begins
    // at the body section, while sceneBase marks section 0, from which GetSceneId measures. Only
    // the main context may change the scene index and base, so the outgoing scene of a cross-fade
    // cannot disturb them.
    current->pc = row.script + row.index[kEventSectionBody][1];
    if (current == &mainContext) {
        sceneIndex = scene;
        sceneBase = row.script + row.index[0][1];
        // The demo mode plays the recorded guns, as the mode controller asks at its start.
        if (pGunMgr) pGunMgr->demoModeRequest = GetMainMode() == kModeDemo ? kGunDemoPlayback : kGunDemoLive;
    }
    return 1;
}

int CEvtMgr::SetExtraEventTable(int row, int) {
    if (row < 0 || row >= kEventExtraRows) {
        ZvErrorPrint("SetExtraEventTable: no script %d", row);
        return 0;
    }
    const EVENT_TABLE_ROW& r = g_ExtraEventData[row];
    // The extra scripts start at section 0 and not at the body section as the stage scripts do.
    // The context's mode is not touched, so the caller sets it running if it was stopped.
    current->pc = r.script + r.index[0][1];
    if (pGunMgr) pGunMgr->demoModeRequest = kGunDemoLive;
    return 1;
}

// The handle is stopped and freed only while the sound manager still knows it. The slot becomes -1
// in either case, so a second call on it does nothing.
void EvtStopLoopSound(int* slot) {
    if (slot[0] >= 0 && SoundMgr_SeCheckPlyHandle(slot[0])) {
        SoundMgr_SeStop(slot[0]);
        SoundMgr_SeFreePlyHandle(slot[0]);
    }
    slot[0] = -1;
}

// What a stage's script may have started: its articles, effects, enemies and boss stage, the
// collision sets, the camera mode, loop sounds, the third stream, the stage sprites and the fog.
void CEvtMgr::ClearStage(bool subWeapon) {
    // Used both by EVENT_CLEARSTAGE, which passes false so that the sub-weapon stays enabled, and
    // by ClearEventTable, which passes true. Loop sounds are stopped for the current context only.
    ArticleMgr_KillArticleAll();
    UfrPlyMgr_KillUfrPlayAll();
    EnemyMgr_KillZakoAll();
    EnemyMgr_KillMissileAll();
    BgMgr_ClearBgUlfrexia(-1);
    EnemyEffectMgr_CleanUpAllEffects();
    EnemyMgr_DeleteDiamanteAll();
    EnemyMgr_KillBoss();
    EnemyMgr_KillBloodEffect();
    BossMgr_FinishBossStage();
    if (g_pCAttackColliMgr) g_pCAttackColliMgr->DestroyAllList();
    if (g_pCBodyColliMgr) g_pCBodyColliMgr->DestroyAllList();
    CCollisionFileManage::DestroyAll();
    if (subWeapon) SWMgr_Disable();
    EvtCamMode(0, 0, 10.0f);
    for (auto& s : current->loopSounds) EvtStopLoopSound(s);
    SoundMgr_StreamStop(2);
    PlMgr_ReleaseStageSpriteData();
    FogMgr_FogOff();
    static const float kBack[4] = {0.0f, 0.0f, 0.0f, 0.1f};
    QbSystemSetBackColor(kBack);
}

int CEvtMgr::ClearEventTable() {
    ClearStage(true);
    ResetLightUniforms();
    EffectsOff();
    return ClearEventTableScene(0);
}

// Of the context, only the script pointer and the scene clock are reset here: mode, kind, values
// and timers survive. The null pointer is what makes Run stop. Only bit 0 of the argument counts,
// so 1 keeps the sub-weapons as they are and 0 or 2 sets them up again.
int CEvtMgr::ClearEventTableScene(int keepSubWeapon) {
    current->pc = nullptr;
    current->sceneClock = 0.0f;
    EnemyMgr_AttackUnlock();
    EnemyMgr_BeforeShutterMoveEnable();
    TelopMgr_KillTelopAll();
    BgMgr_SetBgClear();
    PlMgr_Init();
    STMgr_Clear();
    SoundMgr_StreamStop(1);
    if (!(keepSubWeapon & 1)) SWMgr_Init();
    return 1;
}

// The position is the distance from the scene's base in units of eight words, so 80 words in gives
// 10. Records differ in length, so it marks a place in the script and is not a record number. It
// is 0 while no script runs.
void CEvtMgr::GetSceneId(int* scene, int* position) const {
    *scene = sceneIndex;
    *position = mainContext.pc && sceneBase ? int((mainContext.pc - sceneBase) / 8) : 0;
}

// ---- the frame --------------------------------------------------------------------------------

void CEvtMgr::Pre() {
    if (Paused()) return;
    current->sceneClock += Step();
    CamCtrlMgr_ExecCamMotionFrame();
    if (!crossFading) return;
    // The outgoing scene has its own clock and camera motion, advanced here against camera work 0.
    // Both `current` and camera work 1 must be put back afterwards, or later calls would act on
    // the outgoing scene.
    current = &fadeContext;
    if (pCamCtrlMgr) pCamCtrlMgr->SetMainWork(0);
    current->sceneClock += Step();
    CamCtrlMgr_ExecCamMotionFrame();
    current = &mainContext;
    if (pCamCtrlMgr) pCamCtrlMgr->SetMainWork(1);
}

void CEvtMgr::Main() {
    if (Paused()) return;
    current = &mainContext;
    Run(false);
    // Tested after the main run, so a scene change made in that run already gets its outgoing
    // context executed in this same frame.
    if (crossFading) {
        current = &fadeContext;
        if (pCamCtrlMgr) pCamCtrlMgr->SetMainWork(0);
        Run(false);
        current = &mainContext;
        if (pCamCtrlMgr) pCamCtrlMgr->SetMainWork(1);
        // The rate is handed over before the time is taken off, so the first frame shows the old
        // picture at 1.0.
        CrossFadeMgr_SetFadeRate(crossFadeLeft / kEventCrossFadeFrames);
        crossFadeLeft -= Step();
        if (!(crossFadeLeft > 0.0f)) FinishCrossFade();
    }
    overlayLeft -= Step();
    if (overlayLeft < 0.0f) {
        overlayLeft = 0.0f;
        // Types 1 and 3 fade the cover away, so it is switched off at the end. Types 0 and 2 leave
        // the screen covered until a fade-in, EVENT_FADECLEAR or EvtMgr_ClearFade removes it.
        if (overlayType == 1 || overlayType == 3) overlayOn = 0;
    }
}

void CEvtMgr::Draw() {
    if (!overlayOn || !g_EnvMgr || !g_EnvMgr->IsEnableRender(kEnvUI) || !EnvMgr_SetEnv(kEnvUI)) return;
    // The share of the fade still to run. With 15 of 60 frames left it is 0.25: a fade-out (types
    // 0 and 2) has reached alpha 191 and a fade-in (1 and 3) is down to 63.
    const float r = overlayTotal != 0.0f ? overlayLeft / overlayTotal : 1.0f;
    float a = 0.0f;
    uint32_t rgb = 0xFFFFFF;
    switch (overlayType) {
    case 0: a = (1.0f - r) * 255.0f, rgb = 0; break;
    case 1: a = r * 255.0f, rgb = 0; break;
    case 2: a = (1.0f - r) * 255.0f; break;
    case 3: a = r * 255.0f; break;
    default: break;
    }
    const uint32_t c = uint32_t(int(a)) << 24 | rgb;
    unsigned w, h;
    GetResolution(&w, &h);
    const KfPolygonVertex v[4] = {{0, 0, kOverlayDepth, c}, {float(w), 0, kOverlayDepth, c},
                                  {0, float(h), kOverlayDepth, c}, {float(w), float(h), kOverlayDepth, c}};
    QbPrimitiveBegin();
    // The interface screen moves a few pixels on each mode change (burn-in protection); the
    // fade still covers the whole window.
    QbPrimitiveSetWholeScreen();
    QbPrimitiveSetType(kKfPrimPolygon2D, 0);
    QbPrimitiveSetPolygonVertex(v, 4, 4);
    QbPrimitiveEnd();
}

void CEvtMgr::StartCrossFade() {
    if (ReflectMgr_IsReflect(0, nullptr, nullptr, nullptr)) ReflectMgr_FinishReflect(0);
    CrossFadeMgr_StartCrossFade();
    BgMgr_StartCrossFade();
    CamCtrlMgr_StartCrossFade();
    EnemyMgr_StartCrossFade();
    ArticleMgr_StartCrossFade();
    TelopMgr_StartCrossFade();
    UfrPlyMgr_StartCrossFade();
    // The copy is taken before the main clock is reset, so the outgoing scene goes on with its own
    // time. ChangeScene advances first, so the copy resumes after the scene-change record and does
    // not carry it out again.
    fadeContext = mainContext;
    crossFading = 1;
    crossFadeLeft = kEventCrossFadeFrames;
    mainContext.sceneClock = 0.0f;
}

void CEvtMgr::FinishCrossFade() {
    CrossFadeMgr_FinishCrossFade();
    BgMgr_FinishCrossFade();
    CamCtrlMgr_FinishCrossFade();
    EnemyMgr_FinishCrossFade();
    ArticleMgr_FinishCrossFade();
    TelopMgr_FinishCrossFade();
    UfrPlyMgr_FinishCrossFade();
    // The outgoing context is not cleared; it merely stops being run, and the next StartCrossFade
    // overwrites it.
    crossFading = 0;
}

// ---- the interpreter --------------------------------------------------------------------------

void CEvtMgr::Advance() { current->pc = Next(current->pc); }

void CEvtMgr::Run(bool ff) {
    EventContext* c = current;
    if (c->mode == kEventModeStopped) return;
    // The enemy far wait sets this timer together with the attack lock, and the lock ends here
    // when it runs out. A stopped context has already returned, so its timer stands still. A fast
    // run does not count it, because EventSkip has released the lock beforehand.
    if (!ff && c->attackLockTimer != kEventUnset) {
        c->attackLockTimer -= Step();
        if (!(c->attackLockTimer > 0.0f)) {
            EnemyMgr_AttackUnlock();
            c->attackLockTimer = kEventUnset;
        }
    }
    // A bound on the records of one run: a loop without a blocking record ends the frame.
    for (int guard = 0; guard < 1 << 20; ++guard) {
        c = current;
        if (!c->pc) return;
        const int32_t op = c->pc[0], n = c->pc[1];
        const int32_t* p = n < 0 ? nullptr : c->pc + 2;
        // Records of a branch not taken are stepped over, apart from those that can change the
        // skip state and EVENT_CHANGESCENE, which checks its own route. There is one skip flag and
        // no stack, so a script must not put one IF block inside another.
        if (c->skipping && op != EVENT_CHANGESCENE && op != EVENT_IF && op != EVENT_ELSEIF && op != EVENT_ELSE &&
            op != EVENT_ENDIF) {
            Advance();
            continue;
        }
        if (ff) {
            // A fast run halts in front of these records without executing them, so the next
            // normal run carries them out.
            if (op == EVENT_STOP || op == EVENT_END || op == EVENT_CLEARSTAGE || op == EVENT_CHANGESCENE ||
                op == EVENT_ENDEVENT)
                return;
        }
        if (!Exec(op, n, p, ff)) return;
    }
}

int CEvtMgr::Exec(int32_t op, int32_t n, const int32_t* p, bool ff) {
    EventContext* c = current;
    switch (op) {
    case EVENT_STOP:
    case EVENT_END: return 0;
    case EVENT_SCENEINIT:
        LightMgr_InitLight();
        c->sceneClock = 0.0f;
        c->waitTimer = kEventUnset;
        c->skipping = 0;
        // A loop start kept from the previous scene would make EVENT_LOOPEND jump back into the
        // old script.
        c->loopStart = nullptr;
        EnemyMgr_AttackUnlock();
        EnemyMgr_BeforeShutterMoveEnable();
        EnemyMgr_KillBoss();
        EnemyMgr_KillBloodEffect();
        TelopMgr_KillTelopAll();
        BgMgr_SetBgClear();
        PlMgr_Init();
        STMgr_Clear();
        SceneLights();
        if (n >= 1) c->kind = p[0];
        // Answers given in the previous scene are forgotten, so value waits and routed scene
        // changes depend on what is set from here on.
        for (int& v : c->values) v = -99;
        break;
    case EVENT_SELECTINIT:
        if (n >= 1) c->kind = p[0];
        break;
    case EVENT_CLEARSTAGE: ClearStage(false); break;
    case EVENT_LOADBANK:
    case EVENT_FREEBANK: {
        // A load uses only the low 16 bits of its word, so 0x1003E asks for bank 62; a free uses
        // the word whole. A record without a word becomes -1 and is reported instead of reaching
        // the table.
        const int bank = n >= 1 ? (op == EVENT_LOADBANK ? p[0] & 0xFFFF : p[0]) : -1;
        if (bank < 0 || bank >= kBanks) {
            ZvErrorPrint("event: bank %d is not in the bank table", bank);
        } else if (op == EVENT_LOADBANK) {
            JobMgr_ReqEntryDataBank(bank, 0, unsigned(DataBankTypeTable[bank].bind));
        } else {
            JobMgr_ReqFreeDataBank(bank, 0);
        }
        break;
    }
    case EVENT_LOADSTAGEBANKS:
        if (n >= 1 && p[0] >= 0 && p[0] < kGameStageBankRows) {
            // An entry is loaded when it shares a bit with the mask: a mask of 1 takes entries
            // with bit 0 and the default of 3 takes those with bit 0 or 1. Banks already loaded
            // are not asked for again.
            const int mask = n >= 2 ? p[1] : 3;
            const GAMESTAGEBANKLIST& row = GameStageBankTable[p[0]];
            for (int i = 0; i < row.count; ++i) {
                const GAMESTAGEBANK& e = row.list[i];
                if ((e.mask & mask) && !IsLoadDataBank(e.bank))
                    JobMgr_ReqEntryDataBank(e.bank, 0, unsigned(DataBankTypeTable[e.bank].bind));
            }
            JobMgr_ReqEntryGarbageCollection();
        }
        break;
    case EVENT_FLUSHJOBS: JobMgr_Flush(); break;
    case EVENT_SETVALUE:
        if (n >= 2 && p[0] >= 0 && p[0] < kEventValues)
            c->values[p[0]] = p[1];
        else
            ZvErrorPrint("EVENT_SETVALUE: slot %d is not one of the 10", n >= 1 ? p[0] : -1);
        break;
    case EVENT_SAVERANK: GmMgr_NotifyMessage(kGmMsgSaveRank); break;
    case EVENT_LASTBOSS:
        if (GmMgr_GetStageNo() == 5) {
            GmMgr_NotifyMessage(kGmMsgLastBoss);
            if (pCreditMgr) pCreditMgr->displayReset = 0;
        }
        break;
    case EVENT_CHANGESCENE: return ChangeScene(n, p);
    // A fast run stops here with the record in place, so the scene change itself happens in a
    // normal run.
    case EVENT_NEXTSCENE:
        if (ff) return 0;
        return ChangeScene(n, p);
    case EVENT_ENDEVENT: return EndEvent();
    case EVENT_WAIT: return Wait(n, p, ff);
    case EVENT_WAITCAMFRAME: return WaitCamFrame(n, p, ff);
    case EVENT_IF: {
        const int r = Condition(c, n, p);
        if (r >= 0) c->skipping = r ? 0 : 1;
        break;
    }
    case EVENT_ELSEIF:
        if (c->skipping) {
            const int r = Condition(c, n, p);
            if (r >= 0) c->skipping = r ? 0 : 1;
        } else {
            c->skipping = 1;
        }
        break;
    case EVENT_ELSE: c->skipping ^= 1; break;
    case EVENT_ENDIF: c->skipping = 0; break;
    case EVENT_LOOPSTART: c->loopStart = c->pc; break;
    case EVENT_LOOPEND:
        if (c->loopStart) {
            // Goes back to the EVENT_LOOPSTART record itself, which marks the start again and
            // moves on. Returning here avoids the Advance below, which would step past that
            // record.
            c->pc = c->loopStart;
            return 1;
        }
        break;
    case EVENT_WHITEOUT:
    case EVENT_WHITEIN:
    case EVENT_BLACKOUT:
    case EVENT_BLACKIN: {
        // Indexed by the distance from EVENT_WHITEOUT, so the four operation numbers must stay
        // consecutive in the order of the case labels: EVENT_BLACKOUT is 2 further on and gives
        // type 0.
        static const int kType[4] = {2, 3, 0, 1};
        overlayOn = 1;
        overlayType = kType[op - EVENT_WHITEOUT];
        overlayTotal = overlayLeft = n >= 1 ? float(p[0]) : 0.0f;
        // A skip jumps to the end state of the fade: a fade-in is already gone and a fade-out
        // already covers the screen.
        if (ff) {
            if (overlayType == 1 || overlayType == 3)
                overlayOn = 0;
            else
                overlayLeft = 0.0f;
        }
        break;
    }
    case EVENT_FADECLEAR: overlayOn = 0; break;
    case EVENT_PASSCHECKPOINT:
        if (EvtNeed(op, n, 1)) ChkPntMgr_PassCheckPoint(p[0]);
        break;
    case EVENT_SETSUBCHECKPOINTCOUNT:
        if (EvtNeed(op, n, 1)) ChkPntMgr_SetSubPointCount(p[0]);
        break;
    case EVENT_PASSSUBCHECKPOINT: ChkPntMgr_PassSubPoint(); break;
    case EVENT_SETTEXTURELODBIAS:
        if (!EvtNeed(op, n, 2)) break;
        if (p[0] == kEvLodBg)
            BgMgr_SetBgTextureLODBiasParam(EvtFloat(p, 1));
        else if (p[0] == kEvLodEnemy)
            EnemyMgr_SetEnemyTextureLODBiasParam(EvtFloat(p, 1));
        break;
    case EVENT_SETFRAMERATE:
        if (EvtNeed(op, n, 2)) FrameRateMgr_ChangeFrameRate(unsigned(p[0]), unsigned(p[1]));
        break;
    case EVENT_SETEXTRASERVEREXEC:
        if (EvtNeed(op, n, 1)) ExtraServerExecTimes = p[0];
        break;
    case EVENT_SETCREDITDISP:
        if (EvtNeed(op, n, 1) && pCreditMgr) pCreditMgr->displayReset = p[0] == kEvOn ? 1 : 0;
        break;
    case EVENT_SHOWSERIALID: Advertise_ShowSerialID(); break;
    case EVENT_DECIDEENDINGPATTERN: {
        Result_SetPlayerRank();
        TPLRANKPLAYERINFO info[2] = {};
        int sum = 0;
        bool topRank = false;
        for (int i = 0; i < 2; ++i) {
            CalcPlayerRankingInfo(&info[i], i);
            if (!info[i].isPlaying) continue;
            sum += info[i].totalScore;
            topRank = topRank || info[i].totalRank == 0 || info[i].totalRank == 1;
        }
        // The last digit of the summed scores, kept within 0 to 9 even for a negative sum. Scores
        // of 1200 and 343 end in 3 and give pattern 1; 1200 and 345 end in 5 and give 0. A player
        // with total rank 0 or 1 overrides this with a random 2 or 3.
        const int last = (sum % 10 + 10) % 10;
        int pattern = last == 0 || last == 3 ? 1 : 0;
        if (topRank) pattern = 2 + int(Kov4RandomI() & 1);
        g_iEndingPattern = pattern;
        break;
    }
    default: {
        // These results are returned past the Advance below, so a handler that accepts a record
        // has to move the script pointer itself before it returns 1.
        int r = ExecWorld(op, n, p, ff);
        if (r == kEventOpNotMine) r = ExecActors(op, n, p, ff);
        if (r != kEventOpNotMine) return r;
        // Undefined numbers stay where they are; the commands not yet reached from here are
        // passed over.
        if (op < 0 || op > EVENT_OPCODE_LAST || op == 9 || op == 23 || op == 44 || op == 45 || op == 101) return 0;
        break;
    }
    }
    Advance();
    return 1;
}

int CEvtMgr::ChangeScene(int32_t n, const int32_t* p) {
    EventContext* c = current;
    const int route = n >= 1 ? p[0] : kEvRouteAny;
    // A script can list one change per route: a record for a specific route is passed over unless
    // slot 1 holds that route, while other route words are taken at once.
    if (route >= kEvRouteFirst && route <= kEvRouteLast && route != c->values[1]) {
        Advance();
        return 1;
    }
    const int scene = n >= 2 ? p[1] : 0;
    if (n >= 3 && p[2] == kEvCut) {
        // A cut clears the old scene at once and leaves no script pointer; otherwise the old scene
        // lives on in the fade context. Only the game kind then loads a table, so after a cut the
        // other kinds have nothing left to run.
        ClearEventTableScene(n >= 4 ? p[3] : 0);
    } else {
        Advance();
        StartCrossFade();
    }
    if (c->kind == kEventKindGame) {
        GmMgr_SetSceneNo(scene);
        if (!SetEventTable(GmMgr_GetStageNo(), GmMgr_GetSceneNo(), 2)) current->pc = nullptr;
    }
    // Returning 1 lets the new scene's first records run in this same frame. If no table was
    // found, the null pointer ends the run instead.
    return 1;
}

int CEvtMgr::EndEvent() {
    const int kind = current->kind;
    // The script pointer is null after this, so the record cannot run twice. The game kind keeps
    // its mode, so setting the next stage's table is enough to go on; the other kinds are stopped
    // and need the mode set running again.
    ClearEventTable();
    switch (kind) {
    case kEventKindGame: GmMgr_NotifyMessage(kGmMsgStageClear); break;
    case kEventKindOther:
        current->mode = kEventModeStopped;
        GmMgr_NotifyMessage(kGmMsgGameOverDone);
        break;
    case kEventKindAdvertise:
        current->mode = kEventModeStopped;
        Advertise_Finish_flag = 1;
        break;
    case kEventKindEnding:
        current->mode = kEventModeStopped;
        Ending_Finish_flag = 1;
        break;
    default: current->mode = kEventModeStopped; break;
    }
    return 0;
}

// The first word picks the wait and the next ones are read according to it. A false `pass` leaves
// the record in place for the next frame. In a fast run most waits pass or force their outcome,
// but those that return 0 for it hold the skip at that point, such as the boss stage and catch
// waits. The job wait ignores the fast run, so pending loads still block it. An unknown key holds
// the script here.
int CEvtMgr::Wait(int32_t n, const int32_t* p, bool ff) {
    EventContext* c = current;
    const int32_t key = n >= 1 ? p[0] : 0;
    const int32_t w1 = n >= 2 ? p[1] : 0, w2 = n >= 3 ? p[2] : 0;
    bool pass = false;
    switch (key) {
    case kEvWaitJobs: pass = JobMgr_GetNumQueuedJob() < 1; break;
    case kEvWaitTelop: pass = ff || TelopMgr_IsEndTheID(w1); break;
    case kEvWaitUfrPlay: pass = ff || UfrPlyMgr_IsEndTheID(w1); break;
    case kEvWaitEnemyLookBoss:
    case kEvWaitEnemy:
        if (ff) {
            EvtCamMode(9, 0, 10.0f);
            // A skip removes the enemies and missiles instead of just passing, so that they do not
            // carry over into the records that follow.
            EnemyMgr_KillZakoAll();
            EnemyMgr_KillMissileAll();
            pass = true;
        } else {
            // Word 1 is the number of enemies that may remain: with 2, the wait passes once two or
            // fewer are present.
            pass = !pEnemyMgr || PresentEnemies() <= w1;
            if (pass) {
                EvtCamMode(9, 1, 30.0f);
            } else if (CamMotionMode()) {
                CamCtrlMgr_SetLookBoss(key == kEvWaitEnemyLookBoss);
                EnemyLockCam(n, p, 2);
            }
        }
        break;
    case kEvWaitEnemyFar:
        if (ff) {
            EvtCamMode(9, 0, 10.0f);
            EnemyMgr_KillZakoAll();
            EnemyMgr_KillMissileAll();
            pass = true;
            break;
        }
        // The counts are -1 without an enemy manager.
        pass = EnemyMgr_GetDistanceNearestZako(1) >= EvtFloatOr(n, p, 3, 30.0f) && EnemyMgr_GetNumAttack() <= 0 &&
               EnemyMgr_GetNumJump() <= 0 && EnemyMgr_GetNumCatched() <= 0 && EnemyMgr_GetNumPushDown() <= 0 &&
               EnemyMgr_GetNumPushDownAttack() <= 0 && EnemyMgr_GetNumLynch() <= 0 && !EnemyMgr_IsThrowing();
        if (pass) {
            EvtCamMode(9, 1, 30.0f);
            // Attacks stay locked for w1 frames after the wait has passed; Run counts the timer
            // down and unlocks them.
            EnemyMgr_AttackLock();
            c->attackLockTimer = float(w1);
        } else if (CamMotionMode()) {
            EnemyLockCam(n, p, 2);
        }
        break;
    case kEvWaitTime:
        if (ff) {
            c->waitTimer = kEventUnset;
            if (w2 == 0) EvtCamMode(9, 0, 10.0f);
            pass = true;
            break;
        }
        // The first call only starts the timer, so a time of 0 passes at once and 60 passes on the
        // 61st call when each step is 1. The timer goes back to unset on passing, so that the next
        // wait starts afresh. A nonzero third word keeps this wait from touching the camera.
        if (c->waitTimer == kEventUnset) {
            c->waitTimer = 0.0f;
            if (w2 == 0 && CamCtrlMgr_GetCamCtrlMode() == 9) EvtCamMode(1, 0, 10.0f);
        } else {
            c->waitTimer += Step();
        }
        pass = c->waitTimer >= float(w1);
        if (pass) {
            c->waitTimer = kEventUnset;
            if (w2 == 0) EvtCamMode(9, 1, 10.0f);
        }
        break;
    // Holds until something stores a value in the slot, for instance EvtMgr_SetRouteValue for slot
    // 1. Storing -99 itself would not release it.
    case kEvValue: pass = ff || (w1 >= 0 && w1 < kEventValues && c->values[w1] != -99); break;
    case kEvWaitBossStage:
        if (ff) return 0;
        pass = BossMgr_GetBossStageState() != 0;
        break;
    case kEvWaitBossStageEnd:
        if (ff) return 0;
        pass = BossMgr_IsBossStageEnd() != 0;
        break;
    case kEvWaitMovie: pass = ff || !MvxMgr_IsPlay(w1); break;
    case kEvWaitCatch:
        if (ff) return 0;
        pass = WaitCatch(n, p);
        break;
    case kEvWaitCamInterp:
        if (ff) return 0;
        pass = !CamCtrlMgr_GetInterpFlag();
        break;
    case kEvWaitPlayers:
        if (ff) return 0;
        pass = (pPlayerMgr ? pPlayerMgr->GetNowPlayer(0) : -1) == (pPlayerMgr ? pPlayerMgr->GetNowPlayer(1) : -1);
        if (pCamCtrlMgr) pCamCtrlMgr->m_work0.playerChangeBlend = pass ? 1.0f : 0.0f;
        break;
    case kEvWaitTimeOrEnemy:
        if (ff) {
            pass = true;
            break;
        }
        // The camera is chosen on the first call only: the enemy lock if enemies are present, else
        // mode 1, and neither unless it is in mode 9.
        if (c->waitTimer == kEventUnset) {
            if (CamCtrlMgr_GetCamCtrlMode() == 9) {
                if (PresentEnemies() > 0)
                    EnemyLockCam(n, p, 3);
                else
                    EvtCamMode(1, 0, 10.0f);
            }
            c->waitTimer = 0.0f;
        } else {
            c->waitTimer += Step();
        }
        // Time alone is enough. Otherwise both counts must be down to w2, so with w2 = 0 a missile
        // still in flight holds the wait after the last enemy is gone.
        pass = c->waitTimer >= float(w1) || (PresentEnemies() <= w2 && EnemyMgr_GetNumMissileCnt() <= w2);
        if (pass) {
            c->waitTimer = kEventUnset;
            EvtCamMode(9, 1, 30.0f);
        }
        break;
    default: return 0;
    }
    if (!pass) return 0;
    Advance();
    return 1;
}

// The catch wait: while a player is caught, until its kind's condition holds, then the player
// is let go; with no player caught it passes at once.
bool CEvtMgr::WaitCatch(int32_t n, const int32_t* p) {
    EventContext* c = current;
    const int32_t kind = EvtWord(n, p, 1, 0), w2 = EvtWord(n, p, 2, 0);
    // The player may have got free some other way in the middle of the wait, so the camera mode
    // and timer that the timed kind set up are undone here, and the camera-frame kind moves its
    // motion to the frame it was waiting for.
    if (!PlMgr_IsCatched()) {
        if (kind == kEvCatchTime) {
            EvtCamMode(9, 0, 10.0f);
            c->waitTimer = kEventUnset;
        } else if (kind == kEvCatchCamFrame && pCamCtrlMgr) {
            pCamCtrlMgr->SetCamMotionFrame(float(w2), 1, 30.0f);
        }
        return true;
    }
    bool pass = false;
    switch (kind) {
    case kEvCatchLoops: pass = UfrPlyMgr_LoopNumTheID(w2) >= EvtWord(n, p, 3, 0); break;
    case kEvCatchTime:
        if (c->waitTimer == kEventUnset) {
            EvtCamMode(0, 0, 10.0f);
            c->waitTimer = 0.0f;
        } else {
            c->waitTimer += Step();
        }
        pass = c->waitTimer >= float(w2);
        if (pass) {
            EvtCamMode(9, 0, 10.0f);
            c->waitTimer = kEventUnset;
        }
        break;
    case kEvCatchCamFrame: pass = CamCtrlMgr_GetCamMotionFrame() >= float(w2); break;
    // An unknown kind does not pass by itself; the wait then ends only when the player is no
    // longer caught.
    default: break;
    }
    if (pass) PlMgr_ReleasePlayer();
    return pass;
}

int CEvtMgr::WaitCamFrame(int32_t n, const int32_t* p, bool ff) {
    // A missing word or -1 stands for the last frame of the camera motion. A fast run moves the
    // motion to that frame instead of waiting for it.
    const int32_t f = EvtWord(n, p, 0, -1);
    const float last = CamCtrlMgr_GetMaxCamMotionFrame();
    if (ff) {
        CamCtrlMgr_SetCamMotionFrame(f == -1 ? last : float(f), 0, 10.0f);
    } else if (CamCtrlMgr_GetCamMotionFrame() < (f == -1 ? last : float(f))) {
        return 0;
    }
    Advance();
    return 1;
}

int CEvtMgr::EventSkip() {
    // No skip during a cross-fade, without a script or while jobs are queued; the caller gets 0
    // and nothing has changed.
    if (crossFading || !current->pc || JobMgr_GetNumQueuedJob() >= 1) return 0;
    if (current->attackLockTimer != kEventUnset) {
        EnemyMgr_AttackUnlock();
        current->attackLockTimer = kEventUnset;
    }
    Run(true);
    STMgr_Clear();
    SoundMgr_StreamStop(1);
    // Stream 0 is stopped by a skip only in the ending; in other modes it plays on.
    if (GmMgr_GetGameMode() == kGmEnding) SoundMgr_StreamStop(0);
    return 1;
}

// ---- flat functions ---------------------------------------------------------------------------

MlTask* new_EvtMgr(MlTask* parent) { return new CEvtMgr(parent); }
int EvtMgr_ClearEventTable() { return pEvtMgr ? pEvtMgr->ClearEventTable() : 0; }
void EvtMgr_ClearFade() {
    if (pEvtMgr) pEvtMgr->overlayOn = 0;
}
int EvtMgr_GetEventMode() { return pEvtMgr ? pEvtMgr->current->mode : 0; }
int EvtMgr_SetEventMode(int mode) {
    if (!pEvtMgr) return 0;
    pEvtMgr->current->mode = mode;
    return 1;
}
int EvtMgr_SetEventTable(int stage, int scene) { return pEvtMgr ? pEvtMgr->SetEventTable(stage, scene, 2) : 0; }
int EvtMgr_SetExtraEventTable(int row) { return pEvtMgr ? pEvtMgr->SetExtraEventTable(row, 0) : 0; }
int EvtMgr_GetSceneId(int* scene, int* position) {
    if (!pEvtMgr) return 0;
    pEvtMgr->GetSceneId(scene, position);
    return 1;
}
int EvtMgr_EventSkip() { return pEvtMgr ? pEvtMgr->EventSkip() : 0; }

namespace {
// The route and wait values while no event manager holds a context.
int s_routeValue = -99;
int s_waitValue = 0;
int s_languageValue = -99;
}  // namespace

// Slot 1 is the one ChangeScene compares with its route word. The value goes to the current
// context, which outside the manager's own frame work is the main one, and the next
// EVENT_SCENEINIT there wipes it. The static is used only while no manager exists and is not
// copied into one created later.
void EvtMgr_SetRouteValue(int value) {
    if (pEvtMgr)
        pEvtMgr->current->values[1] = value;
    else
        s_routeValue = value;
}
int EvtMgr_GetRouteValue() { return pEvtMgr ? pEvtMgr->current->values[1] : s_routeValue; }
// The same scheme for slot 2, but the fallback starts at 0 and not at -99.
void EvtMgr_SetWaitValue(int value) {
    if (pEvtMgr)
        pEvtMgr->current->values[2] = value;
    else
        s_waitValue = value;
}
int EvtMgr_GetWaitValue() { return pEvtMgr ? pEvtMgr->current->values[2] : s_waitValue; }
// The same scheme for slot 4, whose fallback starts unset like the route's.
void EvtMgr_SetLanguageValue(int value) {
    if (pEvtMgr)
        pEvtMgr->current->values[4] = value;
    else
        s_languageValue = value;
}
int EvtMgr_GetLanguageValue() { return pEvtMgr ? pEvtMgr->current->values[4] : s_languageValue; }

