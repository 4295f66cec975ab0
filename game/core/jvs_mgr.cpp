// The JVS manager: the I/O server's start, the shared context and the output byte.
#include "game/core/jvs_mgr.h"

#include <pthread.h>
#include <time.h>

#include <cstring>

#include "board/am_jvsp.h"
#include "framework/zv_arcade.h"
#include "framework/zv_error.h"
#include "framework/zv_thread.h"
#include "game/core/upper_links.h"

CJvsMgr* pJvsMgr = nullptr;

namespace {

constexpr int kPollUs = 1000;

int64_t MonotonicUs() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

void Nap() {
    timespec t = {0, kPollUs * 1000};
    nanosleep(&t, nullptr);
}

bool JvsRunning() { return bHaveJvs && bEnableJvs; }

// The server's second start step, whose bus resets settle for two seconds, runs on a thread of
// its own while the power-on frames before the start check, which need no board, go on. Its
// stack holds the board-state saves' paths.
constexpr size_t kStartStepStackBytes = 1u << 20;

struct StartStep {
    pthread_t thread;
    bool running = false;
    ~StartStep() { Join(); }
    void Join() {
        if (running) pthread_join(thread, nullptr);
        running = false;
    }
} s_startStep;

void* RunStartStep(void*) {
    ZvArcadeServerInitialize();
    return nullptr;
}

void JoinStartStep() { s_startStep.Join(); }

}  // namespace

uint8_t JvsStartLampByte(uint8_t byte, unsigned player1, unsigned player2) {
    return uint8_t((player1 ? kJvsOutP1StartLamp : 0) | (byte & 0x6F) | (player2 ? kJvsOutP2StartLamp : 0));
}

uint8_t JvsGunVibratorByte(uint8_t byte, unsigned player1, unsigned player2) {
    uint8_t b = uint8_t((byte & 0xB7) + (player1 ? kJvsOutP1GunMotor : 0));
    if (player2) b |= kJvsOutP2GunMotor;
    return b;
}

void CJvsMgr::Init() {
    m_generalOutput1 = 0;
    m_word = 1;
}

int CJvsMgr::PowOnInit() {
    ZvArcadeServerStart();
    // The server reports started at once on this board; the wait is bounded all the same, so
    // a server that never starts leaves a cabinet without JVS rather than a program hung.
    const int64_t start = MonotonicUs();
    while (ZvArcadeServerGetStatus() != kZvArcadeStarted) {
        if (MonotonicUs() - start >= kJvsServerStartWaitUs) {
            ZvErrorPrint("JvsMgr: the arcade I/O server did not report started (status %d) within %d s; going on "
                         "without JVS",
                         ZvArcadeServerGetStatus(), int(kJvsServerStartWaitUs / 1000000));
            bHaveJvs = 0;
            return ZvArcadeServerGetStatus();
        }
        Nap();
    }
    return kZvArcadeStarted;
}

void CJvsMgr::ReqStart() {
    if (!bHaveJvs || s_startStep.running) return;
    m_reqStartUs = MonotonicUs();
    const int error = ZvThreadMake(&s_startStep.thread, kStartStepStackBytes, RunStartStep, nullptr);
    if (error == 0) {
        s_startStep.running = true;
        return;
    }
    // Without the step there is no board to play on: the program ends after this frame.
    ZvErrorPrint("JvsMgr: the thread that starts the JVS I/O boards cannot be made (%s); the program ends",
                 strerror(error));
    bHaveJvs = 0;
    g_AppFatalError = 1;
    AppRequestQuit();
}

// Waits for the start step rather than let frames pass, so the frame JVS starts in does not
// depend on the machine's speed (the board is first used only once it is up).
int CJvsMgr::CheckStart() {
    if (!bHaveJvs) return 0;
    while (ZvArcadeServerGetStatus() != kZvArcadeInitialized) {
        if (MonotonicUs() - m_reqStartUs >= kJvsCommStartWaitUs) {
            ZvErrorPrint("JvsMgr: JVS communication did not start (status %d) within %d s; going on without JVS",
                         ZvArcadeServerGetStatus(), int(kJvsCommStartWaitUs / 1000000));
            bHaveJvs = 0;
            return 0;
        }
        Nap();
    }
    JoinStartStep();
    bEnableJvs = 1;
    return 1;
}

ARCADE_CONTEXT* CJvsMgr::GetArcadeContext(unsigned force) {
    if (force) return ZvArcadeServerGetSharedContext();
    return JvsRunning() ? ZvArcadeServerGetSharedContext() : nullptr;
}

JVS_NODE* CJvsMgr::GetNodeDataPtr(int) {
    return JvsRunning() ? &ZvArcadeServerGetSharedContext()->node[0] : nullptr;
}

void CJvsMgr::ExecServer() {
    if (!JvsRunning()) return;
    ARCADE_CONTEXT* c = ZvArcadeServerGetSharedContext();
    if (c->nodeCount <= 0) return;
    amJvspReqGeneralOutput1(&c->node[0].req, 1, &m_generalOutput1);
}

void CJvsMgr::SetTestModeFlag(unsigned flag) {
    if (JvsRunning()) ZvArcadeServerGetSharedContext()->testMode = int32_t(flag);
}

void JvsMgr_Init() {
    if (!pJvsMgr) pJvsMgr = new CJvsMgr;
    pJvsMgr->Init();
}

int JvsMgr_PowOnInit() { return pJvsMgr ? pJvsMgr->PowOnInit() : 0; }

void JvsMgr_ReqStart() {
    if (pJvsMgr) pJvsMgr->ReqStart();
}

int JvsMgr_CheckStart() { return pJvsMgr ? pJvsMgr->CheckStart() : 0; }

void JvsMgr_ExecServer() {
    if (pJvsMgr) pJvsMgr->ExecServer();
}

unsigned char JvsMgr_GetGeneralOutput1() { return pJvsMgr ? pJvsMgr->m_generalOutput1 : 0; }

void JvsMgr_SetGeneralOutput1(unsigned char value) {
    if (pJvsMgr) pJvsMgr->m_generalOutput1 = value;
}

void JvsMgr_Finish() {
    // A start step still under way finishes before the board library stops under it.
    JoinStartStep();
    ZvArcadeServerFinish();
    delete pJvsMgr;
    pJvsMgr = nullptr;
}

void JvsMgr_DispDebug() {}
void JvsMgr_DebugInit() {}

void OutputPlStartLamp(unsigned player1, unsigned player2) {
    if (pJvsMgr) pJvsMgr->m_generalOutput1 = JvsStartLampByte(pJvsMgr->m_generalOutput1, player1, player2);
}

void OutputPlGunVibrator(unsigned player1, unsigned player2) {
    if (pJvsMgr) pJvsMgr->m_generalOutput1 = JvsGunVibratorByte(pJvsMgr->m_generalOutput1, player1, player2);
}

int IsGunVibratorEnable() { return 1; }
