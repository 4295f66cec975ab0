// The configuration manager on the simulated board: the three records at their places, the
// region reset with the credit engine's, the periodic writer and its retry, the settings'
// ranges and the bookkeeping.
#include <gtest/gtest.h>

#include <cstring>

#include "board/am_backup.h"
#include "board/am_credit.h"
#include "framework/zv_arcade.h"
#include "framework/zv_error.h"
#include "game/program/app_main.h"
#include "game/core/config_mgr.h"
#include "game/core/jvs_mgr.h"
#include "platform/lbb/pf_sim_baseboard.h"
#include "platform/pf_device.h"
#include "platform/pf_time.h"

namespace {

uint64_t s_nowMs = 0;
std::string s_out;
void Collect(const char* text) { s_out += text; }
uint64_t TestClock() { return s_nowMs; }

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
