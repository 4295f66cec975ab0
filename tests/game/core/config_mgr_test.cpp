// The configuration manager on the simulated board: the three records at their places, the
// region reset with the credit engine's, the periodic writer and its retry, the settings'
// ranges and the bookkeeping.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "board/am_backup.h"
#include "board/am_credit.h"
#include "framework/zv_arcade.h"
#include "framework/zv_error.h"
#include "game/program/app_main.h"
#include "game/core/config_mgr.h"
#include "game/core/jvs_mgr.h"
#include "platform/lbb/pf_sim_baseboard.h"
#include "platform/pf_device.h"
#include "platform/pf_sim.h"
#include "platform/pf_state.h"
#include "platform/pf_time.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/sim_disk.h"

namespace {

uint64_t s_nowMs = 0;
std::string s_out;
void Collect(const char* text) { s_out += text; }
uint64_t TestClock() { return s_nowMs; }
int CountOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) n++;
    return n;
}

class ConfigRecords : public ::testing::Test {
protected:
    void SetUp() override {
        _zvErrorSystemInit();
        ZvErrorSetOutputMode(kZvOutputCallback);
        ZvErrorSetOutputCallback(Collect);
        s_out.clear();
        PfSimReset();
        PfSimSetInstantSettle(true);
        ASSERT_NE(PfSimBaseboardGet().Jvs().AddBoard(), nullptr);
        ASSERT_EQ(ZvArcadeServerStart(), 0);
        ASSERT_EQ(ZvArcadeServerInitialize(), 0);
        bHaveJvs = 1;
        bEnableJvs = 1;
        s_nowMs = 100000;
        ConfigMgr_SetClock(TestClock);
        ConfigMgr_Init(640, 480);
        GameRecordPair(eep_, &amBackupDevInfo_MbEeprom, kUserEepOffset, sizeof(UserEepRecord));
        GameRecordPair(backup_, &amBackupDevInfo_BbBuSram, kUserBackupOffset, sizeof(UserBackupRecord));
        GameRecordPair(rank_, &amBackupDevInfo_BbBuSram, kRankOffset, sizeof(RankRecord));
    }
    void TearDown() override {
        ConfigMgr_Finish();
        ConfigMgr_SetClock(nullptr);
        ZvArcadeServerFinish();
        PfSimBaseboardGet().SetSramFailure(false);
        PfSimSetInstantSettle(false);
        bHaveJvs = bEnableJvs = 0;
        _zvErrorSystemInit();
    }
    ARCADE_CONTEXT& Ctx() { return *ZvArcadeServerGetSharedContext(); }
    // Both stored copies of a record, each read on its own.
    template <class R>
    void ReadCopies(const AM_BACKUP_RECORD* pair, R* first, R* second) {
        ASSERT_EQ(amBackupRecordRead(&pair[0], first), 0);
        ASSERT_EQ(amBackupRecordRead(&pair[1], second), 0);
    }
    CConfigMgr& C() { return *pConfigMgr; }

    AM_BACKUP_RECORD eep_[2], backup_[2], rank_[2];
};

TEST_F(ConfigRecords, ARecordOfAnotherRegionResetsAllThreeAndTheCredits) {
    // A good region-0 record with a changed setting, on a region-1 cabinet.
    UserEepRecord stored;
    UserEepRecordDefault(&stored);
    stored.region = 0;
    stored.lifeInitial = 7;
    ASSERT_EQ(amBackupRecordWriteDup(&stored, eep_), 0);
    Ctx().sysStatic.region = 1;
    ConfigMgr_DeviceStart();
    EXPECT_NE(s_out.find("ConfigMgr: the settings were written for region 0 and this cabinet is region 1; settings, "
                         "bookkeeping, ranking and credits start from the region's defaults"),
              std::string::npos)
        << s_out;
    EXPECT_EQ(C().GetRegion(), 1);
    EXPECT_EQ(C().GetLanguage(), 1);
    EXPECT_EQ(C().GetLifeInitial(), 3);
    EXPECT_EQ(Ctx().sysCredit.config[0], 24);  // the region's maximum credits
    UserEepRecord a, b;
    ReadCopies(eep_, &a, &b);
    EXPECT_EQ(a.region, 1);
    EXPECT_EQ(b.region, 1);
    EXPECT_EQ(a.lifeInitial, 3);
    UserBackupRecord ba, bb;
    ReadCopies(backup_, &ba, &bb);
    EXPECT_EQ(uint64_t(ba.shortestMs), ~uint64_t(0));  // (packed fields are read by value)
    RankRecord ra, rb;
    ReadCopies(rank_, &ra, &rb);
    EXPECT_EQ(ra.entry[0].score, 210000);
    EXPECT_EQ(rb.entry[9].score, 75000);
    EXPECT_EQ(rb.entry[9].level, 7);
    // The same region next time: kept as it is.
    stored.region = 1;
    ASSERT_EQ(amBackupRecordWriteDup(&stored, eep_), 0);
    ConfigMgr_Init(640, 480);
    ConfigMgr_DeviceStart();
    EXPECT_EQ(C().GetLifeInitial(), 7);
}

TEST_F(ConfigRecords, TheBackupRecordIsWrittenAtMostEveryTwoSecondsAndAFailedWriteIsRetried) {
    Ctx().sysStatic.region = 0;
    ConfigMgr_DeviceStart();
    const auto Stored = [this] {
        UserBackupRecord r;
        EXPECT_EQ(amBackupRecordReadDup(backup_, &r), 0);
        return r.powerOnMs;
    };
    const uint64_t start = Stored();
    s_nowMs += 1500;
    ConfigMgr_ExecServer();
    EXPECT_EQ(Stored(), start);
    s_nowMs += 501;
    ConfigMgr_ExecServer();
    EXPECT_EQ(Stored(), start + 2001);
    // A play's end asks for a write at once.
    C().SetBookPlGameStart(0);
    s_nowMs += 45000;
    C().SetBookPlGameEnd(0);
    ConfigMgr_ExecServer();
    EXPECT_EQ(Stored(), start + 2001 + 45000);
    // SRAM writes fail: the record waits, and goes at the next run once they work again.
    PfSimBaseboardGet().SetSramFailure(true);
    s_out.clear();
    s_nowMs += 3000;
    ConfigMgr_ExecServer();
    ConfigMgr_ExecServer();
    PfSimBaseboardGet().SetSramFailure(false);
    s_nowMs += 10;
    ConfigMgr_ExecServer();
    const std::string err = s_out;
    EXPECT_EQ(Stored(), start + 2001 + 45000 + 3010);
    EXPECT_NE(err.find("ConfigMgr: the user backup record could not be written"), std::string::npos) << err;
    EXPECT_EQ(err.find("could not be written"), err.rfind("could not be written")) << "said once: " << err;
    EXPECT_NE(err.find("ConfigMgr: the user backup record is written again"), std::string::npos) << err;
}

TEST_F(ConfigRecords, SettingsOutOfRangeReadAsTheirDefaults) {
    ConfigMgr_DeviceStart();
    UserEepRecord& e = *C().GetUserEepData();
    struct Case {
        uint8_t initial, max;
        int lifeInitial, lifeMax;
    };
    for (const Case c : {Case{0, 5, 3, 5}, Case{10, 5, 3, 5}, Case{7, 5, 7, 7}, Case{2, 0, 2, 5}, Case{4, 9, 4, 9}}) {
        e.lifeInitial = c.initial;
        e.lifeMax = c.max;
        EXPECT_EQ(C().GetLifeInitial(), c.lifeInitial) << int(c.initial);
        EXPECT_EQ(C().GetLifeMax(), c.lifeMax) << int(c.initial) << "/" << int(c.max);
    }
    e.difficulty = 5;
    e.bloodColor = 2;
    e.violenceLevel = 9;
    e.adverSound = 3;
    EXPECT_EQ(C().GetDifficulty(), 2);
    EXPECT_EQ(C().GetBloodColor(), 0);
    EXPECT_EQ(C().GetViolenceLevel(), 1);
    EXPECT_EQ(C().GetAdverSound(), 1);
}

TEST_F(ConfigRecords, PlaysFillTheHistogramAndShakesCountOncePerPeriod) {
    ConfigMgr_DeviceStart();
    const UserBackupRecord& b = *pConfigMgr->m_backup;
    struct Play {
        uint64_t ms;
        int bucket;
    };
    for (const Play p : {Play{45000, 1}, Play{20 * 60000, 20}, Play{599999, 19}, Play{1000, 0}}) {
        const uint32_t before = b.histogram[p.bucket];
        C().SetBookPlGameStart(1);
        s_nowMs += p.ms;
        C().SetBookPlGameEnd(1);
        EXPECT_EQ(b.histogram[p.bucket], before + 1) << p.ms;
    }
    EXPECT_EQ(b.plays, 4u);
    EXPECT_EQ(b.firstPlays, 4u);
    EXPECT_EQ(uint64_t(b.longestMs), 20u * 60000u);
    EXPECT_EQ(uint64_t(b.shortestMs), 1000u);
    // Two shakes 150 ms apart count once; a shake held over several periods counts once.
    C().SetBookPlGunShake(0);
    ConfigMgr_ExecServer();
    s_nowMs += 150;
    C().SetBookPlGunShake(0);
    ConfigMgr_ExecServer();
    EXPECT_EQ(b.player[0].shakes, 1u);
    s_nowMs += 300;
    ConfigMgr_ExecServer();  // a period without a shake
    for (int i = 0; i < 3; ++i) {
        s_nowMs += 300;
        C().SetBookPlGunShake(0);
        ConfigMgr_ExecServer();
    }
    EXPECT_EQ(b.player[0].shakes, 2u);
    // Trigger holds.
    C().SetBookPlGunTriggerPress(1);
    s_nowMs += 250;
    C().SetBookPlGunTriggerPress(1);  // still held: no second press
    C().SetBookPlGunTriggerRelease(1);
    EXPECT_EQ(b.player[1].triggerPresses, 1u);
    EXPECT_EQ(uint64_t(b.player[1].triggerHoldMs), 250u);
}

// A cabinet in use, its memories kept as images in a board-state directory and power-cycled:
// the board with one I/O board, the arcade server's start and the configuration manager's
// power-on step.
class ConfigStores : public ::testing::Test {
protected:
    void SetUp() override {
        _zvErrorSystemInit();
        ZvErrorSetOutputMode(kZvOutputCallback);
        ZvErrorSetOutputCallback(Collect);
        PfSimSetInstantSettle(true);
        bHaveJvs = bEnableJvs = 1;
        s_nowMs = 100000;
        ConfigMgr_SetClock(TestClock);
        NewCabinet(0);
    }
    void TearDown() override {
        PowerOff();
        PfStateSetFileHandler(nullptr);
        PfSimReset();
        ConfigMgr_SetClock(nullptr);
        PfSimSetInstantSettle(false);
        bHaveJvs = bEnableJvs = 0;
        _zvErrorSystemInit();
    }
    // Starts with the devices in these modes; what the start said (standard error and the
    // game's log) goes to said_.
    void PowerOn(PfDevMode eeprom = kPfDevSim, PfDevMode baseboard = kPfDevSim) {
        s_out.clear();
        testing::internal::CaptureStderr();
        PfSimRestart(dir_.c_str());
        PfDevSetMode("/dev/i2c/0", eeprom);
        PfDevSetMode("/dev/lbb", baseboard);
        board_ = PfSimBaseboardGet().Jvs().AddBoard();
        const bool started = ZvArcadeServerStart() == 0 && ZvArcadeServerInitialize() == 0;
        ConfigMgr_Init(640, 480);
        ConfigMgr_DeviceStart();
        said_ = testing::internal::GetCapturedStderr() + s_out;
        EXPECT_TRUE(started) << said_;
        on_ = true;
    }
    // Frames of the board and the periodic servers, with coins into slot 0 first.
    void Frames(int n, int coins = 0) {
        if (coins) board_->AddCoins(0, coins);
        for (int f = 0; f < n; f++) {
            ZvArcadeServerExecute();
            ZvArcadeServerIdleExecute();
            s_nowMs += 10;
            ConfigMgr_ExecServer();
        }
    }
    void PowerOff() {
        if (!on_) return;
        saved_ = ConfigMgr_Finish();
        ZvArcadeServerFinish();
        PfDevSetMode("/dev/i2c/0", kPfDevSim);
        PfDevSetMode("/dev/lbb", kPfDevSim);
        on_ = false;
    }
    ARCADE_CONTEXT& Ctx() { return *ZvArcadeServerGetSharedContext(); }
    int Credits() {
        uint8_t data[kAmCreditPlayers * kAmCreditDataBytes] = {};
        amCreditLoadData(data);
        return data[kAmCdCredits];
    }
    // Settings, a play, a ranking, a price and four credits, all stored.
    void CabinetInUse() {
        PowerOn();
        pConfigMgr->GetUserEepData()->lifeInitial = 7;
        pConfigMgr->GetGunAdjust(0)[0] = 1234;
        ConfigMgr_ReqEepDataUpdate();
        pConfigMgr->GetRankDataPtr()[0].score = 999999;
        ConfigMgr_ReqRankDataUpdate();
        pConfigMgr->SetBookPlGameStart(0);
        s_nowMs += 45000;
        pConfigMgr->SetBookPlGameEnd(0);
        Ctx().sysCredit.config[kAmCreditCost] = 3;
        ASSERT_EQ(amCreditSetConfig(Ctx().sysCredit.config), 0);
        ASSERT_EQ(amBackupRecordWriteDup(&Ctx().sysCredit, amSysDataRecord_Credit), 0);
        Frames(3);  // the first counters read are the base
        Frames(6, 4);
        ASSERT_EQ(Credits(), 4);
        PowerOff();
    }
    // A state directory of its own for each cabinet, holding a copy of the images in another.
    void NewCabinet(int n, const std::string& copyOf = "") {
        rel_ = "state-" + std::to_string(n);
        dir_ = scratch_.At(rel_);
        if (copyOf.empty()) return;
        for (const char* image : {"eeprom.bin", "bbsram.bin"}) {
            const std::string bytes = ScratchReadFile(copyOf + "/" + image);
            ASSERT_FALSE(bytes.empty()) << image;
            ASSERT_TRUE(scratch_.Write(rel_ + "/" + image, bytes.data(), bytes.size()));
        }
    }
    // Spoils both copies of a record in an image.
    void Spoil(const char* image, const AM_BACKUP_RECORD* pair) {
        std::string bytes = ScratchReadFile(dir_ + "/" + image);
        ASSERT_FALSE(bytes.empty()) << image;
        for (int i = 0; i < 2; i++) bytes[pair[i].offset + 8] ^= 0x5A;
        ASSERT_TRUE(scratch_.Write(rel_ + "/" + image, bytes.data(), bytes.size()));
    }
    void Unusable(const char* image) { ASSERT_TRUE(scratch_.Write(rel_ + "/" + image, "x", 1)); }
    // Stores a configuration byte the credit engine refuses in both copies of the credit record,
    // each copy whole and checked.
    void RefusedCreditConfig(int byte, uint8_t value) {
        std::string bytes = ScratchReadFile(dir_ + "/eeprom.bin");
        ASSERT_FALSE(bytes.empty());
        for (int i = 0; i < 2; i++) {
            const AM_BACKUP_RECORD& r = amSysDataRecord_Credit[i];
            AM_SYSDATAwH_CREDIT record;
            memcpy(&record, &bytes[r.offset], sizeof record);
            record.config[byte] = value;
            ASSERT_EQ(amBackupRecordValidate(&r, &record), 0);
            memcpy(&bytes[r.offset], &record, sizeof record);
        }
        ASSERT_TRUE(scratch_.Write(rel_ + "/eeprom.bin", bytes.data(), bytes.size()));
    }

    ScratchDir scratch_;
    std::string rel_, dir_, said_;
    PfSimJvsBoard* board_ = nullptr;
    bool on_ = false;
    int saved_ = -1;  // what the last power-off's finish gave
};

// One store's failure stays in that store: a record that fails both copies starts again on its
// own, an image that cannot be used or a device that is absent costs only what that memory
// holds, and the coins, credits and bookkeeping of the other memory stay. A reset credit record
// takes the region's prices (9 credits at most), not the board library's (99).
TEST_F(ConfigStores, EachFailureCostsOnlyWhatItsOwnMemoryHolds) {
    AM_BACKUP_RECORD eep[2], backup[2], rank[2];
    GameRecordPair(eep, &amBackupDevInfo_MbEeprom, kUserEepOffset, sizeof(UserEepRecord));
    GameRecordPair(backup, &amBackupDevInfo_BbBuSram, kUserBackupOffset, sizeof(UserBackupRecord));
    GameRecordPair(rank, &amBackupDevInfo_BbBuSram, kRankOffset, sizeof(RankRecord));
    struct Case {
        const char* name;
        std::function<void()> spoil;
        PfDevMode eeprom, baseboard;
        bool settings, bookkeeping, ranking, credits, prices;  // kept
        const char* says;
    };
    const Case kCases[] = {
        {"user EEPROM record", [&] { Spoil("eeprom.bin", eep); }, kPfDevSim, kPfDevSim, false, true, true, true, true,
         "eeprom.bin: the user EEPROM records failed their checks and were reset to their defaults; the image as "
         "found is kept as "},
        {"user backup record", [&] { Spoil("bbsram.bin", backup); }, kPfDevSim, kPfDevSim, true, false, true, true,
         true,
         "bbsram.bin: the user backup records failed their checks and were reset to their defaults; the image as "
         "found is kept as "},
        {"ranking record", [&] { Spoil("bbsram.bin", rank); }, kPfDevSim, kPfDevSim, true, true, false, true, true,
         "bbsram.bin: the ranking records failed their checks and were reset to their defaults; the image as found "
         "is kept as "},
        {"credit record", [&] { Spoil("eeprom.bin", amSysDataRecord_Credit); }, kPfDevSim, kPfDevSim, true, true, true,
         true, false, "eeprom.bin: the credit records failed their checks"},
        // A record that passes its checks with prices the credit engine cannot count with.
        {"no maximum credits", [&] { RefusedCreditConfig(kAmCreditMax, 0); }, kPfDevSim, kPfDevSim, true, true, true,
         true, false,
         "ArcadeServer: the stored credit configuration was refused (the maximum credits is 0; it takes 9 to 99); it "
         "starts again from the defaults, the credits kept"},
        {"no coins a credit", [&] { RefusedCreditConfig(kAmCreditCoinsPerCredit, 0); }, kPfDevSim, kPfDevSim, true,
         true, true, true, false, "(the coins a credit takes is 0; it takes 1 to 9)"},
        {"one coin a bonus", [&] { RefusedCreditConfig(kAmCreditBonus, 1); }, kPfDevSim, kPfDevSim, true, true, true,
         true, false, "(the coins a bonus coin takes is 1; it takes 0 or 2 to 9)"},
        // The image moved aside, the memory blank: the board state says so, the records start anew.
        {"EEPROM image", [&] { Unusable("eeprom.bin"); }, kPfDevSim, kPfDevSim, false, true, true, true, false,
         "ConfigMgr: nothing stored yet (user EEPROM: a blank memory); starting from the defaults"},
        {"SRAM image", [&] { Unusable("bbsram.bin"); }, kPfDevSim, kPfDevSim, true, false, false, false, true,
         "ConfigMgr: nothing stored yet (user backup, ranking: a blank memory); starting from the defaults"},
        {"ZV_EEPROM=none", [] {}, kPfDevNone, kPfDevSim, false, true, true, true, false,
         "ConfigMgr: the user EEPROM record cannot be read (-3); it starts from its defaults"},
        {"ZV_BASEBOARD=none", [] {}, kPfDevSim, kPfDevNone, true, false, false, false, true,
         "ConfigMgr: the user backup record cannot be read (-1); it starts from its defaults"},
    };
    CabinetInUse();
    const std::string inUse = dir_;
    int n = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        NewCabinet(++n, inUse);
        c.spoil();
        PowerOn(c.eeprom, c.baseboard);
        EXPECT_NE(said_.find(c.says), std::string::npos) << said_;
        EXPECT_EQ(pConfigMgr->GetLifeInitial(), c.settings ? 7 : 3);
        EXPECT_EQ(pConfigMgr->GetGunAdjust(0)[0], c.settings ? 1234 : 3072);
        tagBOOKKEEPING_DATA book;
        ConfigMgr_GetBookkeepingData(&book);
        EXPECT_EQ(book.plays, c.bookkeeping ? 1u : 0u);
        EXPECT_EQ(pConfigMgr->GetRankDataPtr()[0].score, c.ranking ? 999999 : 210000);
        EXPECT_EQ(Credits(), c.credits ? 4 : 0);
        EXPECT_EQ(Ctx().sysCredit.config[kAmCreditMax], 9) << "the region's maximum credits";
        EXPECT_EQ(Ctx().sysCredit.config[kAmCreditCost], c.prices ? 3 : 2);
        uint8_t engine[32];
        ASSERT_EQ(amCreditLoadConfig(engine), 0);
        EXPECT_EQ(memcmp(engine, Ctx().sysCredit.config, 32), 0) << "the engine counts with those prices";
        // Said once, and the one record reset is what comes back next time; an absent device
        // comes back as it was.
        for (const std::string r : {"user EEPROM", "user backup", "ranking"})
            EXPECT_LE(CountOf(said_, "the " + r + " record failed") + CountOf(said_, "the " + r + " records failed") +
                          CountOf(said_, "the " + r + " record cannot be read"),
                      1)
                << said_;
        Frames(3);
        PowerOff();
        PowerOn();
        const bool absent = c.eeprom == kPfDevNone || c.baseboard == kPfDevNone;
        EXPECT_EQ(pConfigMgr->GetLifeInitial(), c.settings || absent ? 7 : 3);
        EXPECT_EQ(pConfigMgr->GetRankDataPtr()[0].score, c.ranking || absent ? 999999 : 210000);
        EXPECT_EQ(Credits(), c.credits || absent ? 4 : 0);
        EXPECT_EQ(Ctx().sysCredit.config[kAmCreditCost], c.prices || absent ? 3 : 2);
        EXPECT_EQ(said_.find("failed"), std::string::npos) << "nothing left to reset: " << said_;
        PowerOff();
    }
}

// A brand-new cabinet has stored nothing yet: that is said once, gently, and no record failed.
TEST_F(ConfigStores, ABrandNewCabinetSaysOnceThatNothingIsStoredYet) {
    NewCabinet(1);
    PowerOn();
    EXPECT_EQ(CountOf(said_, "ConfigMgr: nothing stored yet (user EEPROM, user backup, ranking: a blank memory); "
                             "starting from the defaults"),
              1)
        << said_;
    EXPECT_EQ(said_.find("failed"), std::string::npos) << said_;
    EXPECT_EQ(pConfigMgr->GetLifeInitial(), 3);
    PowerOff();
    // The defaults were written: the next start finds them.
    PowerOn();
    EXPECT_EQ(said_.find("nothing stored"), std::string::npos) << said_;
    EXPECT_EQ(said_.find("failed"), std::string::npos) << said_;
}

// On a full disk the settings' write fails, is said once and is tried again until the disk
// takes it; what still waits at exit is named.
TEST_F(ConfigStores, AFailedWriteIsTriedAgainAndWhatIsNotSavedIsSaidAtExit) {
    SimDisk disk;
    disk.Mkdir("/state", 0755);
    PfStateSetFileHandler(&disk);
    dir_ = "/state";
    PowerOn();
    Frames(3);
    disk.full = true;
    s_out.clear();
    testing::internal::CaptureStderr();
    pConfigMgr->GetUserEepData()->lifeInitial = 8;
    ConfigMgr_ReqEepDataUpdate();
    Frames(20);
    disk.full = false;
    Frames(1);
    const std::string said = testing::internal::GetCapturedStderr() + s_out;
    EXPECT_EQ(CountOf(said, "ConfigMgr: the user EEPROM record could not be written"), 1) << said;
    EXPECT_EQ(CountOf(said, "ConfigMgr: the user EEPROM record is written again"), 1) << said;
    EXPECT_EQ(CountOf(said, "board state: cannot write /state/eeprom.bin.new (No space left on device)"), 1) << said;
    EXPECT_EQ(CountOf(said, "board state: /state/eeprom.bin is saved again"), 1) << said;
    // The disk fills again with a play and a coin waiting.
    Frames(3);
    disk.full = true;
    pConfigMgr->SetBookPlGameStart(0);
    s_nowMs += 30000;
    pConfigMgr->SetBookPlGameEnd(0);
    s_out.clear();
    testing::internal::CaptureStderr();
    Frames(6, 1);
    PowerOff();
    EXPECT_EQ(saved_, 0) << "the program's status tells";
    const std::string atExit = testing::internal::GetCapturedStderr() + s_out;
    EXPECT_NE(atExit.find("ConfigMgr: not saved at exit: play bookkeeping (user backup record), credits and coin "
                          "bookkeeping (board backup record)"),
              std::string::npos)
        << atExit;
    disk.full = false;
    PowerOn();
    EXPECT_EQ(pConfigMgr->GetLifeInitial(), 8) << "the retried write holds";
    PowerOff();
    EXPECT_EQ(saved_, 1);
    PfStateSetFileHandler(nullptr);
}

TEST(ConfigWithoutJvs, RegionZeroDefaultsAndNothingWritten) {
    bHaveJvs = 0;
    ConfigMgr_Init(1280, 768);
    ConfigMgr_DeviceStart();
    EXPECT_EQ(pConfigMgr->GetRegion(), 0);
    EXPECT_EQ(pConfigMgr->GetScreenRatio(), 2);
    EXPECT_EQ(pConfigMgr->m_deviceStarted, 0);
    EXPECT_EQ(ConfigMgr_ExecServer(), 0);
    EXPECT_EQ(pConfigMgr->GetLifeInitial(), 3);
    ConfigMgr_Finish();
}

TEST(ConfigScreen, RatioClasses) {
    struct Case {
        unsigned w, h;
        int ratio;
    };
    for (const Case c : {Case{800, 640, 0}, Case{640, 480, 1}, Case{1280, 768, 2}, Case{1024, 600, 3},
                         Case{1360, 768, 4}, Case{1280, 720, 5}, Case{1280, 1024, 0}, Case{1280, 960, 1},
                         Case{1600, 480, -1}, Case{640, 0, -1}})
        EXPECT_EQ(ConfigMgrScreenRatioClass(c.w, c.h), c.ratio) << c.w << "x" << c.h;
}

}  // namespace
