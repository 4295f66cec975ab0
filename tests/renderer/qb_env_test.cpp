// Render environments without GL: sort keys and distance codes, the entry capacity, the sort,
// camera-space matrices, copy-on-write attributes with their stack, the frame-end clean-up,
// and the order of the passes and the scene kernel's calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "framework/kf_vorn/kf_matrix.h"
#include "renderer/qb_draw.h"
#include "renderer/qb_env.h"
#include "renderer/qb_kernel_link.h"
#include "renderer/qb_notify.h"
#include "renderer/qb_texture.h"
#include "renderer/qb_ulfrex_link.h"
#include "renderer/qb_qxobject.h"
#include "renderer/qb_system.h"
#include "tests/framework/output_capture.h"
#include "tests/renderer/render_fixture.h"

namespace {

// Checks render environments at the level of their data and call order, using no pixels. Entries
// are fetched from an environment, given a depth and a callback, and drawn by Render, which sorts
// them and walks the passes; the callbacks and the fake kernel and effect links append names to
// the shared gCalls, whose order is then compared. gCalls, the current environment and the links
// are global, so tests clear or reset them around their use. The frame end drops entries and frees
// the entry work that copied attributes live in.
TEST(QbEnvKey, DistanceCodesGrowWithTheViewDepth) {
    struct Case {
        float d;
        uint64_t code;
    };
    // Positive depths set bit 39, which puts them above zero's 4095 << 27. Up to 1 the code is
    // linear in 4095 steps (0.5 gives 2047), and from there it follows the reciprocal: -4 gives
    // 2^27 / 4 = 33554432, and 2 gives 2^27 - 1 - 2^26.
    const Case kCases[] = {
        {1.0f, 4095 | 1ull << 39},
        {0.5f, 2047 | 1ull << 39},
        {2.0f, uint64_t(134217727 - 67108864) << 12 | 1ull << 39},
        {0.0f, uint64_t(4095) << 27},
        {-0.5f, uint64_t(4095 - 2047) << 27},
        {-1.0f, 134217728},
        {-4.0f, 33554432},
    };
    for (const Case& c : kCases) EXPECT_EQ(QbEnvDistanceCode(c.d), c.code) << c.d;
    const float ascending[] = {-1000.0f, -10.0f, -1.0f, -0.99f, -0.5f, 0.0f, 0.25f, 0.5f, 1.0f, 1.5f, 100.0f};
    // The list crosses the joins between the formulas at -1, 0 and 1, where an ordering mistake
    // would show. For example -1 gives 1 << 27, while -0.99 gives (4095 - 4054) << 27, or 41 <<
    // 27.
    for (size_t i = 1; i < sizeof ascending / sizeof ascending[0]; ++i)
        EXPECT_LT(QbEnvDistanceCode(ascending[i - 1]), QbEnvDistanceCode(ascending[i])) << ascending[i];
}

TEST(QbEnv, EntriesCarryKindGroupAndSubKindUpToTheCapacity) {
    RenderSystem rs;
    NotifyLog log;
    QbEnv env(1024, 16);
    ASSERT_FALSE(env.m_status & kZvStatusError);
    QbAttribute* a = env._stackAttribute();
    a->sortGroup = 300;
    a->control = 0x1234;
    QbEnvEntry* e = env._getEntryEx(kQbEntryKind, kQbEntrySubOrdinary);
    ASSERT_NE(e, nullptr);
    // The group sits above bit 12 of the key's upper half: 300 is 0x12C, so the whole half reads
    // 0x7012C200.
    EXPECT_EQ(e->key >> 32, uint64_t(7u << 28 | 300u << 12 | 2u << 8));
    EXPECT_EQ(e->work->control, 0x1234u);
    EXPECT_EQ(QbEnvSortGroup(e->key), 300u);
    // Counts from 1 because the entry fetched above already fills one of the 1024 places.
    for (int i = 1; i < 1024; ++i) ASSERT_NE(env._getEntryEx(kQbEntryKind, kQbEntrySubOrdinary), nullptr) << i;
    EXPECT_FALSE(log.Saw(88));
    EXPECT_EQ(env._getEntryEx(kQbEntryKind, kQbEntrySubOrdinary), nullptr);
    EXPECT_TRUE(log.Saw(88));
    EXPECT_STREQ(QbNotify(3, 88)->message, "Env entry-buffer allocation failed.");
    EXPECT_EQ(env.GetEntryCount(), 1024);
    QbSystemEndFrame();
    EXPECT_EQ(env.GetEntryCount(), 0);
}

TEST(QbEnv, TheSortOrdersEveryKey) {
    std::vector<QbEnvEntry> entries(500);
    uint64_t seed = 12345;
    for (QbEnvEntry& e : entries) {
        seed = seed * 6364136223846793005ull + 1;
        // Keys fall in 0 to 36, so 500 entries are certain to include duplicates.
        e.key = seed % 37;  // many equal keys
        e.work = reinterpret_cast<QbEnvEntryWork*>(&e);  // identity travels with the entry
    }
    QbEnvSortEntries(entries.data(), int(entries.size()));
    for (size_t i = 1; i < entries.size(); ++i) ASSERT_LE(entries[i - 1].key, entries[i].key) << i;
    for (const QbEnvEntry& e : entries) EXPECT_NE(e.work, nullptr);
    for (int n : {0, 1, 2, 3}) {
        std::vector<QbEnvEntry> few(static_cast<size_t>(n));
        // Keys come in descending order, 3, 2, 1 for n = 3, so the short arrays need real
        // reordering; n = 0 checks that an empty array is accepted.
        for (int i = 0; i < n; ++i) few[size_t(i)].key = uint64_t(n - i);
        QbEnvSortEntries(few.data(), n);
        EXPECT_TRUE(std::is_sorted(few.begin(), few.end(), [](const QbEnvEntry& a, const QbEnvEntry& b) {
            return a.key < b.key;
        })) << n;
    }
}

TEST(QbEnv, PushChangePopRestoresAndEarlierEntriesKeepTheirRecord) {
    RenderSystem rs;
    QbEnv env(8, 8);
    env._stackAttribute()->blendMode = 4;
    QbEnvEntry* before = env._getEntryEx(kQbEntryKind, kQbEntrySubOrdinary);
    const QbAttribute* recorded = env.GetAttribute();
    before->work->data = const_cast<QbAttribute*>(recorded);
    // Marks the record as in use by an entry, so the next _stackAttribute has to hand out a copy
    // instead of the record itself.
    env._shareAttribute();
    ASSERT_EQ(env.PushAttribute(), 1);
    env._stackAttribute()->blendMode = 5;
    env._stackAttribute()->sortGroup = 200;
    EXPECT_EQ(recorded->blendMode, 4);  // the shared record was copied, not written
    ASSERT_EQ(env.PopAttribute(), 1);
    EXPECT_EQ(env.GetAttribute()->blendMode, 4);
    // Nothing set the group before the push, so the pop brings back the default 127.
    EXPECT_EQ(env.GetAttribute()->sortGroup, 127);
    OutputCapture out(2);
    EXPECT_EQ(env.PopAttribute(), 0);
    EXPECT_NE(out.Take().find("attr stack under."), std::string::npos);

    // A push left over at the frame end is reported; it survives into the next frame.
    env.PushAttribute();
    QbSystemEndFrame();
    EXPECT_NE(out.Take().find("Attr stack was left."), std::string::npos);
    // This write belongs to the pushed level that outlived the frame, so the pop after it must
    // still find 4.
    env._stackAttribute()->blendMode = 1;
    EXPECT_EQ(env.PopAttribute(), 1);
    EXPECT_EQ(env.GetAttribute()->blendMode, 4);
    EXPECT_EQ(env.GetAttribute(), &env.m_ownAttr);  // the frame end took the record home
}

TEST(QbEnv, AFullEntryWorkIsReportedOnceAFrame) {
    RenderSystem rs;
    QbEnv env(8, 8);
    OutputCapture out(2);
    // Uses up the frame's entry work, leaving no room to copy a shared attribute record.
    ASSERT_NE(QbSystemGetEntryWork(QbSystemGetEntryFreeSize()), nullptr);
    for (int i = 0; i < 3; ++i) {
        env._shareAttribute();
        EXPECT_EQ(env._stackAttribute(), &env.m_ownAttr);  // written in place
    }
    std::string text = out.Take();
    size_t n = 0;
    for (size_t at = text.find("prim buffer full."); at != std::string::npos; at = text.find("prim buffer full.", at + 1)) ++n;
    // Three copies failed above but one message is expected.
    EXPECT_EQ(n, 1u);
    QbSystemEndFrame();
    // The frame end made the entry work available again, so it has to be used up a second time to
    // provoke a new report.
    ASSERT_NE(QbSystemGetEntryWork(QbSystemGetEntryFreeSize()), nullptr);
    env._shareAttribute();
    env._stackAttribute();
    EXPECT_NE(out.Take().find("prim buffer full."), std::string::npos);
}

TEST(QbEnv, DestroyingTheCurrentEnvironmentClearsIt) {
    RenderSystem rs;
    auto* env = new QbEnv(4, 4);
    _qb_env_current = env;
    auto* other = new QbEnv(4, 4);
    EXPECT_EQ(_qb_env_top, other);
    delete env;
    EXPECT_EQ(_qb_env_current, nullptr);
    EXPECT_EQ(_qb_env_top, other);
    // The deleted environment was linked behind the newer one, so its removal must leave no
    // dangling link here.
    EXPECT_EQ(other->m_next, nullptr);
    delete other;
    EXPECT_EQ(_qb_env_top, nullptr);
}

// ---- passes, without GL state of their own ---------------------------------------------------

std::vector<std::string> gCalls;

int Record(QbEnvEntry* e, QbEnv*) {
    const uint32_t phase = QbQxObjectGetDrawType() & 7;
    // Appends the phase to the entry's name: "L" becomes "Lo" in the opaque phase, "Lt" in the
    // translucent one and "L?" outside both.
    gCalls.push_back(std::string(static_cast<const char*>(e->work->data)) + (phase == 5 ? "o" : phase == 2 ? "t" : "?"));
    return 1;
}

QbEnvEntry* Add(QbEnv& env, uint16_t group, float z, const char* name, bool kernel = false) {
    // The group has to be set before the entry is fetched, because it goes into the key at that
    // moment. The depth is written to the model matrix afterwards, so the environment can take it
    // into account only later.
    env._stackAttribute()->sortGroup = group;
    QbEnvEntry* e = kernel ? env._getRykEntryEx(kQbEntryKind, kQbEntrySubOrdinary)
                           : env._getEntryEx(kQbEntryKind, kQbEntrySubOrdinary);
    e->Model()->m[14] = z;
    e->work->data = const_cast<char*>(name);
    e->work->func = Record;
    return e;
}

// A scene kernel that records what the environment asks of it.
int BindEnv(void*, int, unsigned, unsigned, QbKernelCamera*) {
    gCalls.push_back("bind");
    return 0;
}
// The initialisers fill the link by position, so their order must match the members of
// QbKernelLink. The address of gCalls stands as the kernel's environment handle, and the pass
// callbacks turn their limit and last argument into different names, so a pass called with other
// values shows up in the comparison.
const QbKernelLink kRecordingKernel = {
    []() -> void* { return &gCalls; },
    [](void*) {},
    BindEnv,
    [](void*, const QbKernelCamera*) {},
    [](void*, const KfMatrixQXGL*, const KfMatrixQXGL*) { gCalls.push_back("view"); },
    [](void*, unsigned) {},
    [](void*, unsigned) {},
    [](void*, float, float) {},
    [](KfMatrixQXGL*) { return 0; },
    nullptr,
    [] { gCalls.push_back("sort"); },
    [](float, unsigned, int c) { gCalls.push_back(c < 0 ? "OPAQUE" : "OPAQUE0"); },
    [](float limit, unsigned, int c) { gCalls.push_back(limit == -2.0f ? "TRANS" : c == 0 ? "TRANS0" : "TRANS?"); },
    [](unsigned, int) { return -1.0f; },
    [] { gCalls.push_back("release"); },
};

TEST(QbEnvPasses, GroupsGoToTheirPassAndDepthOrdersEachPhase) {
    RenderSystem rs;
    QbEnv env(16, 16);
    // Groups 126, 127 and above; within a group the nearer entry (larger z) is drawn first in the
    // opaque phase and last in the translucent one.
    Add(env, 128, -5.0f, "H1");
    // Mnear at -2 and Mfar at -9 share group 127 and so test depth alone. H1 and H2 share a depth
    // of -5 and test the group alone: the opaque phase takes 65535 before 128, the translucent
    // phase the reverse.
    Add(env, 127, -2.0f, "Mnear");
    Add(env, 65535, -5.0f, "H2");
    Add(env, 126, -5.0f, "L");
    Add(env, 127, -9.0f, "Mfar");
    gCalls.clear();
    env.Render(1);
    // Group 126 finishes both of its phases before 127 starts, and 127 before the groups above it.
    const std::vector<std::string> expected = {"Lo", "Lt", "Mnearo", "Mfaro", "Mfart", "Mneart", "H2o", "H1o", "H1t", "H2t"};
    EXPECT_EQ(gCalls, expected);
    // Rendering again draws the same entries; the frame end drops them.
    gCalls.clear();
    env.Render(1);
    EXPECT_EQ(gCalls.size(), expected.size());
    QbSystemEndFrame();
    gCalls.clear();
    env.Render(1);
    EXPECT_TRUE(gCalls.empty());
}

TEST(QbEnvPasses, KernelEntriesRunBeforeTheKernelSortsAndItsSpanglesInterleave) {
    RenderSystem rs;
    // The link is set before the environment is built, as the environment already holds the
    // kernel's handle right after construction. The inner scope ends the environment before the
    // link is taken away.
    QbEnvSetKernelLink(&kRecordingKernel);
    {
        QbEnv env(8, 8);
        EXPECT_EQ(env.GetRykEnv(), &gCalls);
        Add(env, 127, -3.0f, "M");
        Add(env, 127, -3.0f, "K", true);
        gCalls.clear();
        env.Render(1);
        // The next line indexes element 1, so a shorter list has to stop the test here.
        ASSERT_GE(gCalls.size(), 2u);
        gCalls[1].resize(1);  // a kernel entry runs outside the phases
        // K runs before the kernel sorts; the kernel's opaque passes come before M's opaque draw
        // and its translucent pass after M's translucent draw.
        const std::vector<std::string> expected = {"bind", "K", "sort", "OPAQUE0", "OPAQUE", "Mo", "Mt", "TRANS", "release"};
        EXPECT_EQ(gCalls, expected);
    }
    QbEnvSetKernelLink(nullptr);
}

// An effect kernel that records what effect-trunk entries ask of it.
UfkTrunk* const kTrunk = reinterpret_cast<UfkTrunk*>(&gCalls);
const QbUlfrexLink kRecordingEffects = {
    [](UfkTrunk* t) { gCalls.push_back(t == kTrunk ? "queued" : "queued?"); },
    [](UfkTrunk* t) { gCalls.push_back(t == kTrunk ? "trunk" : "trunk?"); },
    [](UfkTrunk* t, const KfMatrixQXGL* m) { gCalls.push_back(t == kTrunk && m->m[0] == 1.0f ? "initial" : "initial?"); },
};

TEST(QbEnvPasses, EffectTrunksQueueOnTheKernelListAndDrawBeforeTheSort) {
    RenderSystem rs;
    QbEnvSetKernelLink(&kRecordingKernel);
    QbUlfrexSetLink(&kRecordingEffects);
    {
        QbEnv env(8, 8);
        // QbUlfrexDraw takes no environment argument, so the trunk goes to whichever one is
        // current.
        _qb_env_current = &env;
        gCalls.clear();
        KfMatrixQXGL at;
        KfUnitMatrix(&at);
        at.m[12] = 4.0f;
        EXPECT_EQ(QbUlfrexDraw(kTrunk, &at, 7), 1);
        EXPECT_EQ(gCalls, std::vector<std::string>{"queued"});
        // The trunk is counted on the kernel's list and leaves the ordinary entry count at 0.
        EXPECT_EQ(env.GetRykEntryCount(), 1);
        EXPECT_EQ(env.GetEntryCount(), 0);
        EXPECT_EQ(env.GetRykEntry(0)->work->func, _qbDrawUlfrex);
        gCalls.clear();
        env.Render(1);
        ASSERT_GE(gCalls.size(), 3u);
        EXPECT_EQ(gCalls[1], "trunk");
        EXPECT_EQ(gCalls[2], "sort");
        gCalls.clear();
        // This call reaches the link at once, with no Render. Although a null matrix is passed,
        // the callback must receive one whose first element is 1.
        EXPECT_EQ(QbUlfrexDrawDirectTrunkInitial(kTrunk, nullptr), 1);
        EXPECT_EQ(gCalls, std::vector<std::string>{"initial"});
        _qb_env_current = nullptr;
    }
    QbUlfrexSetLink(nullptr);
    QbEnvSetKernelLink(nullptr);
}

TEST(QbEnv, CameraSpaceMatricesByControlBits) {
    RenderSystem rs;
    QbEnv env(8, 8);
    KfMatrixQXGL model;
    KfUnitMatrix(&model);
    KfRotateMatrixY(&model, &model, 0x4000);
    const KfVectorQXGL at = {1, 2, -10, 1};
    KfSetMatrixTranslation(&model, &at);
    env.SetCurrentMatrix(&model);
    auto add = [&](uint32_t control) {
        env._stackAttribute()->control = control;
        QbEnvEntry* e = env._getEntryEx(kQbEntryKind, kQbEntrySubOrdinary);
        // Labels the entry with the address it was fetched at. Sorting may move another entry to
        // that address, so the value is compared afterwards and never followed.
        e->work->data = e;
        return e;
    };
    QbEnvEntry* plain = add(0);
    QbEnvEntry* screen = add(kQbAttrScreenSpace);
    QbEnvEntry* keep = add(kQbAttrKeepTranslation);
    // Without a camera the camera matrix is the unit matrix; give it a translation instead.
    KfMatrixQXGL camera;
    KfUnitMatrix(&camera);
    const KfVectorQXGL shift = {0, 0, -5, 1};
    KfSetMatrixTranslation(&camera, &shift);
    // Set after the entries were fetched and still effective, because the camera-space matrices
    // are worked out during Render.
    env.m_cameraMatrix = camera;
    env.Render(1);
    // The sort moved entries; find them by their data.
    for (int i = 0; i < env.GetEntryCount(); ++i) {
        QbEnvEntry* e = env.GetEntry(i);
        const KfMatrixQXGL* cs = e->CameraSpace();
        if (e->work->data == plain) {
            // The model's -10 plus the camera's -5.
            EXPECT_EQ(cs->m[14], -15.0f);
        } else if (e->work->data == screen) {
            // A screen-space entry gets the model matrix unchanged, byte for byte, as if there
            // were no camera.
            EXPECT_EQ(std::memcmp(cs, &model, sizeof model), 0);
        } else if (e->work->data == keep) {
            // The camera's shift of -5 is left out, so the depth stays at the model's -10. The
            // camera has no rotation, so the model's own rotation comes through as it was.
            EXPECT_EQ(cs->m[14], -10.0f);
            EXPECT_EQ(cs->m[0], model.m[0]);
        }
    }
}

TEST(QbEnv, WithoutADisplayARenderTargetHasNoPbuffer) {
    RenderSystem rs;
    NotifyLog log;
    QbEnv env(4, 4);
    auto* colour = new QbTextureSurface(32, 32, kQbTexColorTarget);
    Add(env, 127, -1.0f, "X");
    // The last argument gives no pbuffer of the caller's, so the environment must find one itself;
    // the render returns 0 and notification 93 is raised.
    EXPECT_EQ(env.Render(colour, nullptr, kQbFrameBufferDefault, 0, 1, 0u), 0);
    EXPECT_TRUE(log.Saw(93));
    colour->Destroy();
}

}  // namespace
