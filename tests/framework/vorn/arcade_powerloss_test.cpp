// Power loss: a child process runs the arcade server on the simulated board with its state
// persisted, inserting a coin every frame and charging a game now and then, and is killed at
// a random instant, a few hundred times. After every kill both copies of the backup record
// must read back valid and hold exactly what the child last reported as committed, or the one
// commit that was under way when it died. A child that died of anything but the kill fails the
// test, and the run shows that kills did land inside saves (the temporary image left behind).
//
// SIGKILL keeps the page cache, so this shows the saves are atomic, not that they are synced:
// the state layer's crash simulation (tests/platform/state_crash_test.cpp) covers the syncs.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <algorithm>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "board/am_backup.h"
#include "board/am_credit.h"
#include "board/am_lib.h"
#include "framework/zv_arcade.h"
#include "platform/lbb/pf_sim_baseboard.h"
#include "platform/pf_sim.h"
#include "platform/pf_time.h"
#include "tests/support/test_env.h"

namespace {

struct Counts {
    uint32_t credits, coins, credited;
    bool operator==(const Counts& o) const { return credits == o.credits && coins == o.coins && credited == o.credited; }
};

constexpr uint32_t kSpendAt = 50;

// The commit that follows c: one game charged when 50 credits are in, one coin, one credit.
Counts Next(const Counts& c) { return {c.credits - (c.credits >= kSpendAt ? 1 : 0) + 1, c.coins + 1, c.credited + 1}; }

Counts Of(const AM_SYSDATAwH_BACKUP& b) {
    return {b.creditData[kAmCdCredits], b.bookkeeping[kAmBookCoins], b.bookkeeping[kAmBookCredits]};
}

[[noreturn]] void RunChild(const std::string& dir, int report, int frames) {
    PfSimSetInstantSettle(true);
    PfSimRestart(dir.c_str());
    PfSimJvsBoard* board = PfSimBaseboardGet().Jvs().AddBoard();
    if (ZvArcadeServerStart() != 0 || ZvArcadeServerInitialize() != 0) _exit(3);
    const ARCADE_CONTEXT* c = ZvArcadeServerGetSharedContext();
    // Frame 0 only takes the coin counter's base: nothing changes, nothing is written.
    for (int f = 0; frames < 0 || f < frames; f++) {
        if (f > 0) {
            if (amCreditInfo.data[0][kAmCdCredits] >= kSpendAt) amCreditIsEnough(0, 0);
            board->AddCoins(0, 1);
        }
        ZvArcadeServerExecute();
        ZvArcadeServerIdleExecute();
        if (!c->backupDirty) {
            Counts n = Of(c->sysBackup);
            if (write(report, &n, sizeof n) != sizeof n) _exit(4);
        }
    }
    ZvArcadeServerFinish();
    _exit(0);
}

class ArcadePowerLoss : public ::testing::Test {
protected:
    void TearDown() override {
        PfSimReset();
        // The images of the run, and the ".new" a kill may have left beside them.
        for (const char* f : {"bbsram.bin", "bbsram.bin.new", "bbflash.bin", "bbflash.bin.new", "eeprom.bin", "eeprom.bin.new"})
            unlink((m_dir + "/" + f).c_str());
        rmdir(m_dir.c_str());
    }

    // Both copies of the stored backup record, read as the next start would.
    bool ReadStored(Counts* out) {
        PfSimRestart(m_dir.c_str());
        bool ok = amLibInit(nullptr) == 0 && amBackupInit() == 0;
        AM_SYSDATAwH_BACKUP copy[2];
        for (int i = 0; ok && i < 2; i++) {
            int r = amBackupRecordRead(&amSysDataRecord_Backup[i], &copy[i]);
            EXPECT_EQ(r, 0) << "copy " << i << " does not read back valid";
            ok = r == 0;
        }
        amLibExit();
        if (!ok) return false;
        // A kill between the two writes leaves the secondary behind (by as many commits as kills
        // fell there in a row); the primary is what a start reads.
        *out = Of(copy[0]);
        EXPECT_LE(Of(copy[1]).coins, out->coins);
        return true;
    }

    // Starts a child; returns what it reported after it ended (killed after delayUs, or done):
    // false when it ended any other way than asked (with how in *how).
    bool Run(int frames, int64_t delayUs, Counts* last, int* reports, std::string* how = nullptr) {
        int p[2];
        if (pipe(p) != 0) return false;
        pid_t pid = fork();
        if (pid == 0) {
            close(p[0]);
            RunChild(m_dir, p[1], frames);
        }
        close(p[1]);
        if (pid < 0) return false;
        if (delayUs >= 0) {
            PfSleepUs(delayUs);
            kill(pid, SIGKILL);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        Counts c;
        *reports = 0;
        while (read(p[0], &c, sizeof c) == sizeof c) {
            *last = c;
            (*reports)++;
        }
        close(p[0]);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        const bool done = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (how)
            *how = WIFSIGNALED(status) ? std::string("died of signal ") + strsignal(WTERMSIG(status))
                                       : "exited with status " + std::to_string(WEXITSTATUS(status));
        // A child that runs until killed never ends by itself.
        return delayUs >= 0 ? killed : done;
    }

    // A kill inside a save leaves its temporary image; removed so the next kill is seen afresh.
    bool KilledInsideASave() {
        bool inside = false;
        for (const char* f : {"bbsram.bin.new", "eeprom.bin.new"}) {
            const std::string path = m_dir + "/" + f;
            if (access(path.c_str(), F_OK) == 0) inside = true;
            unlink(path.c_str());
        }
        return inside;
    }

    std::string m_dir;
};

TEST_F(ArcadePowerLoss, RecordsSurviveKillsAtRandomInstants) {
    m_dir = std::string(ZvTestOutputDir()) + "/powerloss-" + std::to_string(getpid());

    // A clean first run writes every record's defaults.
    Counts last{}, stored{};
    int reports = 0;
    ASSERT_TRUE(Run(3, -1, &last, &reports));
    ASSERT_TRUE(ReadStored(&stored));
    EXPECT_EQ(stored.coins, 2u);
    // A second clean run of 30 frames sets the kill window (start-up and frames, however fast
    // this machine or tool runs them) and, with the read-back, the number of kills that fit a
    // minute.
    int64_t t0 = PfMonotonicUs();
    ASSERT_TRUE(Run(30, -1, &last, &reports));
    const int64_t window = PfMonotonicUs() - t0;
    t0 = PfMonotonicUs();
    ASSERT_TRUE(ReadStored(&stored));
    const int64_t verify = PfMonotonicUs() - t0;
    ASSERT_EQ(stored, last);
    EXPECT_EQ(stored.coins, 2u + 29u);

    const unsigned seed = static_cast<unsigned>(PfMonotonicUs());
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int64_t> delay(0, window);
    const int64_t perKill = window / 2 + verify + 1000;
    const int kills = static_cast<int>(std::max<int64_t>(20, std::min<int64_t>(300, 60000000 / perKill)));
    int atLast = 0, inFlight = 0, committed = 0, insideSave = 0;
    for (int k = 0; k < kills; k++) {
        Counts reported = last;
        std::string how;
        ASSERT_TRUE(Run(-1, delay(rng), &reported, &reports, &how)) << "kill " << k << ", seed " << seed << ": " << how;
        committed += reports;
        if (KilledInsideASave()) insideSave++;
        ASSERT_TRUE(ReadStored(&stored)) << "kill " << k << ", seed " << seed;
        if (stored == reported) {
            atLast++;
        } else {
            ASSERT_EQ(stored, Next(reported))
                << "kill " << k << ", seed " << seed << ": stored coins " << stored.coins << " credits "
                << stored.credits << ", last reported coins " << reported.coins << " credits " << reported.credits;
            inFlight++;
        }
        last = stored;
    }
    printf("power loss: %d kills (seed %u), %d inside a save, %d commits reported; after the kill the record held "
           "the last reported commit %d times and the commit under way %d times; %u coins and %u credits booked, %u "
           "credits held\n",
           kills, seed, insideSave, committed, atLast, inFlight, last.coins, last.credited, last.credits);
    EXPECT_GT(last.coins, 0u);
    // Most of a frame is spent saving the two copies, so kills land there: were none seen, the
    // test would not be testing what a kill mid-save leaves.
    EXPECT_GT(insideSave, 0) << "seed " << seed;
}

}  // namespace
