// The mode controller and the mode table.
#include "game/director/mode_ctrl.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_vector.h"
#include "framework/zv_error.h"
#include "framework/zv_timer.h"
#include "game/camera/cam_mgr.h"
#include "game/camera/env_mgr.h"
#include "game/combat/gun_mgr.h"
#include "game/core/upper_links.h"
#include "game/core/config_mgr.h"
#include "game/director/credit_mgr.h"
#include "game/core/frame_rate.h"
#include "game/director/game_mgr.h"
#include "game/core/job_mgr.h"
#include "game/core/mem_collect.h"
#include "game/core/sound_mgr.h"
#include "game/core/switches.h"
#include "game/screens/screens.h"
#include "game/stage/bg_mgr.h"
#include "platform/hook/pf_trace.h"
#include "platform/pf_file.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_dprint.h"
#include "renderer/qb_env.h"
#include "renderer/qb_light.h"
#include "renderer/qb_system.h"

// Runs one top-level mode at a time. A request, from SetNextMode or from the frame count in Post,
// waits in m_changeRequested until ModeControl, called from Pre, acts on it: one pass kills the
// mode task and frees its banks, the next enters the new mode through its table row. Marker files
// on disk let the successor lookup pass over screens already shown. The constructor also sets up
// the global tasks, cameras and interface lights, while Main gathers gun inputs as letters in a
// global buffer that FixTips checks. The free functions reach all this through ModeCtrl and cope
// with it being null.
CModeCtrl* ModeCtrl = nullptr;
int scoff = 0;
// The newest letter is in the last byte and older ones move towards the front; zero bytes are
// places not filled yet.
uint8_t g_TipBuf[16] = {};
// 1 when the next press may enter a letter. It drops to 0 on a press and returns once nothing is
// held, so a held trigger counts once.
int g_TipInputFlag = 1;
int g_TipFlag = 0;

namespace {

constexpr int kTipLength = 7;
const uint8_t kTipSequence[kTipLength + 1] = "STTSTTT";
constexpr uint8_t kTipTrigger = 'T', kTipWeapon = 'S';
constexpr int kTipCue = 0x1275E;  // sheet 1, cue 10078
constexpr int kUiEnvFront = 14, kUiEnv2D = 15;
constexpr int kUiFovy = 0x1FFF;
constexpr int kUiLightAngle = 55040;
constexpr uint16_t kBgSortGroup = 127;
constexpr unsigned kBgUfrSortGroup = 128;

// Camera n of the fixed set is bound to environment n, but for the post-effect and glare passes.
struct CamBind {
    int camera, env;
};
const CamBind kCamBinds[] = {{0, 0},  {1, 1},   {2, 2},   {3, 3},  {4, 4},  {5, 5},   {6, 6},   {7, 10},
                             {8, 11}, {9, 12},  {10, 13}, {11, 7}, {12, 8}, {13, 9},  {14, 14}, {15, 15}};

void SetBackColor(float r, float g, float b, float a) {
    const float c[4] = {r, g, b, a};
    QbSystemSetBackColor(c);
}

void ResetBgDrawing() {
    if (!pBgMgr) return;
    BgMgr_SetBgTextureLODBiasParam(0.0f);
    pBgMgr->SetBgSortGroup(kBgSortGroup);
    pBgMgr->SetBgUfrSortGroup(kBgUfrSortGroup);
}

void UiCamera(int n) {
    QbCamera* c = CamMgr_GetCameraPtr(n);
    if (!c) return;
    c->SetPosition(0.0f, 0.0f, 200.0f);
    c->SetTarget(0.0f, 0.0f, 0.0f);
    c->SetUpVector(0.0f, 1.0f, 0.0f);
    c->SetQXFovy(kUiFovy);
    c->SetRoll(0);
}

// The new light goes into both the environment's stacked pack and its base pack, as the ambient
// light without a direction and as light 0 with one. The caller keeps the pointer, and the
// controller's destructor destroys it.
QbLight* UiLight(QbEnv* env, const KfColorQXGL& colour, const KfVectorQXGL* direction) {
    QbLight* l = new QbLight;
    QbLightPack* p = env->_stackLight();
    if (direction) {
        l->SetLightParallel(direction, &colour);
        if (p) p->_setLight(0, l);
    } else {
        l->SetLightAmbient(&colour);
        if (p) p->_setLightAmbient(l);
    }
    if (QbLightPack* base = env->GetLightPack()) {
        if (direction)
            base->_setLight(0, l);
        else
            base->_setLightAmbient(l);
    }
    return l;
}

}  // namespace

// The row number is the mode number. Row 6, for example, asks for mode 7 after 1200 frames, and
// row 2 leads to mode 3 in region 1 but to mode 5 in the other two. The last row has no factory
// and only ends the table.
const INITFUNCTBL_TYPE MainModeInitFuncTbl[kModeCount + 1] = {
    {NewJVS_CON, 0, {9, 10, 10}},   {NewADVER, 0, {2, 2, 2}},      {NewTITLE, 0, {5, 3, 5}},
    {NewRATING_AD, 0, {5, 5, 5}},   {NewRATING_GO, 0, {7, 7, 7}},  {NewTUTORIAL, 0, {6, 6, 6}},
    {NewDEMO, 1200, {7, 7, 7}},     {NewRANKING, 0, {1, 1, 1}},    {NewGAME, 0, {7, 4, 7}},
    {NewWARNING, 0, {10, 10, 10}},  {NewLOGO, 0, {1, 1, 1}},
    {nullptr, int32_t(0x80000001), {int32_t(0x80000001), int32_t(0x80000001), int32_t(0x80000001)}},
};

// ---- marker files ---------------------------------------------------------------------------

const char* ModeCtrlMarkerDir() {
    // A variable that is set but empty counts as not set.
    const char* v = getenv("ZV_MARKER_DIR");
    return v && *v ? v : "/var/tmp";
}

namespace {
// A marker that is there says its screen was shown; one that is not there, that it never was. A
// marker that cannot be looked at says neither: it is reported (once for each failure) and
// counts as shown, so a screen shown once is not shown at every start.
bool MarkerExists(const char* name, int* lastError) {
    const std::string path = std::string(ModeCtrlMarkerDir()) + "/" + name;
    struct stat st;
    // errno is copied at once, before another library call can change it.
    const int err = stat(path.c_str(), &st) == 0 ? 0 : errno;
    // A clear answer resets the remembered error, so the same failure is reported again if it
    // comes back later.
    if (err == 0 || err == ENOENT) {
        *lastError = 0;
        return err == 0;
    }
    if (*lastError != err)
        ZvErrorPrint("cannot read the marker %s: %s; its screen counts as shown", path.c_str(), strerror(err));
    *lastError = err;
    return true;
}
// Each marker remembers its own error, so a failure on one does not silence the report for the
// other.
int s_warningError = 0, s_logoError = 0;
}  // namespace

int IsWarningModeDone() { return MarkerExists("warning", &s_warningError) ? 1 : 0; }
int IsLogoModeDone() { return MarkerExists("mwlogo", &s_logoError) ? 1 : 0; }

int ModeCtrlTouchMarker(const char* name) {
    const std::string path = std::string(ModeCtrlMarkerDir()) + "/" + name;
    const PfOpenedFile f = PfFileOpen(path.c_str(), O_WRONLY | O_CREAT, kPfFileRegular, 0666);
    if (f.fd < 0) {
        ZvErrorPrint("cannot touch the marker %s: %s", path.c_str(), f.why);
        return 0;
    }
    // Opening an existing file leaves its times alone; a null time pointer sets both access and
    // modification time to now.
    futimens(f.fd, nullptr);
    close(f.fd);
    return 1;
}

int ModeCtrlSuccessor(int mode) { return ModeCtrlSuccessorFor(mode, ConfigMgr_GetRegion()); }

int ModeCtrlSuccessorFor(int mode, int region) {
    if (region < 0 || region > 2) region = 0;
    // With both markers present, mode 0 in region 0 gives 9, then row 9 gives 10, then row 10
    // gives 1, which is returned. A mode outside the table is looked up as row 0.
    int next = MainModeInitFuncTbl[mode >= 0 && mode < kModeCount ? mode : 0].next[region];
    // At most one pass round the table: the warning and logo rows lead on to other modes.
    for (int guard = 0; guard < kModeCount; ++guard) {
        if (next == kModeWarning && IsWarningModeDone())
            next = MainModeInitFuncTbl[kModeWarning].next[region];
        else if (next == kModeLogo && IsLogoModeDone())
            next = MainModeInitFuncTbl[kModeLogo].next[region];
        else
            break;
    }
    return next;
}

// ---- the controller -------------------------------------------------------------------------

CModeCtrl::CModeCtrl(MlTaskSystem* system, const INITFUNCTBL_TYPE* table, int mode)
    : MlTask(system), m_mode(0), m_nextMode(0), m_changeRequested(0), m_framesInMode(0), m_table(nullptr),
      m_modeTask(nullptr), m_light() {
    // Set first, so that the tasks created below already find the controller through the free
    // functions.
    ModeCtrl = this;
    Init(table, mode);
    CreateGlobalTask();
    SetEnv();
    SetBackColor(0.0f, 0.0f, 0.0f, 1.0f);
    if (pGunMgr) pGunMgr->demoModeRequest = kGunDemoLive;
    // The first mode task is made here directly, not by ModeControl, so ModeChangeInit does not
    // run for it. Init must have stored the table by now.
    m_table[0].factory();
}

CModeCtrl::~CModeCtrl() {
    ModeCtrl = nullptr;
    KillFamily();
    m_flag |= kMlTaskKilled;
    m_modeTask = nullptr;
    for (int env : {kUiEnv2D, kUiEnvFront}) {
        QbEnv* e = EnvMgr_GetEnvPtr(env);
        // The base packs let go of the lights before these are destroyed below, or they would keep
        // pointers to dead objects.
        if (QbLightPack* p = e ? e->GetLightPack() : nullptr) {
            p->_setLight(0, nullptr);
            p->_setLightAmbient(nullptr);
        }
    }
    for (QbLight*& l : m_light) {
        if (l) l->Destroy();
        l = nullptr;
    }
}

// Changes only the numbers and restarts the frame count; no task is killed or created and a
// pending request stays pending.
CModeCtrl* CModeCtrl::SetMode(int mode) {
    PfTraceEvent("mode", "id=%d", mode);
    m_mode = m_nextMode = mode;
    m_framesInMode = 0;
    return this;
}

void CModeCtrl::Init(const INITFUNCTBL_TYPE* table, int mode) {
    m_table = table;
    SetMode(mode);
}

// Only records the request. A second call before the new mode starts replaces the first.
int CModeCtrl::SetNextMode(int mode) {
    m_nextMode = mode;
    m_changeRequested = 1;
    return mode;
}

void CModeCtrl::CreateGlobalTask() {
    new_CreditMgr(this);
    new_GunMgr(this);
}

void CModeCtrl::SetEnv() {
    for (const CamBind& b : kCamBinds)
        if (g_CamMgr) g_CamMgr->SetCam(EnvMgr_GetEnvPtr(b.env), b.camera);
    EnvMgr_InitGameScreenMag();
    // Cleared before the early returns below, so the destructor can tell the slots that never got
    // a light. Slots 0 and 1 serve the front environment, 4 and 5 the 2D one.
    for (QbLight*& l : m_light) l = nullptr;
    const KfColorQXGL ambient = {0.7f, 0.7f, 0.7f, 1.0f};
    if (!CamMgr_GetCameraPtr(kUiEnvFront)) return;
    UiCamera(kUiEnvFront);
    QbEnv* front = EnvMgr_GetEnvPtr(kUiEnvFront);
    if (!front) return;
    m_light[0] = UiLight(front, ambient, nullptr);
    KfVectorQXGL d = {0.3f, 0.3f, 0.3f, 0.0f}, dn;
    KfNormalizeVector(&dn, &d);
    const KfColorQXGL dim = {0.3f, 0.3f, 0.3f, 1.0f};
    m_light[1] = UiLight(front, dim, &dn);
    if (!CamMgr_GetCameraPtr(kUiEnv2D)) return;
    UiCamera(kUiEnv2D);
    QbEnv* flat = EnvMgr_GetEnvPtr(kUiEnv2D);
    if (!flat) return;
    m_light[4] = UiLight(flat, ambient, nullptr);
    KfVectorQXGL e = {0.0f, KfCos(kUiLightAngle), -KfSin(kUiLightAngle), 0.0f}, en;
    KfNormalizeVector(&en, &e);
    const KfColorQXGL white = {1.0f, 1.0f, 1.0f, 1.0f};
    m_light[5] = UiLight(flat, white, &en);
}

int CModeCtrl::ModeControl() {
    if (m_mode != kModePowerOn && (GetSwSysPress() & 0x81)) ConfigMgr_EnterTestMode();
    if (!m_changeRequested) return 0;
    // The request stays set in this branch. With m_modeTask now null, the next frame takes the
    // other branch; if there was no mode task to begin with, the new mode starts at once.
    if (m_modeTask) {
        m_modeTask->KillFamily();
        m_modeTask->Kill();
        m_modeTask = nullptr;
        SetBackColor(0.0f, 0.0f, 0.0f, 0.0f);
        SetScrOffset();
        JobMgr_ReqFreeAllDataBankOfType(3);
        JobMgr_Flush();
        ZvPrint("modecontrol: ReqFreeAllDataBank\n");
    } else {
        SetMode(m_nextMode);
        // Cleared before the factory runs, so a request made while the new mode is being created
        // is kept for the next frame.
        m_changeRequested = 0;
        ModeChangeInit();
        if (m_table[m_mode].factory) m_table[m_mode].factory();
    }
    ResetBgDrawing();
    return 1;
}

int CModeCtrl::ModeChangeInit() {
    SoundMgr_ClearOnGame();
    FrameRateMgr_ChangeFrameRate(5, 20);
    QbDPrintSetSize(8);
    QbDPrintSetColor(0xFFFFFFFFu);
    const unsigned total = unsigned(ZvTimerCountToMilli(ZvTimerGetCount() - g_PowerOnTimer) / 1000);
    unsigned days, hours, minutes, seconds;
    ConvTime_dhms(&days, &hours, &minutes, &seconds, total);
    // Days are folded into the hours: 93784 seconds is 1 day, 2 hours, 3 minutes and 4 seconds,
    // printed as 26:03:04.
    ZvErrorPrint("=== [%d](%d:%02d:%02d) ===", m_mode, hours + 24 * days, minutes, seconds);
    AppGarbageCollectionOnce(kMemCollectModeChangeUs);
    return 1;
}

void CModeCtrl::Post() {
    ++m_framesInMode;
    const int advance = m_table[m_mode].autoAdvance;
    // A credit or start request that came first keeps its mode.
    if (advance != 0 && m_framesInMode >= advance && !m_changeRequested) {
        const int region = ConfigMgr_GetRegion();
        SetNextMode(m_table[m_mode].next[region >= 0 && region < 3 ? region : 0]);
    }
}

void CModeCtrl::Main() {
    // Once the sequence has matched, input is ignored until InitTips clears the flag, so the cue
    // plays once.
    if (m_mode == kModeGame || g_TipFlag) return;
    uint8_t letter = 0;
    if (pGunMgr) {
        const CGunMgr::INPUT_SET* in = pGunMgr->input;
        // Either player's gun counts, and a trigger wins over a weapon button held in the same
        // frame.
        if (in[0].trigger || in[1].trigger)
            letter = kTipTrigger;
        else if (in[0].weaponButton || in[1].weaponButton)
            letter = kTipWeapon;
    }
    if (!letter) {
        g_TipInputFlag = 1;
    } else if (g_TipInputFlag) {
        memmove(g_TipBuf, g_TipBuf + 1, sizeof g_TipBuf - 1);
        g_TipBuf[sizeof g_TipBuf - 1] = letter;
        g_TipInputFlag = 0;
    }
    FixTips();
}

// ---- free functions -------------------------------------------------------------------------

MlTask* NewMainMode(MlTaskSystem* system) { return new CModeCtrl(system, MainModeInitFuncTbl, 0); }

void DeleteMainMode() {
    if (!ModeCtrl) return;
    ModeCtrl->Kill();
    ModeCtrl = nullptr;
}

namespace {
int s_mainMode = kModePowerOn;
}  // namespace

// s_mainMode follows ModeCtrl_SetMainMode alone, not the changes the controller makes itself.
int GetMainMode() { return ModeCtrl ? ModeCtrl->m_mode : s_mainMode; }
void ModeCtrl_SetMainMode(int mode) {
    s_mainMode = mode;
    if (ModeCtrl) ModeCtrl->SetMode(mode);
}
int ModeCtrl_IsChangePending() { return ModeCtrl ? ModeCtrl->m_changeRequested : 0; }
MlTask* ModeCtrlTask() { return ModeCtrl; }
int ModeCtrl_SetNextMode(int mode) { return ModeCtrl ? ModeCtrl->SetNextMode(mode) : mode; }
void ModeCtrl_SetModeTask(MlTask* task) {
    if (ModeCtrl) ModeCtrl->m_modeTask = task;
}

int SetScrOffset() {
    // Whatever the angle, the offset lies 4 units from the centre; the first call, with scoff 0,
    // gives (0, 4).
    const int angle = scoff * 16384;
    EnvMgr_SetUIEnvOffset(4.0f * KfSin(angle), 4.0f * KfCos(angle));
    ++scoff;
    return 1;
}

void InitTips() {
    g_TipInputFlag = 1;
    memset(g_TipBuf, 0, sizeof g_TipBuf);
    g_TipFlag = 0;
}

void FixTips() {
    // Only the last seven letters are compared, so earlier wrong ones do no harm: STTSTTSTTT
    // matches because it ends in STTSTTT.
    if (memcmp(g_TipBuf + sizeof g_TipBuf - kTipLength, kTipSequence, kTipLength) != 0) return;
    g_TipFlag = 1;
    SoundMgr_SePlay(kTipCue, 1.0f);
}

void ConvTime_dhms(unsigned* days, unsigned* hours, unsigned* minutes, unsigned* seconds, unsigned total) {
    *days = total / 86400;
    *hours = total % 86400 / 3600;
    *minutes = total % 86400 % 3600 / 60;
    *seconds = total % 60;
}
