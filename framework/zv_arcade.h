// The arcade server: the framework's bridge to the arcade board. It starts the board library in
// two steps, exchanges one JVS request and reply per node per frame, turns coin counters into
// credits through the credit engine, sends coin-counter decrements back to the I/O board, and
// writes the credit and bookkeeping record back to backup when it changed. Everything the game
// reads about the cabinet is gathered in the one shared ARCADE_CONTEXT.
#pragma once

#include <cstdint>

#include "board/am_jvsp.h"
#include "board/am_sysdata.h"

// One switch byte with its edges.
struct DIGITALSW {
    uint8_t current;
    uint8_t previous;
    uint8_t pressed;   // current AND NOT previous
    uint8_t released;  // previous AND NOT current
};

struct JVS_ANALOG {
    int16_t current;
    int16_t previous;
    int16_t delta;
};

constexpr int kZvArcadeNodes = 31;
constexpr int kZvArcadeOkRing = 600;
constexpr int kZvArcadeSwitchGroups = 5;
constexpr int kZvArcadeAnalogChannels = 8;
// Longest wait for a node's reply within one idle step, polling without sleeping.
constexpr int64_t kZvArcadeReplyWaitUs = 15000;
// Nodes served per frame outside test mode.
constexpr int kZvArcadeServedNodes = 2;

// JVS switch bits: the system byte's TEST, a player's first byte.
constexpr uint8_t kJvsSwTest = 0x80;
constexpr uint8_t kJvsSwStart = 0x80;
constexpr uint8_t kJvsSwService = 0x40;
constexpr uint8_t kJvsSwUp = 0x20;
constexpr uint8_t kJvsSwDown = 0x10;
constexpr uint8_t kJvsSwLeft = 0x08;
constexpr uint8_t kJvsSwRight = 0x04;
constexpr uint8_t kJvsSwPush1 = 0x02;
constexpr uint8_t kJvsSwPush2 = 0x01;
constexpr uint8_t kJvsSwPush3 = 0x80;  // second byte

// Switch groups of a node: the system byte, then player 1's two bytes and player 2's two.
enum { kJvsSwSystem = 0, kJvsSwP1First = 1, kJvsSwP1Second = 2, kJvsSwP2First = 3, kJvsSwP2Second = 4 };

struct JVS_NODE {
    uint8_t address;  // 0: no node
    _AM_JVS_NODE_INFO info;
    DIGITALSW sw[kZvArcadeSwitchGroups];
    JVS_ANALOG analog[kZvArcadeAnalogChannels];
    int32_t pending;   // 1 while a request is in flight
    int64_t sendTime;  // monotonic microseconds of the hand-over
    AM_JVS_REQ req;    // this frame's request; open for further commands until the send
    AM_JVS_ACK reply;  // the last reply
    int32_t errorCount;
    uint8_t okRing[kZvArcadeOkRing];
    int32_t okRingPos;
    int32_t okRingSize;
    int32_t okCount;
};

struct ARCADE_CONTEXT {
    int32_t libResult;
    int32_t basebdAvailable;
    int32_t dipswResult;
    uint8_t dipsw;     // read once at start
    DIGITALSW pushsw;  // bit 0 the board's TEST button, bit 1 its SERVICE button
    int32_t hmResult;
    int32_t eepromResult;
    int32_t jvsResult;  // -1 without baseboard
    int32_t nodeCount;
    JVS_NODE node[kZvArcadeNodes];  // record 0 holds the highest address
    int32_t creditResult;
    uint8_t coinNode[2];  // addresses feeding coin groups 1 and 2 (0: none)
    int32_t backupResult;
    AM_SYSDATAwH_STATIC sysStatic;
    AM_SYSDATAwH_NETWORK_TYPE sysNetworkType;
    AM_SYSDATAwH_NETWORK sysEth0;
    AM_SYSDATAwH_NETWORK sysEth1;
    AM_SYSDATAwH_BACKUP sysBackup;
    AM_SYSDATAwH_CREDIT sysCredit;
    // 1 when the credit record could not be read at the start and holds the board library's
    // defaults; the game puts its own in (and clears it).
    int32_t sysCreditDefaults;
    int32_t backupDirty;  // 1 while the backup record waits to be written
    // Nonzero: every node is served, coin counters read 0x8000, credit events and backup
    // write-back pause. The game clears it when it leaves its test mode.
    int32_t testMode;
};

enum ZvArcadeStatus { kZvArcadeNotStarted = 0, kZvArcadeStarting = 1, kZvArcadeStarted = 2, kZvArcadeInitialized = 3 };

// First start step: board library and DIP switches. 0, or -1 when the library did not start.
int ZvArcadeServerStart();
// Second start step: hardware monitor, EEPROM, JVS and node identities, backup and system
// records, credit engine, coin routing. 0, or -1 when a node's identity exchange failed.
int ZvArcadeServerInitialize();
// Sends this frame's requests; called before the buffer swap.
void ZvArcadeServerExecute();
// Push switches, replies, next requests, credit events and backup write-back; called after
// the buffer swap.
void ZvArcadeServerIdleExecute();
// Stops the board modules; the board library stop's result.
int ZvArcadeServerFinish();
int ZvArcadeServerGetStatus();
ARCADE_CONTEXT* ZvArcadeServerGetSharedContext();
// Backup records written back since the first start step (for diagnostics and samples).
long ZvArcadeServerGetBackupWriteCount();

// The steps behind the entry points, in the board library's names.
int __AmInitFunction0();
int __AmInitFunction1();
int __AmExitFunction();
void amLibUpdateCreditEvent();
void amLibUpdateBackup();
