// The game's JVS manager over the framework's arcade I/O server: start-up, access to the
// shared context, and the general output byte with the start lamps and gun motors.
#pragma once

#include <cstdint>

struct ARCADE_CONTEXT;
struct JVS_NODE;

// General output byte 1.
constexpr uint8_t kJvsOutP1StartLamp = 0x80;
constexpr uint8_t kJvsOutP2StartLamp = 0x10;
constexpr uint8_t kJvsOutP1GunMotor = 0x40;
constexpr uint8_t kJvsOutP2GunMotor = 0x08;

// How long the program waits for the I/O server to start and for JVS communication to start
// before it goes on as a cabinet without JVS.
constexpr int64_t kJvsServerStartWaitUs = 10000000;
constexpr int64_t kJvsCommStartWaitUs = 10000000;

class CJvsMgr {
public:
    void Init();
    int PowOnInit();
    void ReqStart();
    int CheckStart();
    void ExecServer();
    void SetTestModeFlag(unsigned flag);

    static ARCADE_CONTEXT* GetArcadeContext(unsigned force);
    static JVS_NODE* GetNodeDataPtr(int node);

    uint8_t m_generalOutput1 = 0;
    int m_word = 0;
    int64_t m_reqStartUs = 0;  // when ReqStart asked for JVS communication
};

extern CJvsMgr* pJvsMgr;

void JvsMgr_Init();
int JvsMgr_PowOnInit();
void JvsMgr_ReqStart();
int JvsMgr_CheckStart();
void JvsMgr_ExecServer();
unsigned char JvsMgr_GetGeneralOutput1();
void JvsMgr_SetGeneralOutput1(unsigned char value);
void JvsMgr_Finish();
void JvsMgr_DispDebug();
void JvsMgr_DebugInit();

void OutputPlStartLamp(unsigned player1, unsigned player2);
void OutputPlGunVibrator(unsigned player1, unsigned player2);
int IsGunVibratorEnable();

// The byte operations themselves, on a given output byte.
uint8_t JvsStartLampByte(uint8_t byte, unsigned player1, unsigned player2);
uint8_t JvsGunVibratorByte(uint8_t byte, unsigned player1, unsigned player2);
