// The effect plays' timed messages: event values cleared, subtitles queued, sound cues played
// and voices started on the stream port from a voice archive of the test's own.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "framework/task/ml_task.h"
#include "game/core/frame_rate.h"
#include "game/core/sound_mgr.h"
#include "game/director/evt_mgr.h"
#include "game/director/subtitle_mgr.h"
#include "game/effects/ufr_play_mgr.h"
#include "platform/sound/pf_sound.h"
#include "sound/aqsf/aqsf.h"
#include "sound/aqslinux/aqslinux.h"
#include "sound/aqsm/aqsm.h"
#include "sound/aqst/aqst.h"
#include "sound/ar/ar.h"
#include "tests/support/scratch_dir.h"
#include "tools/pfs/pfs_writer.h"
#include "tools/sound/aqs_encoder.h"
#include "tools/sound/tone.h"

namespace {

// Sends messages straight to UfrPlyMgr_MessageCallback and reads their effect back from the
// subtitle queue, the event values, the sound manager's pending cues or the stream ports. The
// first fixture needs only a task tree with the subtitle and event managers, and runs no frames.
// The second brings up the whole sound stack over an archive it writes to a scratch directory, and
// time passes there only through Pass. Both point the global pSoundMgr at a member of the fixture
// and clear it first thing in TearDown.
const tagFRAMERATE_CONFIG kFrameRate = {0, 1, 5, 20, 5};

void Message(int a, int b) { UfrPlyMgr_MessageCallback(0, 12.0f, a, b); }

class UfrMessages : public ::testing::Test {
protected:
    void SetUp() override {
        FrameRateMgr_Init(&kFrameRate);
        root_ = new MlTask(&system_);
        new_SubTitleMgr(root_);
        new_EvtMgr(root_);
        pSoundMgr = &sound_;
    }
    void TearDown() override {
        pSoundMgr = nullptr;
        delete root_;
        FrameRateMgr_Finish();
    }
    const CSubTitleMgr::TEXT_BUF& Entry(int i) const { return pSubTitleMgr->entries[i]; }
    // The cue numbers in the order they were queued. No test of this fixture runs a frame, so what
    // a message queued is still pending here.
    std::vector<int> Cues() const {
        std::vector<int> c;
        for (int i = 0; i < sound_.m_pendingCount; ++i) c.push_back(sound_.m_pending[i].cue);
        return c;
    }
    MlTaskSystem system_;
    MlTask* root_ = nullptr;
    CSoundMgr sound_;
};

TEST_F(UfrMessages, ASubtitleMessageQueuesItsLineForItsFrames) {
    struct Case {
        int b;
        bool queued;
        int line, frames;
    };
    const Case kCases[] = {
        {10012045, true, 12, 45}, {10999999, true, 999, 999}, {10000001, true, 0, 1},
        {11012045, false, 0, 0},  {9012045, false, 0, 0},     {-10012045, false, 0, 0},
    };
    for (const Case& c : kCases) {
        // Empties the queue so that each case's line lands in entry 0.
        STMgr_Clear();
        Message(1, c.b);
        const CSubTitleMgr::TEXT_BUF& e = Entry(0);
        ASSERT_EQ(e.active, c.queued ? 1 : 0) << c.b;
        if (!c.queued) continue;
        EXPECT_EQ(e.fontSel, 0) << c.b;
        EXPECT_EQ(e.textIndex, c.line) << c.b;
        EXPECT_EQ(e.time, float(c.frames)) << c.b;
        EXPECT_EQ(e.delay, 0.0f) << c.b;
        EXPECT_EQ(e.voice, -1) << c.b;
        EXPECT_EQ(e.font, pSubTitleMgr->stageFont) << c.b;
    }
    // Ten lines fill the queue; the next is dropped.
    STMgr_Clear();
    for (int i = 0; i < kSubtitleEntries + 1; ++i) Message(1, 10000000 + (i + 1) * 1000 + 30);
    EXPECT_EQ(Entry(kSubtitleEntries - 1).textIndex, kSubtitleEntries);
    EXPECT_EQ(Entry(0).textIndex, 1);
}

TEST_F(UfrMessages, KindZeroClearsAnEventValueOthersAreIgnored) {
    int* values = pEvtMgr->current->values;
    // Each value gets its own nonzero number, so a clear at a wrong index shows: value 7 starts as
    // 107 and value 3 as 103.
    for (int i = 0; i < kEventValues; ++i) values[i] = 100 + i;
    Message(0, 7);
    EXPECT_EQ(values[7], 0);
    for (int bad : {-1, kEventValues}) Message(0, bad);  // no such value
    // Were one of these kinds taken for kind 0, value 3 would be cleared and the loop below would
    // find 0 instead of 103.
    for (int other : {2, 11, 30, -1}) Message(other, 3);
    for (int i = 0; i < kEventValues; ++i)
        if (i != 7) {
            EXPECT_EQ(values[i], 100 + i) << i;
        }
    EXPECT_EQ(Entry(0).active, 0);
    EXPECT_TRUE(Cues().empty());
}

TEST_F(UfrMessages, ASoundKeyPlaysItsCueAtFullVolume) {
    Message(10, 32019);
    // 0x37D13 is sheet 3 in the high half and 32019 (0x7D13) in the low half.
    ASSERT_EQ(Cues(), std::vector<int>{0x37D13});
    EXPECT_EQ(sound_.m_pending[0].value, 1.0f);
    Message(10, 32020);  // not in the table
    // The finished cue number is no key: the lookup goes by the short key only, so still one cue
    // is pending.
    Message(10, 0x37D13);
    EXPECT_EQ(Cues().size(), 1u);
    // Every row: its sheet is fixed by its key's range, and the key is the cue number.
    struct Range {
        int first, last, sheet;
    };
    const Range kRanges[] = {{10082, 10104, 1}, {31001, 31016, 2}, {32001, 32029, 3}, {51001, 51011, 8},
                             {52001, 52012, 9}};
    int keys = 0;
    for (const UfrSoundRow& r : UfrSndTable) {
        // Stays -1 when no range holds the key, and the cue comparison then fails for that row.
        int sheet = -1;
        for (const Range& g : kRanges)
            if (r.key >= g.first && r.key <= g.last) sheet = g.sheet;
        EXPECT_EQ(r.cue, sheet << 16 | r.key) << r.key;
        // Strictly rising keys also rule out a key that appears twice.
        EXPECT_GT(r.key, keys) << "in key order";
        keys = r.key;
        // Drops the cues of the rows before, so that the comparison sees this row's cue alone.
        sound_.m_pendingCount = 0;
        Message(10, r.key);
        EXPECT_EQ(Cues(), std::vector<int>{r.cue}) << r.key;
    }
    // 57 rows in all. The ranges above are wider than the rows they hold: 32001 to 32029 spans 29
    // keys but has 18 rows, which is why 32020 finds nothing.
    static_assert(kUfrSoundRows == 16 + 8 + 18 + 6 + 9, "the five sheets' rows");
}

// The sound stack as the game starts it, with partition 1 a voice archive whose file 124 is the
// only stream (the others are not streams at all) and three stream ports.
class UfrVoices : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.path().empty());
        PfSoundSetSinkSpec("null");
        ArDeviceColdStartParam cold = {0, 0};
        ASSERT_EQ(ArSystemDeviceColdStart(&cold), 1);
        AQSLINUX_FsParam fs = {dir_.path().c_str()};
        AQSLINUX_SetupAnsiFs(&fs);
        AQST_Init();
        ArSystemParam ar = {0, 3};
        ASSERT_EQ(ArSystemInit(&ar), 1);
        for (int port = 0; port < 3; ++port) ASSERT_EQ(ArAqsHandleCreate(port, 2, 48000, 0, 0, 0), 1);
        // 125 members make 124 the last index. Members 0 to 123 stay 64 zero bytes; the last is
        // replaced by half a second of tone, 24000 samples at 48000 a second.
        std::vector<std::vector<uint8_t>> files(125, std::vector<uint8_t>(64, 0));
        const std::vector<int16_t> pcm = ToneMake({2, 48000, 24000, 440.0f, 0.2f, 0.0f, 0});
        ASSERT_TRUE(AqsEncode(pcm.data(), 24000, {2, 48000, 0, 0}, &files[124]));
        std::vector<PfsWriterMember> members;
        // The members point into `files`, which must not change until the archive is written.
        for (const auto& f : files) members.push_back({f.data(), uint32_t(f.size())});
        ASSERT_TRUE(PfsWriteArchiveFile(dir_.At("voice.pfs").c_str(), members.data(), uint32_t(members.size())));
        // The load goes on over later passes with this buffer, so it must not live on SetUp's
        // stack.
        static uint32_t work[128];
        AQSF_LoadPartitionNw(1, "voice.pfs", nullptr, work);
        // The load moves on only as passes run. The limit of 100 turns a load that never finishes
        // into a failed check instead of a hang.
        for (int i = 0; i < 100 && AQSF_GetPtStat(1) == AQSF_PTSTAT_LOADING; ++i) Pass();
        ASSERT_EQ(AQSF_GetPtStat(1), AQSF_PTSTAT_LOADED);
        pSoundMgr = &sound_;
        // Set last: a failed ASSERT above leaves SetUp early, and TearDown then skips the shutdown
        // of a stack that is only partly up.
        started_ = true;
    }
    void TearDown() override {
        pSoundMgr = nullptr;
        if (!started_) return;
        ArSystemFinish();
        AQST_Finish();
        AQSM_ShutdownFramework();
        AQSLINUX_ShutdownAnsiFs();
        ArSystemDeviceFinish();
        PfSoundSetSinkSpec(nullptr);
        // Counted after the whole stack is down, so a file handle that a stream or the partition
        // kept shows here.
        EXPECT_EQ(AQSF_GetNumOpenHandles(), 0);
    }
    static void Pass() {
        AQSM_ExecMain();
        ArServerExecute();
    }
    // The port's state once its stream has had `passes` server passes.
    static int StatAfter(int port, int passes) {
        for (int i = 0; i < passes; ++i) Pass();
        return ArAqsGetStat(port);
    }
    ScratchDir dir_;
    CSoundMgr sound_;
    bool started_ = false;
};

TEST_F(UfrVoices, AVoiceKeyStartsItsFileOfPartitionOneOnPortOne) {
    Message(20, 60014);  // not in the table
    EXPECT_EQ(StatAfter(1, 10), AQST_STAT_STOP);
    // Member 73 is zero bytes, so the error state proves that the key was found and its file was
    // tried on port 1.
    Message(20, 60001);  // file 73: no stream
    EXPECT_EQ(StatAfter(1, 20), AQST_STAT_ERROR);
    Message(20, 60005);  // file 124 of partition 1
    // The port takes a new voice after an error. How far the stream gets in 20 passes is not
    // fixed, so both preparing and playing count as started.
    const int s = StatAfter(1, 20);
    EXPECT_TRUE(s == AQST_STAT_PREP || s == AQST_STAT_PLAYING) << s;
    EXPECT_EQ(ArAqsGetStat(0), AQST_STAT_STOP);
    EXPECT_EQ(ArAqsGetStat(2), AQST_STAT_STOP);
    // 0x1007C is partition 1 in the high half and file 124 (0x7C) in the low half.
    EXPECT_EQ(UfrVoiceTable[4].stream, 0x1007C);
}

}  // namespace
