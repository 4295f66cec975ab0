// The draw sort manager: key order, slices of the opaque and translucent passes, pass
// selection by draw flags and attributes, priority classes and the static list.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "scene/kernel/ryk_camera.h"
#include "scene/kernel/ryk_sort.h"
#include "scene/kernel/ryk_spangle.h"
#include "tests/scene/kernel/kernel_fixture.h"

namespace {

// Reports a fixed distance and records its draws as "name.part".
class Recorder : public RykSpangleBase {
public:
    // The log is borrowed, not owned: the recorders of a test share one vector, so the order of
    // its entries is the order of the draws across spangles.
    Recorder(std::vector<std::string>* log, const char* name, float distance)
        : m_log(log), m_name(name), m_distance(distance) {}
    int AttachResource(RykEssenceBase*) override { return 1; }
    float GetDistanceToCamera(RykCamera*) override { return m_distance; }
    void ServerDraw(unsigned char part) override { m_log->push_back(m_name + "." + std::to_string(part)); }

    std::vector<std::string>* m_log;
    std::string m_name;
    float m_distance;
};

// Owns the manager, the camera and the recorders. A test attaches recorders, calls Sort once, then
// draws one or more slices and reads the order back through Log().
class SortManager : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        // The argument is the capacity: with 4096 entries attached, the next attach returns 0.
        m_sort = new RykSpangleSortManager(4096);
        m_camera = new RykCamera;
        ASSERT_NE(m_sort, nullptr);
    }
    void TearDown() override {
        for (Recorder* r : m_made) delete r;
        delete m_sort;
        delete m_camera;
        KernelTest::TearDown();
    }
    // Flags, attribute and priority are set before the attach, so they are in place whenever the
    // manager reads them. The recorder stays owned by m_made, and the returned pointer must not be
    // deleted by the test.
    Recorder* Add(const char* name, float distance, uint8_t flags = kRykDrawByMaterial, uint32_t attr = 0,
                  uint32_t priority = 0) {
        Recorder* r = new Recorder(&m_log, name, distance);
        r->m_drawFlags = flags;
        r->m_attribute = attr;
        r->m_priority = priority;
        m_made.push_back(r);
        EXPECT_EQ(m_sort->AttachSpangle(r), 1);
        return r;
    }
    // Empties the log as it reads it, so each call shows only the draws since the call before.
    // Every entry ends in a space, which is why the expected strings do too.
    std::string Log() {
        std::string s;
        for (const std::string& e : m_log) s += e + " ";
        m_log.clear();
        return s;
    }
    RykSpangleSortManager* m_sort = nullptr;
    RykCamera* m_camera = nullptr;
    // Release() empties the manager's list without deleting the spangles, so the recorders are
    // freed through this vector alone.
    std::vector<Recorder*> m_made;
    std::vector<std::string> m_log;
};

TEST_F(SortManager, OpaqueSlicesStopAtTheirLimit) {
    Add("far", 10);
    Add("near", 5);
    m_sort->Sort(m_camera);
    EXPECT_EQ(m_sort->m_pList[0].distance, 5.0f);
    // The list is now 5, 10. The limit 7 lets only the first entry through, and the pass remembers
    // where it stopped, so the next slice starts at 10.
    m_sort->DrawOpaque(7.0f, 1);
    EXPECT_EQ(Log(), "near.1 ");
    m_sort->DrawOpaque(100.0f, 1);
    EXPECT_EQ(Log(), "far.1 ");
    m_sort->DrawOpaque(100.0f, 1);
    EXPECT_EQ(Log(), "");  // each entry once a pass
}

TEST_F(SortManager, PriorityOutweighsDistance) {
    Add("near", 1);
    // Priority 1 against 0 wins although the distance is 900000 against 1: the priority is part of
    // the sort key and outweighs a gap of that size.
    Add("urgent", 900000, kRykDrawByMaterial, 0, 1);
    m_sort->Sort(m_camera);
    m_sort->DrawOpaque(1e9f, 1);
    EXPECT_EQ(Log(), "urgent.1 near.1 ");
}

TEST_F(SortManager, PassSelectionByFlagsAndAttributes) {
    // Part 1 comes from the opaque side and part 2 from the translucent side. Flags of 0 draw in
    // both passes, kRykDrawByMaterial picks one pass by the translucent attribute, and the two
    // "No" flags each leave only the other pass.
    struct Case {
        uint8_t flags;
        uint32_t attr;
        const char* drawn;  // opaque pass, then translucent pass
    } cases[] = {
        {0, 0, "s.1 s.2 "},
        {kRykDrawByMaterial, 0, "s.1 "},
        {kRykDrawByMaterial, kRykAttrTranslucent, "s.2 "},
        {kRykDrawNoTranslucent, 0, "s.1 "},
        {kRykDrawNoOpaque, 0, "s.2 "},
        {kRykDrawHidden, 0, ""},
        {kRykDrawTwoPart, 0, "s.1 s.2 "},
        {kRykDrawTwoPart, kRykAttrBlendControl, "s.1 s.2 "},
        {kRykDrawTwoPart, kRykAttrBlendControl | kRykAttrTranslucent, "s.1 s.2 "},
    };
    for (const Case& c : cases) {
        // Drops the recorder of the case before; otherwise it would be sorted and drawn again
        // along with the new one.
        m_sort->Release();
        Add("s", 3, c.flags, c.attr);
        m_sort->Sort(m_camera);
        m_sort->DrawOpaque(1e9f, 1);
        const std::string opaque = Log();
        // Translucent slices run from far to near down to the limit. The limit -2 lies below even
        // the -1 of a spangle without a distance, so this slice takes everything left.
        m_sort->DrawTranslucent(-2.0f, 0);
        // The flags are a uint8_t, which a stream would print as a character, hence the cast.
        EXPECT_EQ(opaque + Log(), c.drawn) << int(c.flags) << " " << c.attr;
    }
    // Both parts in one pass: the opaque one unless translucent.
    m_sort->Release();
    // The table joins the logs of both passes and so can't tell which pass drew a part. Here they
    // are read apart: with blend control and a translucent attribute the opaque pass draws
    // nothing, and the translucent pass draws part 1 and then part 2.
    Add("s", 3, kRykDrawTwoPart, kRykAttrBlendControl | kRykAttrTranslucent);
    m_sort->Sort(m_camera);
    m_sort->DrawOpaque(1e9f, 1);
    EXPECT_EQ(Log(), "");
    m_sort->DrawTranslucent(-2.0f, 0);
    EXPECT_EQ(Log(), "s.1 s.2 ");
}

TEST_F(SortManager, KindsWithoutDistanceDrawInBothFinalSlices) {
    // A distance of -1 is within the opaque limit 0 and above the translucent limit -2, so the
    // last slice of either pass reaches it; flags of 0 allow it in both.
    Add("none", -1.0f, 0);
    m_sort->Sort(m_camera);
    m_sort->DrawOpaque(0.0f, 1);
    m_sort->DrawTranslucent(-2.0f, 0);
    EXPECT_EQ(Log(), "none.1 none.2 ");
}

TEST_F(SortManager, PriorityClassesAndNextDistances) {
    Add("plain", 20, kRykDrawByMaterial, kRykAttrTranslucent);
    Add("raised", 30, kRykDrawByMaterial, kRykAttrTranslucent, 1);
    m_sort->Sort(m_camera);
    m_sort->DrawOpaque(1e9f, 1, -1);
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(m_sort->GetNextTranslucentDistance(0, 0), 20.0f);
    // Class 0 sees only "plain" at 20. The class -1 is not held to class 0 and finds "raised", the
    // farther one at 30.
    EXPECT_EQ(m_sort->GetNextTranslucentDistance(0, -1), 30.0f);
    EXPECT_EQ(m_sort->GetNextOpaqueDistance(1), -1.0f);  // both translucent
    // By distance alone 30 would also be due before the limit 10. The class argument holds
    // "raised" back, and it stays pending for the next slice.
    m_sort->DrawTranslucent(10.0f, 0, 0);  // back to front down to 10: only class 0
    EXPECT_EQ(Log(), "plain.2 ");
    m_sort->DrawTranslucent(-2.0f, 0);
    EXPECT_EQ(Log(), "raised.2 ");
    // With nothing left to draw the next distance is -1.
    EXPECT_EQ(m_sort->GetNextTranslucentDistance(0), -1.0f);
}

TEST_F(SortManager, FullListsAndTheStaticList) {
    std::vector<Recorder*> many;
    for (int i = 0; i < 4096; ++i) {
        // Distances run from 4096 down to 1, so the sort has to reverse the whole list.
        Recorder* r = new Recorder(&m_log, "m", static_cast<float>(4096 - i));
        m_made.push_back(r);
        ASSERT_EQ(m_sort->AttachSpangle(r), 1);
    }
    EXPECT_EQ(m_sort->AttachSpangle(m_made.front()), 0);
    EXPECT_EQ(m_sort->AttachSpangle(nullptr), 0);
    m_sort->Sort(m_camera);
    for (int i = 1; i < 4096; ++i) ASSERT_LE(m_sort->m_pList[i - 1].key, m_sort->m_pList[i].key);
    m_sort->Release();
    // Static entries join every sort while there is room.
    Recorder* always = new Recorder(&m_log, "always", 2);
    m_made.push_back(always);
    ASSERT_EQ(m_sort->AttachStaticSpangle(always), 1);
    Add("frame", 1);
    m_sort->Sort(m_camera);
    m_sort->DrawOpaque(1e9f, 1);
    EXPECT_EQ(Log(), "frame.1 always.1 ");
    // Release drops "frame" but not the static registration: the next Sort brings "always" back
    // without a new attach.
    m_sort->Release();
    m_sort->Sort(m_camera);
    m_sort->DrawOpaque(1e9f, 1);
    EXPECT_EQ(Log(), "always.1 ");
    m_sort->Release();
    // Both calls are needed for a count of 0: Release empties the list the last sort filled, and
    // ClearStaticSpangle stops the next sort from filling it again.
    m_sort->ClearStaticSpangle();
    m_sort->Sort(m_camera);
    EXPECT_EQ(m_sort->m_count, 0);
}

TEST_F(SortManager, NullCameraAndNaNDistancesKeepTheListSound) {
    Add("b", 10);
    Add("a", 5);
    // Without a camera no distance is measured: the entries keep their initial -1 and their order
    // of attaching, "b" before "a".
    m_sort->Sort(nullptr);
    EXPECT_EQ(m_sort->m_pList[0].distance, -1.0f);  // untouched
    EXPECT_EQ(m_sort->m_pList[0].spangle, m_made[0]);
    Add("nan", NAN);
    m_sort->Sort(m_camera);
    EXPECT_TRUE(std::isnan(m_sort->m_pList[0].key));
    EXPECT_EQ(m_sort->m_pList[1].distance, 5.0f);
    EXPECT_EQ(m_sort->m_pList[2].distance, 10.0f);
}

// Keys of every kind in one list, in random, ascending and descending orders: after the sort
// every key is not above the next (NaN first, the zeros and equal keys side by side), and the
// sort moves entries only (the same entries remain).
TEST_F(SortManager, AnyKeysInAnyOrderComeOutAscending) {
    std::vector<float> keys = {NAN, -INFINITY, INFINITY, 0.0f, -0.0f, 1e-40f, -1e-40f, 3.0e38f, -3.0e38f, 5.0f, 5.0f};
    uint32_t seed = 7;
    for (int i = 0; i < 3000; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // The signed cast gives keys of both signs. Two of three are scaled to about ±2.1 million
        // and every third to about ±215, so large and small magnitudes mix.
        keys.push_back(float(int32_t(seed)) * (i % 3 ? 1e-3f : 1e-7f));
    }
    for (int order = 0; order < 3; ++order) {
        std::vector<float> in = keys;
        // The NaN at index 0 stays out of std::sort, because it compares false with everything and
        // breaks the ordering std::sort requires.
        if (order == 1) std::sort(in.begin() + 1, in.end());
        if (order == 2) std::sort(in.begin() + 1, in.end(), [](float a, float b) { return b < a; });
        // The list is emptied before the recorders are deleted, so that the manager keeps no
        // pointers to freed spangles.
        m_sort->Release();
        for (Recorder* r : m_made) delete r;
        m_made.clear();
        for (float k : in) Add("k", k);
        m_sort->Sort(m_camera);
        const _rykSortEntry* list = m_sort->m_pList;
        ASSERT_EQ(m_sort->m_count, int(in.size()));
        EXPECT_TRUE(std::isnan(list[0].key)) << order;
        std::vector<const RykSpangleBase*> seen;
        for (int i = 0; i < m_sort->m_count; ++i) {
            seen.push_back(list[i].spangle);
            if (i == 0) continue;
            // Written as "not less" rather than "greater", so equal keys and the pair 0.0 and -0.0
            // pass.
            ASSERT_FALSE(list[i].key < list[i - 1].key) << order << " at " << i;
            ASSERT_FALSE(std::isnan(list[i].key)) << order << " at " << i;
        }
        std::sort(seen.begin(), seen.end());
        // The count matches the input and no pointer occurs twice, so no entry was lost or
        // overwritten by a copy of another.
        EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
    }
}

}  // namespace
