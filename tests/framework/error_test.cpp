// Object base tags and the error system's levels, routing and texts.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "framework/kf_vorn/kf_notify.h"
#include "framework/task/ml_task.h"
#include "framework/zv_base.h"
#include "framework/zv_error.h"
#include "framework/zv_file.h"
#include "framework/zv_heap.h"

namespace {

// Captures what the error system writes, on stderr or through Collect, and compares it with the
// expected text. The fixture resets the system around each test, since level, mode and callback
// are shared by the whole process. Collect keeps each output call as its own entry and Joined puts
// them together, so a test can check a line or its pieces. The last checks need no fixture: they
// look at the base object's words and at which classes can be copied.
std::vector<std::string> g_pieces;
void Collect(const char* t) { g_pieces.push_back(t); }
std::string Joined() {
    std::string s;
    for (auto& p : g_pieces) s += p;
    return s;
}

class ErrorSystem : public ::testing::Test {
protected:
    void SetUp() override {
        KfInitNotify();
        // Runs after the math layer's reset; the hook test expects this pair of calls to leave a
        // callback installed there.
        _zvErrorSystemInit();
        g_pieces.clear();
    }
    void TearDown() override { _zvErrorSystemInit(); }
};

TEST_F(ErrorSystem, DefaultsWriteErrorLinesToStderr) {
    testing::internal::CaptureStderr();
    ZvErrorPrint(3, "x");
    // Missing from the expected text: the default level passes error and fatal lines but no log
    // lines. ZvPrint adds neither prefix nor newline.
    ZvLogPrint("hidden");
    ZvErrorPrintFatal("fatal %d", 1);
    ZvPrint("plain");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "00000000/File Read: x\n00000000/fatal 1\nplain");
}

// A line passes once the level reaches its kind: 1 for fatal, 2 for error, 3 for log. ZvPrint is
// not filtered and appears even at 0.
struct LevelCase {
    int level;
    bool log, error, fatal;
};
const LevelCase kLevels[] = {
    {0, false, false, false},
    {1, false, false, true},
    {2, false, true, true},
    {3, true, true, true},
};

TEST_F(ErrorSystem, LevelsFilterLines) {
    ZvErrorSetOutputMode(kZvOutputCallback);
    ZvErrorSetOutputCallback(Collect);
    for (const auto& c : kLevels) {
        ZvErrorSetOutputLevel(c.level);
        g_pieces.clear();
        ZvLogPrint("L");
        EXPECT_EQ(!g_pieces.empty(), c.log) << c.level;
        g_pieces.clear();
        ZvErrorPrint("E");
        EXPECT_EQ(!g_pieces.empty(), c.error) << c.level;
        g_pieces.clear();
        ZvErrorPrintFatal("F");
        EXPECT_EQ(!g_pieces.empty(), c.fatal) << c.level;
        g_pieces.clear();
        ZvPrint("P");
        EXPECT_EQ(Joined(), "P") << c.level;
    }
}

TEST_F(ErrorSystem, CodeTexts) {
    ZvErrorSetOutputMode(kZvOutputCallback);
    ZvErrorSetOutputCallback(Collect);
    // 5, 7 and -1 have no text of their own and are written as numbers.
    const std::pair<int, const char*> cases[] = {
        {1, "00000000/Memory Allocation: m\n"}, {3, "00000000/File Read: m\n"},
        {4, "00000000/File Write: m\n"},        {5, "00000000/Code 5: m\n"},
        {7, "00000000/Code 7: m\n"},            {-1, "00000000/Code -1: m\n"},
    };
    for (const auto& c : cases) {
        g_pieces.clear();
        ZvErrorPrint(c.first, "m");
        EXPECT_EQ(Joined(), c.second) << c.first;
    }
    // Each piece of the line is its own output call.
    g_pieces.clear();
    ZvErrorPrint(3, "x");
    ASSERT_EQ(g_pieces.size(), 4u);
    EXPECT_EQ(g_pieces[0], "00000000/");
    EXPECT_EQ(g_pieces[1], "File Read: ");
}

TEST_F(ErrorSystem, RoutingByMode) {
    ZvErrorSetOutputCallback(Collect);
    ZvErrorSetOutputMode(0x10);
    testing::internal::CaptureStderr();
    ZvErrorPrint("a");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(Joined(), "00000000/a\n");

    g_pieces.clear();
    // 0x10 selects the callback alone, and 0x11 adds stderr.
    ZvErrorSetOutputMode(0x11);
    testing::internal::CaptureStderr();
    ZvErrorPrint("b");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "00000000/b\n");
    EXPECT_EQ(Joined(), "00000000/b\n");

    // Without a callback the text is dropped; stderr does not step in for it.
    ZvErrorSetOutputCallback(nullptr);
    ZvErrorSetOutputMode(0x10);
    testing::internal::CaptureStderr();
    ZvErrorPrint("c");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(ErrorSystem, PercentInArgumentIsWrittenUnchanged) {
    ZvErrorSetOutputMode(kZvOutputCallback);
    ZvErrorSetOutputCallback(Collect);
    // If the finished text were used as a format again, the percent signs inside it would be read
    // as conversions.
    ZvErrorPrint("%s", "100% sure %d");
    EXPECT_EQ(Joined(), "00000000/100% sure %d\n");
}

TEST_F(ErrorSystem, LongTextIsCut) {
    ZvErrorSetOutputMode(kZvOutputCallback);
    ZvErrorSetOutputCallback(Collect);
    std::string big(5000, 'q');
    ZvPrint("%s", big.c_str());
    // 1023 of the 5000 characters remain, which with a closing zero would fill 1024 bytes.
    EXPECT_EQ(Joined(), std::string(1023, 'q'));
}

TEST_F(ErrorSystem, MathLayerHookReachesTheOutput) {
    ZvErrorSetOutputMode(kZvOutputCallback);
    ZvErrorSetOutputCallback(Collect);
    ASSERT_NE(KfGetErrorMessageCallback(), nullptr);
    KfGetErrorMessageCallback()("kf says");
    EXPECT_EQ(Joined(), "kf says");
}

TEST_F(ErrorSystem, StaticDefaultsPrintNothing) {
    // Mode 0 selects no output at all, which silences even ZvPrint, the call that ignores the
    // level.
    ZvErrorSetOutputMode(0);
    ZvErrorSetOutputLevel(0);
    testing::internal::CaptureStderr();
    ZvErrorPrintFatal("x");
    ZvPrint("y");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

class Tagged : public ZvBase {
public:
    Tagged() { m_type = ZvTag("TASK"); }
};

TEST_F(ErrorSystem, BaseMembersPrintTheTag) {
    ZvErrorSetOutputMode(kZvOutputCallback);
    ZvErrorSetOutputCallback(Collect);
    ZvErrorSetOutputLevel(0);  // the members ignore the level
    Tagged t;
    t.LogPrint("hello %d", 5);
    // Log lines carry only the tag; error lines put eight digits before it.
    EXPECT_EQ(Joined(), "(TASK)/hello 5\n");
    g_pieces.clear();
    t.ErrorPrint(3, "bad");
    EXPECT_EQ(Joined(), "00000000(TASK)/File Read: bad\n");
    EXPECT_EQ(g_pieces[0], "00000000(");
    g_pieces.clear();
    t.ErrorPrint("plain");
    EXPECT_EQ(Joined(), "00000000(TASK)/plain\n");
}

TEST(Base, TagsAndWords) {
    // The object is built in a local buffer so that its bytes can still be looked at after the
    // destructor has run.
    alignas(ZvBase) unsigned char storage[sizeof(ZvBase)];
    ZvBase* b = new (storage) ZvBase;
    EXPECT_EQ(memcmp(&b->m_type, "BASE", 4), 0);
    EXPECT_EQ(b->m_status, 0u);
    EXPECT_EQ(b->m_error, 0u);
    EXPECT_EQ(b->m_work, 0u);
    b->~ZvBase();
    // The tag sits one pointer's size into the object, and destruction replaces BASE with DEAD.
    EXPECT_EQ(memcmp(storage + sizeof(void*), "DEAD", 4), 0);
    EXPECT_EQ(ZvBase::GetObjectNumber(), 0u);
    EXPECT_EQ(ZV_ZERO_VECTOR[3], 1.0f);
    EXPECT_EQ(ZV_UNIT_MATRIX[5], 1.0f);
    EXPECT_EQ(ZV_UNIT_MATRIX[4], 0.0f);
}

// Objects that own what they hold cannot be copied: a copy would free it twice.
template <class T>
constexpr bool kCopyable = std::is_copy_constructible<T>::value || std::is_copy_assignable<T>::value;
static_assert(!kCopyable<ZvBase>, "ZvBase");
static_assert(!kCopyable<ZvFile> && !kCopyable<ZvFileBase>, "ZvFile and its devices");
// A class that declares no copy members of its own cannot be copied when its base cannot.
static_assert(!kCopyable<ZvHeap> && !kCopyable<MlTask>, "derived classes");

}  // namespace
