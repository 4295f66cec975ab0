// The configuration manager: screen, region, the three records and the bookkeeping.
#include "game/core/config_mgr.h"

#include <cmath>
#include <cstring>
#include <string>

#include "board/am_backup.h"
#include "board/am_credit.h"
#include "board/am_sysdata.h"
#include "framework/zv_arcade.h"
#include "framework/zv_error.h"
#include "framework/zv_timer.h"
#include "game/core/upper_links.h"
#include "game/core/bank_table.h"
#include "game/core/job_mgr.h"
#include "game/core/jvs_mgr.h"
#include "platform/pf_sim.h"

// Keeps the settings, bookkeeping and ranking records in memory and carries them to and from the
// board's backup devices. ConfigMgr_Init fills them with defaults, ConfigMgr_DeviceStart reads or
// repairs them, and ConfigMgr_ExecServer then writes back what was requested or failed before,
// until ConfigMgr_Finish makes a last attempt and deletes the manager. The game changes the
// records in memory and raises request flags; the bookkeeping calls also keep start times and
// pending flags that are turned into counts later. The free functions forward to pConfigMgr and do
// nothing or return fixed values when it is null.
CConfigMgr* pConfigMgr = nullptr;

namespace {

// Ratios compared as floats within 1e-10, which only an exactly equal float passes.
const float kRatios[6] = {1.25f, 4.0f / 3.0f, 5.0f / 3.0f, 1.7066667f, 1.7708334f, 16.0f / 9.0f};

// The manager points at these three buffers, so their contents outlive its deletion; Init sets
// them back to defaults.
UserEepRecord s_eep;
UserBackupRecord s_backup;
RankRecord s_rank;

// Null selects the framework timer. All times in the manager come through NowMs, so a replaced
// clock moves them together.
ConfigMgrClockFunc s_clock = nullptr;
uint64_t NowMs() { return s_clock ? s_clock() : ZvTimerCountToMilli(ZvTimerGetCount()); }

// The game's three records, and the board's credit configuration record, which the game
// writes as the keeper of the prices.
enum { kRecordEep = 0, kRecordBackup = 1, kRecordRank = 2, kRecordCredit = 3 };
// Indexed by the record numbers above, as are kRecordHolds and m_writeFailed; a new record needs
// its entry at the same position in each.
const char* const kRecordNames[kConfigMgrRecords] = {"user EEPROM", "user backup", "ranking", "credit"};
// What each holds, for the operator at exit.
const char* const kRecordHolds[kConfigMgrRecords] = {"settings and gun calibration", "play bookkeeping",
                                                     "ranking table", "prices"};
const char* const kRecordDevices[kConfigMgrRecords] = {"/dev/i2c/0", "/dev/lbb", "/dev/lbb", "/dev/i2c/0"};

// Second index of m_playFlags. The order must match the counts array in SetBookPlGameEnd, which
// pairs flag and counter by position.
enum { kFlagFirstPlay = 0, kFlagPlay = 1, kFlagContinuedGame = 2, kFlagContinue = 3 };

// The resident banks (load type 1) that the blood colour or the language replace.
template <class F>
void ForSubstitutedResidentBanks(F f) {
    // A bank is passed on once for each table row that names it, so the callback must bear repeats
    // if the tables share a bank.
    for (const BankPair& p : MildBankFileTable)
        if (DataBankTypeTable[p.bank].loadType == kBankLoadPowerOn1) f(p.bank);
    for (const BankPair& p : LangBankFileTable)
        if (DataBankTypeTable[p.bank].loadType == kBankLoadPowerOn1) f(p.bank);
}

// Both copies of a record as a memory holds them before anything was ever written there: every
// byte erased (0xFF, an EEPROM) or cleared (0x00, a backup SRAM). Read in small pieces; a read
// that fails is not blank.
bool RecordBlank(const AM_BACKUP_RECORD* pair) {
    uint8_t piece[64];
    // Stays -1 until the first byte read sets the fill value. Both copies must then hold that same
    // value: one copy of 0xFF and one of 0x00 is not blank.
    int blank = -1;
    for (int copy = 0; copy < 2; ++copy)
        for (uint32_t at = 0; at < pair[copy].size; at += sizeof piece) {
            // The last piece is cut to what remains: a record of 150 bytes is read as 64, 64 and
            // 22.
            const uint32_t n = pair[copy].size - at < sizeof piece ? pair[copy].size - at : uint32_t(sizeof piece);
            if (amBackupRead(pair[copy].device, pair[copy].offset + at, piece, n) < 0) return false;
            if (blank < 0) blank = piece[0];
            if (blank != 0x00 && blank != 0xFF) return false;
            for (uint32_t i = 0; i < n; ++i)
                if (piece[i] != blank) return false;
        }
    // Still negative when both sizes are 0 and nothing was read, which does not count as blank.
    return blank >= 0;
}

// A value out of range gives the fallback, not the nearest limit: a stored difficulty of 7 reads
// as 2, not 4.
int Clamped(int value, int low, int high, int fallback) { return value >= low && value <= high ? value : fallback; }
// Keeps the index within the two-element player arrays: 0 is the first player, and any other
// number, negative ones included, the second.
int Player(int p) { return p == 0 ? 0 : 1; }

}  // namespace

void ConfigMgr_SetClock(ConfigMgrClockFunc clock) { s_clock = clock; }

int ConfigMgrScreenRatioClass(unsigned width, unsigned height) {
    // Answers a zero height before the division.
    if (height == 0) return -1;
    const float ratio = float(width) / float(height);
    // The index of the matching entry is the class, so the order of kRatios is part of the result.
    // 1280 x 1024 gives 1.25 and class 0, 1920 x 1080 gives class 5, and 1366 x 768, about 1.7786,
    // matches none.
    for (int i = 0; i < 6; ++i)
        if (std::fabs(ratio - kRatios[i]) < 1e-10) return i;
    return -1;
}

CConfigMgr::CConfigMgr() : m_eep(&s_eep), m_backup(&s_backup), m_rank(&s_rank), m_eepRecords(), m_backupRecords(), m_rankRecords() {}

// Touches memory only. With m_deviceStarted at 0 the server and Finish leave the devices alone
// until DeviceStart has run, so defaults set here cannot overwrite stored records.
void CConfigMgr::Init(unsigned width, unsigned height) {
    m_eepRequest = m_backupRequest = m_rankRequest = 0;
    m_deviceStarted = m_settingsValid = 0;
    m_timeBaseMs = m_frozenStartMs = m_frozenPowerOnMs = m_gameStartMs = m_lastBackupWriteMs = 0;
    for (int p = 0; p < 2; ++p) {
        m_playStartMs[p] = m_triggerPressMs[p] = m_lastShakeMs[p] = 0;
        m_continuedThisGame[p] = m_triggerHeld[p] = m_shake[p] = m_shakePrevious[p] = 0;
        for (int& f : m_playFlags[p]) f = 0;
    }
    for (int& f : m_writeFailed) f = 0;
    m_eep = &s_eep;
    m_backup = &s_backup;
    m_rank = &s_rank;
    Defaults();
    m_screenWidth = width;
    m_screenHeight = height;
    m_screenRatio = ConfigMgrScreenRatioClass(width, height);
}

// Changes the buffers only; a caller that wants the defaults stored must set the region and write
// the records itself.
void CConfigMgr::Defaults() {
    UserEepRecordDefault(m_eep);
    UserBackupRecordDefault(m_backup);
    RankRecordDefault(m_rank);
}

// Falls back to region 0 without the JVS board, without an arcade context, or for a region code
// other than 1 and 2.
int CConfigMgr::GetRegion() const {
    if (!bHaveJvs) return 0;
    const ARCADE_CONTEXT* c = CJvsMgr::GetArcadeContext(1);
    if (!c) return 0;
    switch (c->sysStatic.region) {
    case 1: return 1;
    case 2: return 2;
    default: return 0;
    }
}

// The board's credit engine back to the region's defaults, and its records written.
void CConfigMgr::ResetCredits(int region) {
    ARCADE_CONTEXT* c = CJvsMgr::GetArcadeContext(1);
    if (!c) return;
    // Cleared because the region's prices are put in here, which leaves TakeRegionPrices nothing
    // to replace.
    c->sysCreditDefaults = 0;
    // The configuration is filled first: amCreditInit, amCreditLoadConfig and the record write
    // below all work on this same buffer.
    CreditConfigDefault(c->sysCredit.config, region);
    amCreditInit(c->sysCredit.config, c->sysBackup.creditData, c->sysBackup.bookkeeping);
    amCreditSetDistribution(32, 0);
    amCreditIsModified(0);
    amCreditLoadConfig(c->sysCredit.config);
    WriteRecord(kRecordCredit);
    AM_SYSDATAwH_BACKUP local;
    memset(&local, 0, sizeof local);
    // The backup record is read whole before its credit data and bookkeeping are handled, because
    // the write at the end puts the whole record back, other fields included.
    amBackupRecordReadDup(amSysDataRecord_Backup, &local);
    amCreditClear();
    amCreditIsModified(1);
    amCreditLoadData(local.creditData);
    amCreditIsModified(2);
    amCreditLoadBookkeeping(local.bookkeeping);
    amBackupRecordWriteDup(&local, amSysDataRecord_Backup);
}

// The board put its library's own prices (99 credits at most) into a credit record it could
// not read: the region's prices take their place, and the credits and bookkeeping, which live
// in the other memory, stay as they are.
void CConfigMgr::TakeRegionPrices(int region) {
    ARCADE_CONTEXT* c = CJvsMgr::GetArcadeContext(1);
    // Acts only while the flag says the board's own prices are in place; prices that were read
    // from the record stay. Clearing the flag makes the replacement happen once.
    if (!c || !c->sysCreditDefaults) return;
    c->sysCreditDefaults = 0;
    CreditConfigDefault(c->sysCredit.config, region);
    // Unlike ResetCredits, this hands the engine a new configuration without initialising or
    // clearing it, which is what leaves the credits alone.
    if (amCreditSetConfig(c->sysCredit.config) == 0) amCreditIsModified(0);
    WriteRecord(kRecordCredit);
}

// One record that cannot be used starts again from its defaults on its own; nothing else is
// touched. A device that answered keeps its image as found beside it; the reset is said once.
// A record never written (`blank`) is no failure: the caller says so once for all of them.
void CConfigMgr::ResetRecord(int which, int readResult, int region, bool blank) {
    if (which == kRecordEep) {
        UserEepRecordDefault(m_eep);
        // Stamped with the cabinet's region so that the comparison in DeviceStart matches at the
        // next start; a mismatch there would reset the other records and the credits too.
        m_eep->region = uint8_t(region);
    } else if (which == kRecordBackup) {
        UserBackupRecordDefault(m_backup);
    } else {
        RankRecordDefault(m_rank);
    }
    // -10 and below: the device answered, and neither copy passed its checks.
    const bool checked = readResult <= -10;
    // Three cases: a blank record is silent here, a result such as -3 is reported as unreadable,
    // and one such as -12 as failing its checks, unless PfSimNoteRecordsReset returns nonzero.
    if (!blank && !checked)
        ZvErrorPrint("ConfigMgr: the %s record cannot be read (%d); it starts from its defaults", kRecordNames[which],
                     readResult);
    else if (!blank && !PfSimNoteRecordsReset(kRecordDevices[which], kRecordNames[which]))
        ZvErrorPrint("ConfigMgr: the %s record failed its checks in both copies (%d); it was reset to its defaults",
                     kRecordNames[which], readResult);
    // Stores the defaults at once. If that fails, WriteRecord leaves the failure flag set and the
    // server tries again.
    WriteRecord(which);
}

void CConfigMgr::DeviceStart() {
    const uint64_t now = NowMs();
    // Without the JVS board the defaults count as valid settings, but m_deviceStarted stays 0, so
    // ExecServer and Finish write nothing.
    if (!bHaveJvs) {
        Defaults();
        m_settingsValid = 1;
        m_lastBackupWriteMs = now;
        return;
    }
    // The record pairs must be set up before the reads, and Write uses the same pairs later.
    // Bookkeeping and ranking share one device at different offsets.
    GameRecordPair(m_eepRecords, &amBackupDevInfo_MbEeprom, kUserEepOffset, sizeof(UserEepRecord));
    GameRecordPair(m_backupRecords, &amBackupDevInfo_BbBuSram, kUserBackupOffset, sizeof(UserBackupRecord));
    GameRecordPair(m_rankRecords, &amBackupDevInfo_BbBuSram, kRankOffset, sizeof(RankRecord));
    const int read[3] = {amBackupRecordReadDup(m_eepRecords, m_eep), amBackupRecordReadDup(m_backupRecords, m_backup),
                         amBackupRecordReadDup(m_rankRecords, m_rank)};
    const int region = GetRegion();
    // The region is compared only after a successful read, since otherwise m_eep holds no stored
    // region. A mismatch resets everything together, while the other branch repairs record by
    // record.
    if (read[kRecordEep] == 0 && m_eep->region != region) {
        ZvErrorPrint("ConfigMgr: the settings were written for region %d and this cabinet is region %d; settings, "
                     "bookkeeping, ranking and credits start from the region's defaults",
                     int(m_eep->region), region);
        Defaults();
        m_eep->region = uint8_t(region);
        // Writes the three game records; ResetCredits below writes the credit record and the
        // board's backup record.
        for (int which = 0; which < 3; ++which) WriteRecord(which);
        ResetCredits(region);
    } else {
        // A copy that cannot be read leaves its buffer as defaults, not as half a record.
        const AM_BACKUP_RECORD* pairs[3] = {m_eepRecords, m_backupRecords, m_rankRecords};
        std::string fresh;
        for (int which = 0; which < 3; ++which) {
            if (read[which] == 0) continue;
            // Blankness is looked for only when the device answered, so a device that cannot be
            // read is reported as such and not as new.
            const bool blank = read[which] <= -10 && RecordBlank(pairs[which]);
            if (blank) fresh += std::string(fresh.empty() ? "" : ", ") + kRecordNames[which];
            ResetRecord(which, read[which], region, blank);
        }
        if (!fresh.empty())
            ZvErrorPrint("ConfigMgr: nothing stored yet (%s: a blank memory); starting from the defaults",
                         fresh.c_str());
        TakeRegionPrices(region);
    }
    // Chosen so that now minus the base continues the stored total. The unsigned wrap is harmless:
    // with 3600000 ms stored and a clock of 5000, the base wraps below zero, and at 6000 the
    // difference is 3601000.
    m_timeBaseMs = now - m_backup->powerOnMs;
    m_deviceStarted = 1;
    m_frozenStartMs = m_frozenPowerOnMs = 0;
    m_settingsValid = 1;
    m_lastBackupWriteMs = now;
}

// Both copies of one record: 0 or the board library's code.
int CConfigMgr::Write(int which) {
    // The credit record lives in the arcade context and goes out through the board library's own
    // record pair. Without a context there is nothing to write, and the 0 counts as success.
    if (which == kRecordCredit) {
        ARCADE_CONTEXT* c = CJvsMgr::GetArcadeContext(1);
        return c ? amBackupRecordWriteDup(&c->sysCredit, amSysDataRecord_Credit) : 0;
    }
    void* buffer = which == kRecordEep ? static_cast<void*>(m_eep) : which == kRecordBackup ? static_cast<void*>(m_backup)
                                                                                            : static_cast<void*>(m_rank);
    const AM_BACKUP_RECORD* pair = which == kRecordEep ? m_eepRecords : which == kRecordBackup ? m_backupRecords : m_rankRecords;
    return amBackupRecordWriteDup(buffer, pair);
}

// A failure is said once and the record waits for the next run.
bool CConfigMgr::WriteRecord(int which) {
    // The failure flag does two jobs: it makes ExecServer repeat the write, and it limits the
    // messages to one at the first failure and one at the recovery.
    const int result = Write(which);
    if (result != 0) {
        if (!m_writeFailed[which])
            ZvErrorPrint("ConfigMgr: the %s record could not be written (%d); trying again", kRecordNames[which], result);
        m_writeFailed[which] = 1;
        return false;
    }
    if (m_writeFailed[which]) ZvErrorPrint("ConfigMgr: the %s record is written again", kRecordNames[which]);
    m_writeFailed[which] = 0;
    return true;
}

// At the end of the run what waits is written once more (the bookkeeping always: the last
// seconds of it), and what still cannot be is named, the board's credits among it.
bool CConfigMgr::Finish() {
    if (!m_deviceStarted) return true;
    // Cleared first, so a second call returns true at once and the server writes no more.
    m_deviceStarted = 0;
    // The total is brought up to date before the loop, because the backup record written there
    // contains it.
    m_backup->powerOnMs = m_frozenStartMs ? m_frozenPowerOnMs : NowMs() - m_timeBaseMs;
    // Settings and ranking go out if requested, bookkeeping in any case, and the credit record
    // only if its last write failed.
    const int waiting[kConfigMgrRecords] = {m_eepRequest, 1, m_rankRequest, 0};
    std::string lost;
    for (int which = 0; which < kConfigMgrRecords; ++which) {
        if (!waiting[which] && !m_writeFailed[which]) continue;
        // Calls Write and not WriteRecord, whose message promises another try that will not come
        // after this one.
        if (Write(which) == 0) continue;
        lost += std::string(lost.empty() ? "" : ", ") + kRecordHolds[which] + " (" + kRecordNames[which] + " record)";
    }
    const ARCADE_CONTEXT* c = CJvsMgr::GetArcadeContext(1);
    // This board record is not written here; its dirty flag only adds it to the list of what is
    // lost.
    if (c && c->backupDirty)
        lost += std::string(lost.empty() ? "" : ", ") + "credits and coin bookkeeping (board backup record)";
    if (lost.empty()) return true;
    ZvErrorPrint("ConfigMgr: not saved at exit: %s", lost.c_str());
    return false;
}

// Returns 1 when it ran and 0 before DeviceStart has opened the records.
int CConfigMgr::ExecServer() {
    if (!m_deviceStarted) return 0;
    const uint64_t now = NowMs();
    // Refreshed on each run and ahead of the write, so the stored record carries the current
    // total. After ClearUserBackupData the frozen value is used until ExitTestMode.
    m_backup->powerOnMs = m_frozenStartMs ? m_frozenPowerOnMs : now - m_timeBaseMs;
    // The interval alone triggers a write once more than 2000 ms have passed; a request or an
    // earlier failure triggers it at once. The time of the last write moves only on success.
    if (now - m_lastBackupWriteMs > kBackupWriteIntervalMs || m_backupRequest || m_writeFailed[kRecordBackup]) {
        m_backupRequest = 0;
        if (WriteRecord(kRecordBackup)) m_lastBackupWriteMs = now;
    }
    if (m_eepRequest || m_writeFailed[kRecordEep]) {
        // The request can be dropped before the write because a failure is remembered in
        // m_writeFailed, which brings the record back here on the next run.
        m_eepRequest = 0;
        WriteRecord(kRecordEep);
    }
    if (m_rankRequest || m_writeFailed[kRecordRank]) {
        m_rankRequest = 0;
        WriteRecord(kRecordRank);
    }
    if (m_writeFailed[kRecordCredit]) WriteRecord(kRecordCredit);
    for (int p = 0; p < 2; ++p) {
        // Counts the start of a shake, not its length: flagged on consecutive runs it counts once.
        // The start must also come more than 200 ms after the last counted one; a shake that
        // begins too early stays uncounted however long it lasts.
        if (m_shake[p] && !m_shakePrevious[p] && now - m_lastShakeMs[p] > kShakeMinIntervalMs) {
            ++m_backup->player[p].shakes;
            m_lastShakeMs[p] = now;
        }
        m_shakePrevious[p] = m_shake[p];
        // Lowered after each run, so a shake that goes on has to be reported again before the next
        // run, or it is taken as ended.
        m_shake[p] = 0;
    }
    return 1;
}

int CConfigMgr::GetDifficulty() const { return Clamped(m_eep->difficulty, 0, 4, 2); }
int CConfigMgr::GetLifeInitial() const { return Clamped(m_eep->lifeInitial, 1, 9, 3); }
int CConfigMgr::GetLifeMax() const {
    const int max = Clamped(m_eep->lifeMax, 1, 9, 5), initial = GetLifeInitial();
    // The maximum never falls below the starting life: a start of 7 with a maximum of 4 gives 7.
    return max > initial ? max : initial;
}
int CConfigMgr::GetBloodColor() const { return Clamped(m_eep->bloodColor, 0, 1, 0); }
int CConfigMgr::GetViolenceLevel() const { return Clamped(m_eep->violenceLevel, 0, 1, 1); }
// Before DeviceStart has run the answer is 1, whatever the buffer holds.
int CConfigMgr::GetAdverSound() const { return m_settingsValid ? Clamped(m_eep->adverSound, 0, 1, 1) : 1; }

void CConfigMgr::GetBookkeepingData(tagBOOKKEEPING_DATA* out) const {
    const UserBackupRecord& b = *m_backup;
    out->plays = b.plays;
    out->firstPlays = b.firstPlays;
    out->continues = b.continues;
    // Milliseconds are cut down to whole seconds, here and below: 59999 ms shows as 59.
    out->powerOnSeconds = uint32_t(b.powerOnMs / 1000);
    out->gameSeconds = uint32_t(b.gameMs / 1000);
    // Zero plays would divide by zero and show 0 instead. 250000 ms over 3 plays is 83333 ms,
    // shown as 83.
    out->averagePlaySeconds = b.plays ? uint32_t(b.playMs / b.plays / 1000) : 0;
    out->longestPlaySeconds = uint32_t(b.longestMs / 1000);
    // All bits set means that no play has ended yet, the value that any real play time undercuts
    // in SetBookPlGameEnd; it is shown as 0.
    out->shortestPlaySeconds = b.shortestMs == ~uint64_t(0) ? 0 : uint32_t(b.shortestMs / 1000);
    for (int i = 0; i < kPlayTimeBuckets; ++i) out->histogram[i] = b.histogram[i];
    for (int p = 0; p < 2; ++p) {
        out->triggerPresses[p] = b.player[p].triggerPresses;
        out->triggerHoldSeconds[p] = uint32_t(b.player[p].triggerHoldMs / 1000);
        out->weaponPresses[p] = b.player[p].weaponPresses;
        out->shakes[p] = b.player[p].shakes;
    }
}

void CConfigMgr::SetBookGmGameStart() { m_gameStartMs = NowMs(); }

// Raises flags only. The first play and the play are counted in SetBookPlGameEnd, so a play that
// is never ended there leaves no trace in the counts.
void CConfigMgr::SetBookPlGameStart(int player) {
    const int p = Player(player);
    m_playStartMs[p] = NowMs();
    m_playFlags[p][kFlagFirstPlay] = m_playFlags[p][kFlagPlay] = 1;
}

void CConfigMgr::SetBookPlGameCont(int player) {
    const int p = Player(player);
    const uint64_t now = NowMs();
    // Restarts the play time. Time since the previous start is kept only if SetBookPlGameEnd ran
    // before this call.
    m_playStartMs[p] = now;
    // A game counts as continued once per player, however many continues follow; the mark is
    // lifted in SetBookGmGameEnd.
    if (!m_continuedThisGame[p]) {
        m_continuedThisGame[p] = 1;
        m_playFlags[p][kFlagContinuedGame] = 1;
    }
    m_playFlags[p][kFlagPlay] = m_playFlags[p][kFlagContinue] = 1;
    // Banks the game time so far and restarts the measure, so nothing is added twice: a start at
    // 10000, a continue at 70000 and an end at 100000 add 60000 and 30000, together 90000 ms.
    m_backup->gameMs += now - m_gameStartMs;
    m_gameStartMs = now;
}

// Must run before SetBookGmGameEnd, which zeroes the player's start time and drops the flags this
// method counts.
void CConfigMgr::SetBookPlGameEnd(int player) {
    const int p = Player(player);
    const uint64_t play = NowMs() - m_playStartMs[p];
    // Same order as the kFlag numbers, since one index serves both arrays.
    uint32_t* counts[4] = {&m_backup->firstPlays, &m_backup->plays, &m_backup->continuedGames, &m_backup->continues};
    for (int f = 0; f < 4; ++f)
        if (m_playFlags[p][f]) {
            // Lowering the flag as it is counted keeps a second call from counting the same play
            // again.
            m_playFlags[p][f] = 0;
            ++*counts[f];
        }
    m_backup->playMs += play;
    const uint64_t bucket = play / kPlayTimeBucketMs;
    // Buckets are 30000 ms wide, so 95000 ms falls into bucket 3; the last bucket takes everything
    // longer.
    ++m_backup->histogram[bucket < kPlayTimeBuckets - 1 ? bucket : kPlayTimeBuckets - 1];
    if (play > m_backup->longestMs) m_backup->longestMs = play;
    if (play < m_backup->shortestMs) m_backup->shortestMs = play;
    // Has the next server run store the play without waiting for the interval.
    m_backupRequest = 1;
}

// Closes the game time since the start or the last continue and drops the players' pending flags
// uncounted.
void CConfigMgr::SetBookGmGameEnd() {
    m_backup->gameMs += NowMs() - m_gameStartMs;
    m_gameStartMs = 0;
    for (int p = 0; p < 2; ++p) {
        m_playStartMs[p] = 0;
        m_continuedThisGame[p] = 0;
        for (int& f : m_playFlags[p]) f = 0;
    }
}

void CConfigMgr::SetBookPlGunTriggerPress(int player) {
    const int p = Player(player);
    // Repeated press reports during one hold are ignored, so the count and the start of the hold
    // stay those of the first.
    if (m_triggerHeld[p]) return;
    m_triggerPressMs[p] = NowMs();
    ++m_backup->player[p].triggerPresses;
    m_triggerHeld[p] = 1;
}

void CConfigMgr::SetBookPlGunTriggerRelease(int player) {
    const int p = Player(player);
    // A release without a recorded press has no start time to measure from. Hold time is added
    // only here, so a hold in progress is not in the bookkeeping yet.
    if (!m_triggerHeld[p]) return;
    m_backup->player[p].triggerHoldMs += NowMs() - m_triggerPressMs[p];
    m_triggerHeld[p] = 0;
}

void CConfigMgr::SetBookPlGunWeaponButtonPress(int player) { ++m_backup->player[Player(player)].weaponPresses; }
// Only marks the shake; ExecServer decides whether it counts.
void CConfigMgr::SetBookPlGunShake(int player) { m_shake[Player(player)] = 1; }

void CConfigMgr::ClearUserBackupData() {
    const uint64_t now = NowMs();
    UserBackupRecordDefault(m_backup);
    RankRecordDefault(m_rank);
    // The clock continues from the total in the fresh record, and the two lines after it freeze
    // that total: a nonzero m_frozenStartMs makes ExecServer and Finish use m_frozenPowerOnMs.
    m_timeBaseMs = now - m_backup->powerOnMs;
    m_frozenPowerOnMs = now - m_timeBaseMs;
    m_frozenStartMs = now;
    // Bookkeeping and ranking are written on the next server run; the settings are not touched.
    m_backupRequest = m_rankRequest = 1;
}

void CConfigMgr::ExitTestMode() {
    // Drops pending plays, held triggers and shakes, so that nothing begun before this point is
    // counted after it.
    for (int p = 0; p < 2; ++p) {
        for (int& f : m_playFlags[p]) f = 0;
        m_triggerHeld[p] = m_shake[p] = m_shakePrevious[p] = 0;
    }
    if (pJvsMgr) pJvsMgr->SetTestModeFlag(0);
    const uint64_t now = NowMs();
    // Shifts the base by the frozen span, so that time is left out of the total: cleared at 50000
    // and left at 80000, the base moves on by 30000 and counting resumes from the frozen value.
    if (m_frozenStartMs) m_timeBaseMs += now - m_frozenStartMs;
    m_frozenStartMs = 0;
    ModeCtrl_SetNextMode(1);
    // The current blood colour and language take effect: the substituted resident banks are
    // loaded again.
    JobMgr_ReqEntryDataBankOfType(kBankLoadPowerOn2);
    ForSubstitutedResidentBanks([](int bank) { JobMgr_ReqFreeDataBank(bank, 1); });
    // Both passes name the same banks, so the frees are flushed before the loads are requested.
    JobMgr_Flush();
    ForSubstitutedResidentBanks(
        [](int bank) { JobMgr_ReqEntryDataBank(bank, 0, unsigned(DataBankTypeTable[bank].bind)); });
    JobMgr_Flush();
}

// A repeated call keeps the object but resets its records in memory to defaults;
// ConfigMgr_DeviceStart must then run again to read the stored ones.
void ConfigMgr_Init(unsigned width, unsigned height) {
    if (!pConfigMgr) pConfigMgr = new CConfigMgr;
    pConfigMgr->Init(width, height);
}

int ConfigMgr_Finish() {
    // No manager counts as saved, so a second call returns 1.
    const bool saved = !pConfigMgr || pConfigMgr->Finish();
    delete pConfigMgr;
    pConfigMgr = nullptr;
    return saved ? 1 : 0;
}

void ConfigMgr_DeviceStart() {
    if (pConfigMgr) pConfigMgr->DeviceStart();
}

int ConfigMgr_ExecServer() { return pConfigMgr ? pConfigMgr->ExecServer() : 0; }

void ConfigMgr_EnterTestMode() {
    AppRequestQuit();
}

void ConfigMgr_DispDebug() {}
// Needed after a change made directly in the settings buffer, such as the calibration words;
// without the request the change stays in memory.
void ConfigMgr_ReqEepDataUpdate() {
    if (pConfigMgr) pConfigMgr->ReqEepDataUpdate();
}
void ConfigMgr_ReqRankDataUpdate() {
    if (pConfigMgr) pConfigMgr->ReqRankDataUpdate();
}
// Rows edited through this pointer are stored only after ConfigMgr_ReqRankDataUpdate.
RankEntry* ConfigMgr_GetRankDataPtr() { return pConfigMgr ? pConfigMgr->GetRankDataPtr() : nullptr; }
int ConfigMgr_GetFinalStage() { return 5; }
int ConfigMgr_GetOperation() { return 0; }
// Without the manager the caller's structure is left as it was, so it should be filled beforehand.
void ConfigMgr_GetBookkeepingData(tagBOOKKEEPING_DATA* out) {
    if (pConfigMgr) pConfigMgr->GetBookkeepingData(out);
}

void ConfigMgr_GetScreenSize(unsigned* width, unsigned* height) {
    if (pConfigMgr) {
        pConfigMgr->GetScreenSize(width, height);
        return;
    }
    *width = 640;
    *height = 480;
}

int ConfigMgr_GetScreenRatio() { return pConfigMgr ? pConfigMgr->GetScreenRatio() : -1; }
int ConfigMgr_GetRegion() { return pConfigMgr ? pConfigMgr->GetRegion() : 0; }
int ConfigMgr_GetLanguage() { return pConfigMgr ? pConfigMgr->GetLanguage() : 0; }
int ConfigMgr_GetBloodColor() { return pConfigMgr ? pConfigMgr->GetBloodColor() : 0; }
int ConfigMgr_GetAdverSound() { return pConfigMgr ? pConfigMgr->GetAdverSound() : 1; }
// The value without a manager repeats the fallback in CConfigMgr::GetDifficulty. The blood colour,
// attract-sound and life wrappers do the same, so a changed default has to be changed in both
// places.
int ConfigMgr_GetDifficulty() { return pConfigMgr ? pConfigMgr->GetDifficulty() : 2; }
void ConfigMgr_SetBookGmGameStart() {
    if (pConfigMgr) pConfigMgr->SetBookGmGameStart();
}
void ConfigMgr_SetBookGmGameEnd() {
    if (pConfigMgr) pConfigMgr->SetBookGmGameEnd();
}

int ConfigMgr_GetLifeInitial() { return pConfigMgr ? pConfigMgr->GetLifeInitial() : 3; }
int ConfigMgr_GetLifeMax() { return pConfigMgr ? pConfigMgr->GetLifeMax() : 5; }
void ConfigMgr_SetBookPlGameStart(int player) {
    if (pConfigMgr) pConfigMgr->SetBookPlGameStart(player);
}
void ConfigMgr_SetBookPlGameEnd(int player) {
    if (pConfigMgr) pConfigMgr->SetBookPlGameEnd(player);
}
void ConfigMgr_SetBookPlGameCont(int player) {
    if (pConfigMgr) pConfigMgr->SetBookPlGameCont(player);
}

GunAdjustValueType ConfigMgr_GetGunAdjust(int player) {
    GunAdjustValueType v = {};
    if (!pConfigMgr) return v;
    const uint16_t* a = pConfigMgr->GetGunAdjust(player);
    // Copied by position, so the member order of the structure must follow the order of the stored
    // words. The caller gets a snapshot that later calibration does not alter.
    v = {a[0], a[1], a[2], a[3], a[4], a[5]};
    return v;
}

GunAccelAdjustValueType ConfigMgr_GetGunAccelAdjust(int player) {
    GunAccelAdjustValueType v = {};
    if (!pConfigMgr) return v;
    const uint16_t* a = pConfigMgr->GetGunAccelAdjust(player);
    v = {a[0], a[1]};
    return v;
}

void ConfigMgr_SetBookPlGunTriggerPress(int player) {
    if (pConfigMgr) pConfigMgr->SetBookPlGunTriggerPress(player);
}
void ConfigMgr_SetBookPlGunTriggerRelease(int player) {
    if (pConfigMgr) pConfigMgr->SetBookPlGunTriggerRelease(player);
}
void ConfigMgr_SetBookPlGunWeaponButtonPress(int player) {
    if (pConfigMgr) pConfigMgr->SetBookPlGunWeaponButtonPress(player);
}
void ConfigMgr_SetBookPlGunShake(int player) {
    if (pConfigMgr) pConfigMgr->SetBookPlGunShake(player);
}

// Takes two values, changes the settings buffer at once and leaves the device write to the next
// server run.
void SetGunAccelAdjustValue(const uint16_t* value, int player) {
    if (!pConfigMgr) return;
    uint16_t* a = pConfigMgr->GetGunAccelAdjust(player);
    a[0] = value[0];
    a[1] = value[1];
    pConfigMgr->ReqEepDataUpdate();
}

void GetGunAccelAdjustValue(uint16_t* value, int player) {
    // Leaves the caller's two values untouched without the manager, where
    // ConfigMgr_GetGunAccelAdjust returns zeros.
    if (!pConfigMgr) return;
    const uint16_t* a = pConfigMgr->GetGunAccelAdjust(player);
    value[0] = a[0];
    value[1] = a[1];
}

void SetGunAccelDefault(int player) {
    const uint16_t d[2] = {29952, 28672};
    // Goes through the setter, so the defaults are also requested for storage.
    SetGunAccelAdjustValue(d, player);
}
