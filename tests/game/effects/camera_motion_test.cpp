// The game's motion set (kind 5000): frames through loops, holds and infos, backwards play, its
// report, the camera-change flag at each selection, and the data it refuses or takes safely
// (motions that do not resolve, ranges of no frames, links of 0 frames, control jumps).
#include <cmath>
#include <cstring>

#include "game/camera/cam_ctrl_mgr.h"
#include "game/effects/ufm_camera_no_aspect_motion_set.h"
#include "tests/game/effects/game_mom_fixture.h"

namespace {

constexpr unsigned kKind = 5000;

struct Report {
    unsigned source;
    float clock;
    int a, b;
};
std::vector<Report> g_reports;
void Record(unsigned source, float clock, int a, int b) { g_reports.push_back({source, clock, a, b}); }

UbMomData Set(UbMotionSet m, float start = 0.0f) {
    m.words[0] = 41;
    m.words[1] = 42;
    return UbMom(kKind, UbMotionSetBlock(m), start);
}

class CameraMotion : public GameMomTest {
protected:
    void SetUp() override {
        GameMomTest::SetUp();
        g_reports.clear();
        gChgCameraNoAspectMotion = 0;
    }
    // A leaf of the node kind with these commands and motions of those frame counts (node motions;
    // camera motions where `camera`).
    void PlayOn(unsigned kind, const std::vector<UbMomData>& moms, const std::vector<float>& motions,
                bool camera = false) {
        UbLeafControl c = Control(moms, kind);
        std::vector<UbResource> r;
        for (size_t i = 0; i < motions.size(); ++i) {
            if (camera) {
                QvifWriter w;
                QxWriteMotion(w, kQxMotionCamera, 0, motions[i], {}, kQxTagCameraMotion);
                r.push_back({UbPlainChunk("QVIF", w.Finish()), -1});
            } else {
                r.push_back(MotionResource(motions[i]));
            }
            c.resources[1].push_back(static_cast<uint32_t>(i));
        }
        PlayControl(c, r);
        m_pTrunk->SetMessageCallBack(Record);
    }
    // The frame each of `frames` frames shows (the last one set).
    std::vector<float> Shown(int frames) {
        std::vector<float> out;
        for (int f = 0; f < frames; ++f) {
            Frame();
            out.push_back(Node()->frame);
        }
        return out;
    }
    _ufmCameraNoAspectMotionSet* Mom() const { return Command<_ufmCameraNoAspectMotionSet>(); }
};

std::vector<float> Range(float from, float to, float step = 1.0f) {
    std::vector<float> v;
    for (float f = from; step > 0 ? f <= to : f >= to; f += step) v.push_back(f);
    return v;
}

TEST_F(CameraMotion, LoopsWrapAndReportThenTheNextInfoFollowsTheHold) {
    UbMotionSet m;
    UbMotionInfo loop;
    loop.end = 30.0f;
    loop.loops = 2;
    loop.finalHold = 3.0f;
    UbMotionInfo next;
    next.start = 5.0f;
    m.infos = {loop, next};
    PlayOn(0, {Set(m)}, {40});
    std::vector<float> expected;
    for (int pass = 0; pass < 3; ++pass) {
        const std::vector<float> r = Range(0, 29);
        expected.insert(expected.end(), r.begin(), r.end());
    }
    // At the end the hold's three frames (the last 29 of the third pass among them), then the
    // next info's first frame.
    for (float f : {29.0f, 29.0f, 5.0f}) expected.push_back(f);
    EXPECT_EQ(Shown(int(expected.size())), expected);
    ASSERT_EQ(g_reports.size(), 3u);  // two wraps and the change of info
    for (const Report& r : g_reports) {
        EXPECT_EQ(r.source, 3u);
        EXPECT_EQ(r.a, 41);
        EXPECT_EQ(r.b, 42);
    }
    EXPECT_EQ(g_reports[0].clock, 29.0f);
    EXPECT_EQ(g_reports[1].clock, 59.0f);
    EXPECT_EQ(Mom()->m_index, 1);
}

TEST_F(CameraMotion, BackwardsFromTheLastFrameOfTheMotion) {
    UbMotionSet m;
    UbMotionInfo back;
    back.speed = -1.0f;
    back.start = -1.0f;
    m.infos = {back};
    PlayOn(0, {Set(m)}, {60});
    const std::vector<float> shown = Shown(62);
    EXPECT_EQ(std::vector<float>(shown.begin(), shown.begin() + 60), Range(59, 0, -1));
    EXPECT_EQ(shown[61], 0.0f);
    EXPECT_TRUE(Mom()->IsEnded());
}

TEST_F(CameraMotion, EverySelectionRaisesTheCameraChangeUntilTheNextFrame) {
    UbMotionSet m;
    UbMotionInfo shortInfo;
    shortInfo.end = 3.0f;
    m.infos = {shortInfo, shortInfo};
    m.repeats = -1;
    PlayOn(0, {Set(m)}, {10});
    std::vector<int> raised;
    for (int f = 0; f < 8; ++f) {
        Frame();
        raised.push_back(gChgCameraNoAspectMotion);
    }
    // The first frame selects and runs (0 after it); each info of three frames ends into the next
    // in the frame that shows its last, which leaves the flag up until the next frame clears it.
    EXPECT_EQ(raised, (std::vector<int>{0, 0, 1, 0, 0, 1, 0, 0}));
    Frame();
    ASSERT_EQ(gChgCameraNoAspectMotion, 1);
    Stop();
    EXPECT_EQ(gChgCameraNoAspectMotion, 0) << "cleared when the command goes";
}

TEST_F(CameraMotion, ControlMovesTheFrameAndJumpsOnlyToInfosTheTableHas) {
    UbMotionSet m;
    UbMotionInfo a, b;
    a.end = 40.0f;
    b.start = 20.0f;
    m.infos = {a, b};
    UbMomData set = Set(m);
    set.control = 6;
    PlayOn(0, {set}, {40});
    Shown(2);
    const float at = 12.5f;
    int bits;
    memcpy(&bits, &at, sizeof bits);
    m_pTrunk->SetMomentumControlId(-1, 6, 1, bits);
    EXPECT_EQ(Mom()->m_current, 12.5f);
    EXPECT_EQ(Shown(1)[0], 12.5f);
    for (int outside : {2, -1, 1000}) {
        m_pTrunk->SetMomentumControlId(-1, 6, 0, outside);
        EXPECT_EQ(Mom()->m_index, 0) << outside;
    }
    gChgCameraNoAspectMotion = 0;
    m_pTrunk->SetMomentumControlId(-1, 6, 0, 1);
    EXPECT_EQ(Mom()->m_index, 1);
    EXPECT_EQ(Mom()->m_current, 20.0f);
    EXPECT_EQ(gChgCameraNoAspectMotion, 0) << "a jump selects nothing";
}

TEST_F(CameraMotion, MotionsThatDoNotResolveAndOtherNodesFailIt) {
    UbMotionSet m;
    m.infos = {UbMotionInfo()};
    struct Case {
        unsigned kind;
        std::vector<float> motions;
        bool camera, fails;
    };
    const Case kCases[] = {
        {0, {}, false, true},       // no motion at that index
        {0, {30}, true, true},      // a camera motion on a model
        {5, {30}, false, true},     // a node motion on a camera
        {5, {30}, true, false},
        {7, {}, false, false},      // a light takes no motion
        {4, {30}, false, true},     // cell sprites are not the game's
        {8, {30}, false, true},
    };
    for (const Case& c : kCases) {
        PlayOn(c.kind, {Set(m)}, c.motions, c.camera);
        for (int f = 0; f < 3; ++f) Frame();  // a strip or sprite node records no frame
        EXPECT_EQ(Mom()->IsFailed(), c.fails) << c.kind << " " << c.camera;
    }
    // A resource that is no motion (a texture), or none at all, does not resolve either.
    UbLeafControl c = Control({Set(m)}, 0);
    c.resources[1] = {0};
    PlayControl(c, {{UbPlainChunk("TXSF", {1}), -1}});
    Frame();
    EXPECT_TRUE(Mom()->IsFailed());
    c.resources[1] = {3};
    PlayControl(c);
    Frame();
    EXPECT_TRUE(Mom()->IsFailed());
}

TEST_F(CameraMotion, ThePhaseTakesItsWholeRangesRoundedToTheNearestAndNeedsARange) {
    struct Case {
        float start, end, opens;  // the window opens at that branch clock
        float first;
        int loops;  // left after the first frame
    };
    const Case kCases[] = {
        {0, 10, 16, 6, 3},  // 6 frames in; 1.6 ranges pay two of the five loops
        {0, 10, 14, 4, 4},  // 1.4 ranges: one
        {4, 4, 5, 4, 4},    // no range: no remainder, no ratio; the first frame wraps in place
    };
    for (const Case& c : kCases) {
        UbMotionSet m;
        UbMotionInfo phased;
        phased.start = c.start;
        phased.end = c.end;
        phased.loops = 5;
        phased.phaseClock = 1;
        phased.phaseLoops = 1;
        m.infos = {phased};
        PlayOn(0, {Set(m, c.opens)}, {10});
        for (float f = 0; f < c.opens; ++f) Frame();
        Node()->frameLog.clear();
        Frame();
        EXPECT_EQ(Node()->frameLog.front(), c.first) << c.opens;
        EXPECT_EQ(Mom()->m_repeats, c.loops) << c.opens;
        for (int f = 0; f < 5; ++f) Frame();
        for (float frame : Node()->frameLog) EXPECT_TRUE(std::isfinite(frame)) << c.opens;
    }
}

TEST_F(CameraMotion, ALinkOfNoFramesShowsTheNewMotionAtOnceOneOfMinusOneNeverEnds) {
    UbMotionSet linked;
    UbMotionInfo shortInfo;
    shortInfo.end = 2.0f;
    linked.infos = {shortInfo, shortInfo};
    linked.link = 1;
    linked.linkLength = 0.0f;
    PlayOn(0, {Set(linked)}, {10});
    Frame();
    Node()->linkFrame = 99.0f;  // the node is handed no blend at all
    for (int f = 0; f < 6; ++f) {
        Frame();
        EXPECT_FALSE(Node()->m_attribute & kRykAttrMotionLink) << f;
        EXPECT_FALSE(Mom()->m_work & kUfmMotionLinking) << f;
    }
    EXPECT_EQ(Node()->linkFrame, 99.0f);
    // -1 blends in from the new motion's last frame, its rate falling by one a frame.
    linked.linkLength = -1.0f;
    PlayOn(0, {Set(linked)}, {10});
    Shown(2);
    std::vector<float> rates;
    for (int f = 0; f < 3; ++f) {
        Frame();
        rates.push_back(Node()->linkRate);
    }
    EXPECT_EQ(rates, (std::vector<float>{-1.0f, -2.0f, -3.0f}));
    EXPECT_EQ(Node()->linkFrame, 10.0f);
    EXPECT_TRUE(Node()->m_attribute & kRykAttrMotionLink);
}

}  // namespace
