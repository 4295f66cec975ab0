// The run hooks: their settings refused with a word or taken, the trace's lines with their
// frames, a shot written at a listed frame only and read back pixel for pixel, the last frame.
#include <gtest/gtest.h>

#include <png.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/hook/pf_hook.h"
#include "platform/hook/pf_shot.h"
#include "platform/hook/pf_trace.h"
#include "tests/support/scratch_dir.h"

namespace {

// Sets the run hooks up through environment variables and checks what PfHookStart makes of them:
// refusals on stderr, the frame clock, start stage and scene, the trace file and the shots. The
// environment belongs to the whole process, so the fixture clears these names before and after a
// test; a setting that a test uses but this list lacks would leak into the next one. PfHookStart
// reads the settings and sets the frame count to 0, and PfHookEndFrame moves it on, which trace
// lines and shots both go by.
const char* const kHookSettings[] = {"ZV_TRACE", "ZV_SHOT_FRAMES", "ZV_SHOT_DIR", "ZV_FRAME_CLOCK", "ZV_END_FRAME",
                                     "ZV_START_STAGE", "ZV_START_SCENE"};

class RunHooks : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override {
        Clear();
        PfHookReset();
    }
    static void Clear() {
        for (const char* name : kHookSettings) unsetenv(name);
    }
    // The framework builds a new fixture object for each test, so files of one test are not seen
    // by another.
    ScratchDir dir_;
};

struct ParseCase {
    const char* text;
    std::vector<long> frames;  // empty with ok = false: refused
    bool ok;
};
// The accepted list comes back sorted and without duplicates: "1800,600, 1200 ,600" gives 600,
// 1200, 1800. Blanks around a comma are allowed, but "12 13" is refused because a blank does not
// separate frames. Empty text is a valid list of no frames, returned as 0 and not -1. The highest
// frame taken is 1000000000.
const ParseCase kParseCases[] = {
    {"600", {600}, true},
    {"1800,600, 1200 ,600", {600, 1200, 1800}, true},
    {"0", {0}, true},
    {"", {}, true},
    {"1000000000", {1000000000}, true},
    {"1000000001", {}, false},
    {"-5", {}, false},
    {"600,", {}, false},
    {",600", {}, false},
    {"600;1200", {}, false},
    {"0x10", {}, false},
    {"12 13", {}, false},
};

TEST(RunHookShotList, ParsesListsOfFramesAndRefusesTheRest) {
    for (const ParseCase& c : kParseCases) {
        long out[8];
        const int n = PfShotParseFrames(c.text, out, 8);
        if (!c.ok) {
            EXPECT_EQ(n, -1) << c.text;
            continue;
        }
        // Should an accepted row wrongly return -1, the guard turns it into an empty list, so the
        // comparison fails instead of building a vector from a backward range.
        EXPECT_EQ(std::vector<long>(out, out + (n > 0 ? n : 0)), c.frames) << c.text;
    }
    // Three frames into room for two are refused outright, not cut to the first two.
    long few[2];
    EXPECT_EQ(PfShotParseFrames("1,2,3", few, 2), -1) << "more frames than it can hold";
}

struct SettingCase {
    const char* name;
    const char* value;
    const char* message;  // in the refusal; null: taken
};

TEST_F(RunHooks, EverySettingThatCannotBeUsedIsSaidAndTheStartFails) {
    // A regular file stands where a directory is needed, so nothing can be created below it; the
    // shot directory and trace rows rely on this.
    ASSERT_TRUE(dir_.Write("file", "x", 1));
    // These strings must outlive the table, which keeps their c_str() pointers.
    const std::string file = dir_.At("file");
    const std::string intoFile = file + "/shots";
    const std::string traceInFile = file + "/trace.txt";
    // The stage and scene rows sit at the upper limits: stage 5 is taken and 6 refused, scene 32
    // is refused. A leading zero is refused here too, as in 02 and 06.
    const SettingCase cases[] = {
        {"ZV_FRAME_CLOCK", "fast", "ZV_FRAME_CLOCK=fast: not a setting; use real"},
        {"ZV_FRAME_CLOCK", "fixed", nullptr},
        {"ZV_FRAME_CLOCK", "real", nullptr},
        {"ZV_END_FRAME", "12x", "ZV_END_FRAME=12x: not a frame"},
        {"ZV_END_FRAME", "-3", "ZV_END_FRAME=-3: not a frame"},
        {"ZV_END_FRAME", "40", nullptr},
        {"ZV_START_STAGE", "6", "ZV_START_STAGE=6: not a stage"},
        {"ZV_START_STAGE", "-1", "ZV_START_STAGE=-1: not a stage"},
        {"ZV_START_STAGE", "02", "ZV_START_STAGE=02: not a stage"},
        {"ZV_START_STAGE", "5", nullptr},
        {"ZV_START_SCENE", "32", "ZV_START_SCENE=32: not a scene"},
        {"ZV_START_SCENE", "6a", "ZV_START_SCENE=6a: not a scene"},
        {"ZV_START_SCENE", "06", "ZV_START_SCENE=06: not a scene"},
        {"ZV_START_SCENE", "6", nullptr},
        {"ZV_SHOT_FRAMES", "1,,2", "ZV_SHOT_FRAMES=1,,2: not a list of frames"},
        {"ZV_SHOT_DIR", file.c_str(), "not a directory"},
        {"ZV_SHOT_DIR", intoFile.c_str(), "name a directory the shots can be written in"},
        {"ZV_TRACE", traceInFile.c_str(), "the trace cannot be written there"},
    };
    for (const SettingCase& c : cases) {
        // Without this the setting of the row before would still stand, and its refusal could be
        // taken for this row's.
        Clear();
        setenv(c.name, c.value, 1);
        testing::internal::CaptureStderr();
        const int r = PfHookStart();
        const std::string err = testing::internal::GetCapturedStderr();
        if (!c.message) {
            EXPECT_EQ(r, 0) << c.name << "=" << c.value << ": " << err;
            EXPECT_EQ(err, "") << c.name;
            continue;
        }
        EXPECT_EQ(r, -1) << c.name << "=" << c.value;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
    // The last row left ZV_TRACE at a path that cannot be written, which would make the starts
    // below fail.
    Clear();
    setenv("ZV_FRAME_CLOCK", "fixed", 1);
    ASSERT_EQ(PfHookStart(), 0);
    EXPECT_EQ(PfHookFixedClock(), 1);
    // The second start must go back to the real clock, so a start may not keep a value whose
    // variable has gone.
    unsetenv("ZV_FRAME_CLOCK");
    ASSERT_EQ(PfHookStart(), 0);
    EXPECT_EQ(PfHookFixedClock(), 0) << "real by default";
    // The start stage serves the first game only.
    setenv("ZV_START_STAGE", "3", 1);
    ASSERT_EQ(PfHookStart(), 0);
    EXPECT_EQ(PfHookTakeStartStage(), 3);
    EXPECT_EQ(PfHookTakeStartStage(), 0) << "the next game starts at the first stage";
    setenv("ZV_START_SCENE", "6", 1);
    ASSERT_EQ(PfHookStart(), 0);
    EXPECT_EQ(PfHookTakeStartScene(), 6);
    EXPECT_EQ(PfHookTakeStartScene(), 0) << "the next game starts at the stage's first row";
    unsetenv("ZV_START_STAGE");
    // A shot directory that is missing is made (one level).
    setenv("ZV_SHOT_DIR", dir_.At("made").c_str(), 1);
    ASSERT_EQ(PfHookStart(), 0);
    struct stat st;
    EXPECT_EQ(stat(dir_.At("made").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST_F(RunHooks, TheTraceHasALineAnEventWithItsFrameAndTheLastFrameEndsTheRun) {
    EXPECT_EQ(PfTraceOn(), 0);
    // The exact file contents compared below also show that this early event is not held back and
    // written once the trace is on.
    PfTraceEvent("mode", "id=%d", 1);  // no trace: nothing, nowhere
    const std::string path = dir_.At("trace.txt");
    setenv("ZV_TRACE", path.c_str(), 1);
    setenv("ZV_END_FRAME", "2", 1);
    ASSERT_EQ(PfHookStart(), 0);
    EXPECT_EQ(PfTraceOn(), 1);
    EXPECT_EQ(PfHookFrame(), 0) << "the count starts again with the settings";
    PfTraceEvent("mode", "id=%d", 0);
    EXPECT_EQ(PfHookEndFrame(), 0);
    EXPECT_EQ(PfHookEndFrame(), 0);
    // Two frame ends have passed, so these two events carry frame 2. They stay out of the file
    // until the third frame end, which is why the next read still finds one line.
    PfTraceEvent("spawn", "slot=%d id=%d type=%d", 3, 12, 1);
    // An empty detail leaves no blank after the event's name: the line is "2 clear".
    PfTraceEvent("clear", "%s", "");
    EXPECT_EQ(ScratchReadFile(path), "0 mode id=0\n") << "flushed at each frame end";
    EXPECT_EQ(PfHookEndFrame(), 1) << "frame 2 is the last";
    EXPECT_EQ(PfHookFrame(), 3);
    EXPECT_EQ(ScratchReadFile(path), "0 mode id=0\n2 spawn slot=3 id=12 type=1\n2 clear\n");
    // A line longer than the buffer is cut, never overrun.
    const std::string wide(1000, 'w');
    PfTraceEvent("note", "%s", wide.c_str());
    PfHookEndFrame();
    const std::string text = ScratchReadFile(path);
    // The text from the last "3 note " to the end of the file is the cut line with its newline, so
    // the difference of the sizes is its length.
    const size_t last = text.rfind("3 note ");
    ASSERT_NE(last, std::string::npos);
    EXPECT_LT(text.size() - last, 500u);
    EXPECT_EQ(text.back(), '\n');
    PfHookReset();
    EXPECT_EQ(PfTraceOn(), 0);
}

// Reads an 8-bit RGB file into packed rows, top row first. A file that is missing, broken or of
// another format gives an empty vector; w and h may stay unset then, so the caller sets them to 0
// beforehand.
std::vector<uint8_t> ReadPng(const std::string& path, int* w, int* h) {
    std::vector<uint8_t> rgb;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return rgb;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here, so the jump point has to be set before the
    // first call that reads the file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        fclose(f);
        return {};
    }
    png_init_io(png, f);
    png_read_info(png, info);
    *w = int(png_get_image_width(png, info));
    *h = int(png_get_image_height(png, info));
    // The buffer below counts three bytes a pixel; with another format png_read_row would write
    // rows of a different length.
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB || png_get_bit_depth(png, info) != 8) {
        png_destroy_read_struct(&png, &info, nullptr);
        fclose(f);
        return {};
    }
    rgb.resize(size_t(*w) * size_t(*h) * 3);
    for (int y = 0; y < *h; ++y) png_read_row(png, rgb.data() + size_t(y) * size_t(*w) * 3, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    fclose(f);
    return rgb;
}

TEST_F(RunHooks, AShotIsWantedAtTheListedFramesOnlyAndReadsBackTopRowFirst) {
    setenv("ZV_SHOT_FRAMES", "1,3", 1);
    setenv("ZV_SHOT_DIR", dir_.At("shots").c_str(), 1);
    ASSERT_EQ(PfHookStart(), 0);
    EXPECT_STREQ(PfShotDir(), dir_.At("shots").c_str());
    // 3 × 2 pixels, bottom row first as GL reads them: red green blue, then white black grey.
    const uint8_t bottomUp[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 128, 128, 128};
    std::vector<int> wanted;
    for (int frame = 0; frame < 5; ++frame) {
        // The question comes before the frame end, so the loop's number and the hook's frame count
        // agree.
        if (PfShotWanted()) {
            wanted.push_back(frame);
            EXPECT_EQ(PfShotSave(bottomUp, 3, 2), 1);
        }
        PfHookEndFrame();
    }
    EXPECT_EQ(wanted, (std::vector<int>{1, 3}));
    int w = 0, h = 0;
    const std::vector<uint8_t> rgb = ReadPng(dir_.At("shots/frame-000003.png"), &w, &h);
    ASSERT_EQ(w, 3);
    ASSERT_EQ(h, 2);
    // The two 9-byte rows change places, while the pixels within a row keep their order.
    const std::vector<uint8_t> topDown = {255, 255, 255, 0, 0, 0, 128, 128, 128, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    EXPECT_EQ(rgb, topDown);
    // Equal bytes mean the file may hold nothing that differs between shots, such as a time or the
    // frame number.
    EXPECT_EQ(ScratchReadFile(dir_.At("shots/frame-000001.png")), ScratchReadFile(dir_.At("shots/frame-000003.png")))
        << "the same pixels, the same bytes";
    struct stat st;
    EXPECT_NE(stat(dir_.At("shots/frame-000002.png").c_str(), &st), 0);
    EXPECT_NE(stat(dir_.At("shots/frame-000003.png.part").c_str(), &st), 0) << "the temporary file is gone";
    // A shot that cannot be written says so and leaves nothing behind.
    EXPECT_EQ(PfShotWritePng(dir_.At("none/x.png").c_str(), bottomUp, 3, 2), 0);
    // The directory exists here, so the refusal comes from the width of 0.
    EXPECT_EQ(PfShotWritePng(dir_.At("shots/empty.png").c_str(), bottomUp, 0, 2), 0);
}

}  // namespace
