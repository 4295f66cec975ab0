// The movie wrappers over the engine, playing the data tree's generated movie: its picture
// count from the analysis, one numbered picture a frame of game time, pause, volume limits,
// queued movies, its sound in the WAV output, and broken movies that end with a message; and
// movies as other encoders write them: pictures that are not whole macroblocks, interlaced
// sequences, streams without their end code.
#include <gtest/gtest.h>

#include "movie/mvx/ml_mvx.h"
#include "tests/framework/output_capture.h"
#include "tests/movie/mvx/picture_sizes.h"
#include "tests/sound/sound_rig.h"
#include "tools/movie/mvx_writer.h"

namespace {

// Sixteen megabytes, well above the one megabyte that the last test expects to be refused.
constexpr unsigned kWorkBytes = 16u << 20;
const int kPlayParam[6] = {0x1E00000, 5, 1, 17, 3, 0};

class MvxMovie : public SoundRig {
protected:
    void SetUp() override {
        SoundRig::SetUp();
        ASSERT_EQ(MlMvxSystemSetup(60.f, 1), 1);
        work = ZvArenaAlloc(kWorkBytes, 64);
        ASSERT_NE(work, nullptr);
    }
    void TearDown() override {
        // The movie goes first because it still uses both the movie system and the work memory;
        // the arena block is freed only once neither can touch it. Deleting a null movie is
        // harmless, so tests that never made one are covered.
        delete movie;
        movie = nullptr;
        MlMvxSystemFinish();
        ZvArenaFree(work);
        SoundRig::TearDown();
    }
    // A game frame with the movie server first, as the game's frame runs it.
    void MovieFrame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            MlMvxSystemServer();
            Frame();
        }
    }
    // The object over `dir`/`name`, analysed.
    void Open(const char* folder, const char* name) {
        // The old pointer is overwritten without a delete, so a test that opens a second movie has
        // to delete the first itself.
        movie = new MlMvxSimple(folder, name);
        ASSERT_EQ(movie->RegistMemory(work, kWorkBytes, 0x1000000, 4096, 127), 1);
        ASSERT_EQ(movie->AnalyzeDataStart(), 1);
        // The wait is bounded, so an analysis that never ends fails the assertion below instead of
        // hanging the test.
        for (int i = 0; i < 200 && !movie->IsAnalyzed(); ++i) MovieFrame();
        ASSERT_TRUE(movie->IsAnalyzed());
    }
    int Shown() const {
        int w = 0, h = 0, stride = 0;
        const uint8_t* y = movie->GetPlane(0, &w, &h, &stride);
        // -2 says there was no plane to read at all; no expected picture number can match it.
        return y ? MvxReadNumber(y, w, h, stride) : -2;
    }
    // A numbered movie from the project's writer in the scratch directory.
    void Write(const char* name, const MvxMovieSpec& spec, std::vector<uint8_t>* bytes = nullptr) {
        std::vector<uint8_t> ps;
        std::string why;
        ASSERT_TRUE(MvxWriteNumberedMovie(spec, root, &ps, &why)) << why;
        ASSERT_TRUE(dir.Write(name, ps));
        if (bytes) *bytes = ps;
    }

    void* work = nullptr;
    MlMvxSimple* movie = nullptr;
};

TEST_F(MvxMovie, PlaysOneNumberedPictureAFrameWithItsSound) {
    Open(ZV_DATA_TREE "/mvx", "numbers.mvx");
    EXPECT_EQ(mvPlyGetTotalFrmNum(movie->GetHandle()), 120);
    EXPECT_EQ(movie->GetFrame(), -1);
    EXPECT_EQ(movie->PlayStart(nullptr, 0), 0);  // no parameters
    // Taken before playback starts, so the sounding span measured at the end is searched from here
    // on.
    const size_t t0 = Now();
    ASSERT_EQ(movie->PlayStart(kPlayParam, 0), 1);
    EXPECT_EQ(movie->PlayStart(kPlayParam, 0), 0);  // busy
    // The first frame after PlayStart() already shows picture 0, so after k + 1 frames picture k
    // is on screen. Sixty frames end on picture 59.
    for (int k = 0; k < 60; ++k) {
        MovieFrame();
        ASSERT_EQ(movie->GetFrame(), k);
        ASSERT_EQ(Shown(), k) << "picture " << k;
        ASSERT_TRUE(movie->m_status & kZvStatusDone);
    }
    movie->SetPause(1);
    EXPECT_EQ(movie->IsPause(), 1);
    MovieFrame(10);
    EXPECT_EQ(movie->GetFrame(), 59);  // pause holds the frame
    EXPECT_EQ(Shown(), 59);
    movie->SetPause(0);
    // The first frame after the pause shows picture 60: the ten paused frames neither skip nor
    // repeat a picture.
    for (int k = 60; k < 120; ++k) {
        MovieFrame();
        ASSERT_EQ(Shown(), k) << "picture " << k;
    }
    MovieFrame(30);
    EXPECT_EQ(mvPlyGetStat(movie->GetHandle()), MVPLY_STAT_PLAYEND);
    EXPECT_EQ(Shown(), 119);  // the last picture stays
    WavFile w = Output();
    auto span = WavSoundingSpan(w, 200, t0);
    // Two seconds of sound with the ten paused frames in them.
    EXPECT_NEAR(double(span.second - span.first), 96000. + 10 * kFrameOut, 2 * kFrameOut);
}

TEST_F(MvxMovie, VolumeIsClampedAndRegisteringWhilePlayingIsRefused) {
    Open(ZV_DATA_TREE "/mvx", "numbers.mvx");
    ASSERT_EQ(movie->PlayStart(kPlayParam, 0), 1);
    MovieFrame(10);
    movie->SetVolume(100);
    // The volume is held between -960 and 0: 100 comes back as 0 and -2000 as -960.
    EXPECT_EQ(movie->GetVolume(), 0);
    movie->SetVolume(-2000);
    EXPECT_EQ(movie->GetVolume(), -960);
    EXPECT_EQ(movie->RegistMovie(ZV_DATA_TREE "/mvx", "adv_all.mvx"), 0);
    EXPECT_EQ(movie->RegistMovie(ZV_DATA_TREE "/mvx", ""), 0);
    MovieFrame(10);
    // Ten frames before the refused calls and ten after make twenty, so picture 19 shows that no
    // frame was lost to them.
    EXPECT_EQ(Shown(), 19);  // the movie went on
    EXPECT_EQ(mvPlyGetStat(movie->GetHandle()), MVPLY_STAT_PLAYING);
}

TEST_F(MvxMovie, QueuedMovieFollowsWithItsOwnCount) {
    movie = new MlMvxSimple(ZV_DATA_TREE "/mvx", "adv_all.mvx");
    // The second movie is queued before the memory is registered and the analysis started.
    EXPECT_EQ(movie->RegistMovie(ZV_DATA_TREE "/mvx", "demo1_w.mvx"), 1);
    ASSERT_EQ(movie->RegistMemory(work, kWorkBytes, 0, 0, 0), 1);
    EXPECT_EQ(movie->RegistMemory(work, kWorkBytes, 0, 0, 0), 0);  // once
    ASSERT_EQ(movie->AnalyzeDataStart(), 1);
    for (int i = 0; i < 200 && !movie->IsAnalyzed(); ++i) MovieFrame();
    ASSERT_EQ(movie->PlayStart(kPlayParam, 0), 1);
    MovieFrame(120);
    EXPECT_EQ(movie->GetMovieIndex(), 0);
    EXPECT_EQ(Shown(), 119);
    int frames = 0;
    while (movie->GetMovieIndex() == 0 && frames++ < 100) MovieFrame();
    EXPECT_EQ(movie->GetMovieIndex(), 1);
    EXPECT_EQ(mvPlyGetTotalFrmNum(movie->GetHandle()), 120);
    MovieFrame(60);
    // The loop above may leave a frame or so after the second movie began, so its position is
    // known only to within two pictures.
    EXPECT_NEAR(Shown(), 60, 2);
    // With the 60 frames before, that is 150 frames for 120 pictures, enough to pass the end.
    MovieFrame(90);
    EXPECT_EQ(mvPlyGetStat(movie->GetHandle()), MVPLY_STAT_PLAYEND);
}

// The bytes are first cut to `keep` and then overwritten from `at`; each row uses only one of the
// two.
struct BrokenMovie {
    const char* what;
    size_t keep;      // bytes kept (0: all)
    size_t at;        // first byte overwritten (0: none)
    size_t count;
    bool mustFail;    // false: the decoder may hide damage inside picture data
    const char* message;
};

TEST_F(MvxMovie, BrokenMoviesEndWithAMessage) {
    std::vector<uint8_t> good;
    {
        FILE* f = fopen(ZV_DATA_TREE "/mvx/numbers.mvx", "rb");
        ASSERT_NE(f, nullptr);
        uint8_t buf[65536];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0) good.insert(good.end(), buf, buf + n);
        fclose(f);
    }
    // Only the row that may be hidden by the decoder asks for no more than the message prefix,
    // since the place where the damage is noticed is not fixed. The last row keeps 14 bytes, the
    // length of an MPEG-2 pack header without stuffing.
    const BrokenMovie cases[] = {
        {"cut in half", good.size() / 2, 0, 0, true, "movie stream is truncated."},
        {"64 bytes overwritten", 0, good.size() / 3, 64, false, "MlMvx: "},
        {"3000 bytes overwritten", 0, good.size() / 2 + 40, 3000, true, "movie stream is broken"},
        {"nothing but a pack", 14, 0, 0, true, "movie has no pictures."},
    };
    for (const BrokenMovie& c : cases) {
        OutputCapture out(2);
        std::vector<uint8_t> bytes = good;
        if (c.keep) bytes.resize(c.keep);
        // Neighbouring bytes of this pattern always differ, so it never holds two zeros in a row
        // and cannot form a start code within itself.
        for (size_t i = 0; i < c.count; ++i) bytes[c.at + i] = uint8_t(0x5A ^ i);
        ASSERT_TRUE(dir.Write("broken.mvx", bytes));
        delete movie;
        movie = new MlMvxSimple(root.c_str(), "broken.mvx");
        ASSERT_EQ(movie->RegistMemory(work, kWorkBytes, 0, 0, 0), 1);
        movie->AnalyzeDataStart();
        int frames = 0;
        for (; frames < 400; ++frames) {
            // The state is read before each frame, so a movie that fails during analysis leaves
            // the loop without being started. PlayStart() is called on seeing READY, and has to
            // have left that state by the next pass, because a second call while busy returns 0.
            const int st = mvPlyGetStat(movie->GetHandle());
            if (st == MVPLY_STAT_READY) {
                ASSERT_EQ(movie->PlayStart(kPlayParam, 0), 1);
            }
            if (st == MVPLY_STAT_ERROR || st == MVPLY_STAT_PLAYEND) break;
            MovieFrame();
        }
        const int st = mvPlyGetStat(movie->GetHandle());
        const std::string text = out.Take();
        // Either the damage was found (a message and the error state) or the decoder hid it
        // and the movie ran to its end; it never hangs.
        EXPECT_LT(frames, 400) << c.what;
        if (c.mustFail) {
            EXPECT_EQ(st, MVPLY_STAT_ERROR) << c.what;
        }
        if (st == MVPLY_STAT_ERROR) {
            EXPECT_NE(text.find(c.message), std::string::npos) << c.what << ": " << text;
            EXPECT_TRUE(movie->m_status & kZvStatusError) << c.what;
        }
    }
    OutputCapture out(2);
    delete movie;
    movie = new MlMvxSimple(root.c_str(), "missing.mvx");
    ASSERT_EQ(movie->RegistMemory(work, kWorkBytes, 0, 0, 0), 1);
    // Starting the analysis succeeds even though the file does not exist; the failure shows in the
    // player's state and in the message.
    EXPECT_EQ(movie->AnalyzeDataStart(), 1);
    EXPECT_EQ(mvPlyGetStat(movie->GetHandle()), MVPLY_STAT_ERROR);
    EXPECT_NE(out.Take().find("cannot be opened"), std::string::npos);
}

TEST_F(MvxMovie, PicturesAreReportedAtTheirOwnSize) {
    for (const MvxPictureSize& c : kMvxPictureSizes) {
        Write("sized.mvx", c.Spec(12));
        // Open() does not delete the previous movie, and the new one is given the same work
        // memory.
        delete movie;
        Open(root.c_str(), "sized.mvx");
        EXPECT_EQ(mvPlyGetTotalFrmNum(movie->GetHandle()), 12) << c.what;
        ASSERT_EQ(movie->PlayStart(kPlayParam, 0), 1);
        for (int k = 0; k < 12; ++k) {
            MovieFrame();
            ASSERT_EQ(Shown(), k) << c.what;
        }
        int w = 0, h = 0, stride = 0;
        ASSERT_NE(movie->GetPlane(kMlMvxPlaneY, &w, &h, &stride), nullptr);
        EXPECT_EQ(w, c.width) << c.what;
        EXPECT_EQ(h, c.height) << c.what;
        // The stride is checked apart from the width, because rows may be longer in memory than
        // the picture is wide. Shown() depends on it to step from row to row.
        EXPECT_EQ(stride, c.stride) << c.what;
        ASSERT_NE(movie->GetPlane(kMlMvxPlaneCr, &w, &h, &stride), nullptr);
        EXPECT_EQ(w, c.chromaWidth) << c.what;
        EXPECT_EQ(h, c.chromaHeight) << c.what;
        EXPECT_EQ(stride, c.chromaStride) << c.what;
    }
}

TEST_F(MvxMovie, AStreamWithoutItsEndCodePlaysWholeAfterOneLogLine) {
    MvxMovieSpec spec;
    spec.width = 320;
    spec.height = 240;
    spec.pictures = 20;
    spec.endCode = false;
    std::vector<uint8_t> ps;
    Write("open.mvx", spec, &ps);
    auto count = [](const std::string& text, const std::string& what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    {
        // The inner block ends this capture before the next one starts.
        OutputCapture out(3);
        Open(root.c_str(), "open.mvx");
        EXPECT_EQ(mvPlyGetTotalFrmNum(movie->GetHandle()), 20);
        ASSERT_EQ(movie->PlayStart(kPlayParam, 0), 1);
        MovieFrame(40);
        EXPECT_EQ(mvPlyGetStat(movie->GetHandle()), MVPLY_STAT_PLAYEND);
        EXPECT_EQ(Shown(), 19);
        const std::string text = out.Take();
        EXPECT_EQ(count(text, "open.mvx: movie stream ends without its end code after a whole packet."), 1u) << text;
    }
    // Cut inside its last pack: refused as before.
    OutputCapture out(2);
    // The explicit length of 4 is needed because the start code begins with zero bytes, which
    // would end a plain C string at once. The cut falls 20 bytes into the last pack: past its
    // 14-byte header and 6 bytes into the packet that follows.
    ps.resize(std::string(ps.begin(), ps.end()).rfind(std::string("\0\0\1\xBA", 4)) + 20);
    ASSERT_TRUE(dir.Write("cut.mvx", ps));
    delete movie;
    movie = new MlMvxSimple(root.c_str(), "cut.mvx");
    ASSERT_EQ(movie->RegistMemory(work, kWorkBytes, 0, 0, 0), 1);
    ASSERT_EQ(movie->AnalyzeDataStart(), 1);
    // Open() is not used here, since it asserts that the analysis succeeds. This waits only for
    // the analysing state to end, whichever way it goes.
    for (int i = 0; i < 100 && mvPlyGetStat(movie->GetHandle()) == MVPLY_STAT_ANALYZING; ++i) MovieFrame();
    EXPECT_EQ(mvPlyGetStat(movie->GetHandle()), MVPLY_STAT_ERROR);
    EXPECT_NE(out.Take().find("cut.mvx: movie stream is truncated."), std::string::npos);
}

TEST_F(MvxMovie, WorkMemoryMustBeThereAndLargeEnough) {
    movie = new MlMvxSimple(ZV_DATA_TREE "/mvx", "numbers.mvx");
    OutputCapture out(2);
    EXPECT_EQ(movie->RegistMemory(nullptr, kWorkBytes, 0, 0, 0), 0);
    EXPECT_EQ(movie->RegistMemory(work, 1u << 20, 0, 0, 0), 0);
    // The buffer has exactly the minimum size, so its size cannot be the reason for the refusal.
    // Being static, it takes no stack space.
    static uint8_t outside[kMvPlyMinWorkBytes];
    EXPECT_EQ(movie->RegistMemory(outside, sizeof outside, 0, 0, 0), 0);  // not arena memory
    // None of the refused blocks may count as registered: analysis and playback are refused as
    // well, and no player handle exists.
    EXPECT_EQ(movie->AnalyzeDataStart(), 0);
    EXPECT_EQ(movie->PlayStart(kPlayParam, 0), 0);
    EXPECT_EQ(movie->GetHandle(), nullptr);
}

}  // namespace
