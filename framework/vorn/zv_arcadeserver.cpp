// The arcade server: start in two steps, the per-frame send and idle steps, credit events and
// backup write-back, and the stop.
#include <atomic>
#include <cstring>
#include <string>

#include "board/am_backup.h"
#include "board/am_credit.h"
#include "board/am_dipsw.h"
#include "board/am_eeprom.h"
#include "board/am_hwmonitor.h"
#include "board/am_jvs.h"
#include "board/am_lib.h"
#include "framework/internal/zv_arcade_internal.h"
#include "framework/zv_error.h"
#include "platform/input/pf_input.h"
#include "platform/pf_sim.h"

ARCADE_CONTEXT g_zvArcadeContext;

namespace {

// Read by a thread that waits for a start step another runs.
std::atomic<int> s_Status{kZvArcadeNotStarted};
// A credit event whose command could not be appended yet.
AM_CREDIT_EVENT s_heldEvent;
bool s_eventHeld = false;
long s_backupWrites = 0;

constexpr int64_t kEepromWriteDelayUs = 5000;

enum WhenUnreadable { kKeepDefaults, kWriteDefaults };

// Names of the records whose defaults were written over what a device held, by device.
struct ResetRecords {
    std::string eeprom, sram;
};

// Reads one system record with the duplicate rule; on failure installs its defaults and, for
// most records, writes them back so the next start finds valid copies (and notes the name).
// False when the record holds its defaults.
bool ReadRecord(void* record, const AM_BACKUP_RECORD* pair, bool deviceUp, void (*defaults)(void*),
                WhenUnreadable unreadable, const char* name, ResetRecords* resets) {
    if (!deviceUp) {
        defaults(record);
        return false;
    }
    if (amBackupRecordReadDup(pair, record) == 0) return true;
    defaults(record);
    if (unreadable != kWriteDefaults) return false;
    amBackupRecordWriteDup(record, pair);
    std::string& list = pair->device == &amBackupDevInfo_BbBuSram ? resets->sram : resets->eeprom;
    list += (list.empty() ? "" : ", ") + std::string(name);
    return false;
}

void AllDefaults(ARCADE_CONTEXT& c) {
    amSysData_InitStatic(&c.sysStatic);
    amSysData_InitNetworkType(&c.sysNetworkType);
    amSysData_InitNetwork(&c.sysEth0);
    amSysData_InitNetwork(&c.sysEth1);
    amSysData_InitCredit(&c.sysCredit);
    amSysData_InitBackup(&c.sysBackup);
}

void ReadSystemRecords(ARCADE_CONTEXT& c) {
    c.backupResult = amBackupInit();
    if (c.backupResult < 0) {
        AllDefaults(c);
        c.sysCreditDefaults = 1;
        return;
    }
    const bool eeprom = c.eepromResult >= 0;
    ResetRecords r;
    ReadRecord(&c.sysStatic, amSysDataRecord_Static, eeprom, amSysData_InitStatic, kKeepDefaults, "static", &r);
    ReadRecord(&c.sysNetworkType, amSysDataRecord_NetworkType, eeprom, amSysData_InitNetworkType, kWriteDefaults,
               "network type", &r);
    ReadRecord(&c.sysEth0, amSysDataRecord_Eth0, eeprom, amSysData_InitNetwork0, kWriteDefaults, "eth0", &r);
    ReadRecord(&c.sysEth1, amSysDataRecord_Eth1, eeprom, amSysData_InitNetwork1, kWriteDefaults, "eth1", &r);
    c.sysCreditDefaults =
        !ReadRecord(&c.sysCredit, amSysDataRecord_Credit, eeprom, amSysData_InitCredit, kWriteDefaults, "credit", &r);
    ReadRecord(&c.sysBackup, amSysDataRecord_Backup, c.basebdAvailable != 0, amSysData_InitBackup, kWriteDefaults,
               "backup", &r);
    // A stored image the simulated board loaded keeps its copy as found, and the operator hears of it.
    if (!r.eeprom.empty()) PfSimNoteRecordsReset("/dev/i2c/0", r.eeprom.c_str());
    if (!r.sram.empty()) PfSimNoteRecordsReset("/dev/lbb", r.sram.c_str());
}

// A credit record that passed its checks may still hold a configuration the credit engine
// refuses (0 coins a credit): the engine then runs on its own defaults (99 credits at most),
// not the region's. It is said, and flagged as a reset record is, so the game puts its
// region's prices in.
void NoteRefusedCreditConfig(ARCADE_CONTEXT& c) {
    if (c.sysCreditDefaults || amCreditContext != kAmCreditDefaultsInUse) return;
    c.sysCreditDefaults = 1;
    static const char* const kNames[] = {
        "the maximum credits", "the maximum service credits", "the number of players", "the own-credits switch",
        "the service-per-player switch", "byte 5", "byte 6", "the free-play switch", "coin slot 1's multiplier",
        "coin slot 2's multiplier", "the coins a bonus coin takes", "the coins a credit takes"};
    int lo = 0, hi = 0;
    const int byte = amCreditConfigFault(c.sysCredit.config, &lo, &hi);
    if (byte < 0) return;
    const std::string name = byte < int(sizeof kNames / sizeof kNames[0])
                                 ? kNames[byte]
                                 : "the cost of game kind " + std::to_string(byte - kAmCreditCost);
    ZvErrorPrint("ArcadeServer: the stored credit configuration was refused (%s is %d; it takes %s%d to %d); it "
                 "starts again from the defaults, the credits kept",
                 name.c_str(), int(c.sysCredit.config[byte]), byte == kAmCreditBonus ? "0 or " : "", lo, hi);
}

void RouteCoins(ARCADE_CONTEXT& c) {
    if (c.nodeCount == 1) {
        // Coin slot k of the one node credits player k.
        amCreditSetDistribution(0x20, 0);
        c.coinNode[0] = c.node[0].address;
    } else if (c.nodeCount >= 2) {
        // Group 1 (record 0) credits player 0, group 2 (record 1) player 1.
        amCreditSetDistribution(0x10, 0x11);
        c.coinNode[0] = static_cast<uint8_t>(c.nodeCount);
        c.coinNode[1] = static_cast<uint8_t>(c.nodeCount - 1);
    }
}

}  // namespace

int __AmInitFunction0() {
    ARCADE_CONTEXT& c = g_zvArcadeContext;
    memset(&c, 0, sizeof c);
    s_eventHeld = false;
    s_backupWrites = 0;
    c.libResult = amLibInit(nullptr);
    if (c.libResult < 0) return -1;
    c.dipswResult = amDipswInit();
    if (c.dipswResult == 0) amDipswGetData(&c.dipsw);
    return 0;
}

int __AmInitFunction1() {
    ARCADE_CONTEXT& c = g_zvArcadeContext;
    c.basebdAvailable = amLibIsBasebdAvailable();
    c.hmResult = amHmInit();
    c.eepromResult = amEepromInit();
    amEepromSetWorkaround("i2csleep", kEepromWriteDelayUs);
    c.jvsResult = -1;
    if (c.basebdAvailable) {
        c.jvsResult = amJvsInit();
        if (c.jvsResult == 0) {
            int count = amJvsGetNodes();
            c.nodeCount = count < 0 ? 0 : (count > kZvArcadeNodes ? kZvArcadeNodes : count);
            for (int i = 0; i < c.nodeCount; i++)
                if (!ZvArcadeIdentifyNode(&c.node[i], static_cast<uint8_t>(c.nodeCount - i))) return -1;
        }
    }
    ReadSystemRecords(c);
    amCreditInit(c.sysCredit.config, c.sysBackup.creditData, c.sysBackup.bookkeeping);
    NoteRefusedCreditConfig(c);
    RouteCoins(c);
    c.testMode = 0;
    return 0;
}

int __AmExitFunction() {
    ARCADE_CONTEXT& c = g_zvArcadeContext;
    if (c.backupResult >= 0) amBackupExit();
    if (c.creditResult >= 0) amCreditExit();
    if (c.jvsResult >= 0) amJvsExit();
    if (c.eepromResult >= 0) amEepromExit();
    if (c.hmResult >= 0) amHmExit();
    if (c.dipswResult >= 0) amDipswExit();
    if (c.libResult < 0) return c.libResult;
    return amLibExit();
}

void amLibUpdateCreditEvent() {
    ARCADE_CONTEXT& c = g_zvArcadeContext;
    if (!s_eventHeld) {
        const AM_CREDIT_EVENT* e = amCreditGetEvent();
        if (!e) return;
        s_heldEvent = *e;
        s_eventHeld = true;
    }
    const AM_CREDIT_EVENT& e = s_heldEvent;
    // Only coin decrements have a receiver here; meter pulses come from group 0, which the
    // server never feeds.
    if (e.kind != kAmCreditEventDecrement || c.nodeCount <= 0 || (e.a != 1 && e.a != 2)) {
        s_eventHeld = false;
        return;
    }
    JVS_NODE* n = ZvArcadeNodeAt(c.coinNode[e.a - 1]);
    if (!n) {
        s_eventHeld = false;
        return;
    }
    // A request in flight was sent already; the command waits for the next one.
    if (n->pending) return;
    if (amJvspReqCoinDecrement(&n->req, static_cast<uint8_t>(e.b), static_cast<uint16_t>(e.c)) == 0)
        s_eventHeld = false;
}

void amLibUpdateBackup() {
    ARCADE_CONTEXT& c = g_zvArcadeContext;
    amCreditLoadData(c.sysBackup.creditData);
    amCreditLoadBookkeeping(c.sysBackup.bookkeeping);
    const int data = amCreditIsModified(1), book = amCreditIsModified(2);
    if (data || book) c.backupDirty = 1;
    // A failed write keeps the record dirty, so it is tried again on every idle step.
    if (c.backupDirty && amBackupRecordWriteDup(&c.sysBackup, amSysDataRecord_Backup) == 0) {
        c.backupDirty = 0;
        s_backupWrites++;
    }
}

int ZvArcadeServerStart() {
    s_Status = kZvArcadeStarting;
    int r = __AmInitFunction0();
    s_Status = kZvArcadeStarted;
    return r;
}

int ZvArcadeServerInitialize() {
    int r = __AmInitFunction1();
    s_Status = kZvArcadeInitialized;
    return r;
}

void ZvArcadeServerExecute() {
    if (s_Status < kZvArcadeStarted) return;
    // Timed inputs of the simulated I/O boards belong to the frame whose requests go out now.
    PfSimInputFrame();
    JvsSend();
}

void ZvArcadeServerIdleExecute() {
    if (s_Status < kZvArcadeStarted) return;
    PushswServer();
    JvsReceive();
    JvsSendPre();
    // Until the credit engine runs there is nothing to book, and the in-memory records hold
    // defaults that must not replace what backup holds.
    if (g_zvArcadeContext.testMode || !amCreditCheckInit()) return;
    amLibUpdateCreditEvent();
    amLibUpdateBackup();
}

int ZvArcadeServerFinish() {
    int r = __AmExitFunction();
    s_Status = kZvArcadeNotStarted;
    return r;
}

int ZvArcadeServerGetStatus() { return s_Status; }

long ZvArcadeServerGetBackupWriteCount() { return s_backupWrites; }

ARCADE_CONTEXT* ZvArcadeServerGetSharedContext() { return &g_zvArcadeContext; }
