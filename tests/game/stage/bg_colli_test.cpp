// Background collision: meshes from the project's writer placed and tested by segment,
// swept sphere and floor height; the filters, ties, snapping, moving sets and quads; meshes
// refused whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "framework/kf_vorn/kf_matrix.h"
#include "framework/task/ml_task.h"
#include "game/combat/hit_msg.h"
#include "game/stage/bg_colli_mgr.h"
#include "tools/colliwriter/colli_writer.h"

namespace {

// Checks the collision manager on meshes built in memory, where nearly every expected number can
// be worked out from the size and place of a flat floor or wall. A test builds sets under ids it
// picks, probes them with a segment, a swept sphere or a height query, and then reads the hit from
// the manager's static result fields. Those fields, the id counters and the set list are shared by
// the whole process, so the fixture clears sets and counters at the start and checks at the end
// that the manager freed its sets.
KfMatrixQXGL At(float x, float y, float z) {
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    const KfVectorQXGL v = {x, y, z, 1.0f};
    KfTranslateMatrix(&m, &m, &v);
    return m;
}

class BgColli : public ::testing::Test {
protected:
    // The counters are static and outlive a manager, so they are reset here; otherwise the ids of
    // quads and moving sets would depend on the tests run before.
    void SetUp() override {
        m_root = new MlTask(&m_system);
        m_mgr = new CBgColliMgr(m_root);
        Clear();
    }
    void TearDown() override {
        delete m_root;
        EXPECT_EQ(CBgColliMgr::ms_pCBgColliMgr, nullptr);
        EXPECT_EQ(CBgColliMgr::Count(), 0u) << "the manager frees every set";
    }
    // Ends a frame for the manager: the quads are dropped and their ids start again from the
    // first.
    void EndFrame() { m_mgr->PostOut(); }
    MlTaskSystem m_system;
    MlTask* m_root = nullptr;
    CBgColliMgr* m_mgr = nullptr;

    // Empties the set list and restarts both counters. The result fields are not reset, so a test
    // that reads them needs a hit of its own first.
    static void Clear() {
        CBgColliMgr::DestroyBgCollisionAll();
        CBgColliMgr::ms_iMeshCollisionIdx = 0;
        CBgColliMgr::ms_iMoveBgCollisionIdx = 0;
    }
    // A one-mesh set of the writer under the id.
    static void Build(int id, const MeshCell& cell, const KfMatrixQXGL& at, bool cells = false, int moving = 0,
                      const CColliHitMsg* receiver = nullptr) {
        // The finished bytes are a local vector, so the set must not need them after BuildMesh
        // returns. A failed assertion leaves this helper but not the test that called it.
        BgMeshWriter w(cells);
        w.AddMesh(cell);
        const std::vector<uint8_t> mesh = w.Finish();
        const char* why = "";
        ASSERT_EQ(CBgColliMgr::BuildMesh(id, mesh.data(), mesh.size(), &at, receiver, moving, &why), 1) << why;
    }
    // Probes straight down. The second vector of the segment is the way from start to end, not the
    // end point, so length is the depth reached. The defaults take filter 3, which accepts every
    // material of the table, and both sides of a face.
    static int Down(float x, float y, float z, float length, eColOrder order = eColOrder_3, unsigned flip = 1,
                    unsigned front = 0) {
        ZvCollisionLine l = {{x, y, z, 1.0f}, {0.0f, -length, 0.0f, 0.0f}};
        return CBgColliMgr::CheckCollision(&l, flip, order, front);
    }
};

// An empty receiver whose address is all the test needs to see which owner a hit reports.
struct Receiver : CColliHitMsg {};

TEST_F(BgColli, FloorHeightFromAboveWithinAHundredUnits) {
    Build(0x10000, BgMeshWriter::Floor(20, 20, 0, 0), At(10, 5, 0));
    struct Case { float x, y; int hit; float height; };
    // The floor is centred on x = 10 and covers 0..20, so 25 misses. At height 5 a start of 104.9
    // is 99.9 above it and still finds it, and 106 is 101 above and does not.
    const Case cases[] = {{10, 50, 1, 5.0f}, {19, 104.9f, 1, 5.0f}, {10, 106, 0, 0}, {25, 50, 0, 0}};
    for (const Case& c : cases) {
        float h = -1.0f;
        const KfVectorQXGL p = {c.x, c.y, 0, 1};
        EXPECT_EQ(CBgColliMgr::GetHeight(&h, &p, eColOrder_0), c.hit) << c.x << "," << c.y;
        if (c.hit) {
            EXPECT_EQ(h, c.height);
        }
    }
}

TEST_F(BgColli, SegmentEndsSnapAndTinyDirectionsLeaveTheRecord) {
    Build(0x10000, BgMeshWriter::Floor(20, 20, 0, 3), At(0, 0, 0));
    // Marker values, to show that a refused probe writes nothing into the record.
    CBgColliMgr::sLineIntersection = 7.0f;
    CBgColliMgr::sPosInter = {1, 2, 3, 1};
    // This segment does cross the floor, at 0.8 of its length, so the miss comes from its tiny
    // direction and not from falling short.
    ZvCollisionLine tiny = {{0, 0.0004f, 0, 1}, {0.0005f, -0.0005f, 0.0005f, 0}};
    EXPECT_EQ(CBgColliMgr::CheckCollision(&tiny, 1, eColOrder_3, 0), 0);
    EXPECT_EQ(CBgColliMgr::sLineIntersection, 7.0f);
    EXPECT_EQ(CBgColliMgr::sPosInter.y, 2.0f);

    // t is where on the segment the floor lies: from y = 10 with length 10 / t the floor is
    // reached at t. A t of 1.0005 is just past the end, still counts and is reported as 1; 1.002
    // is too far; 0.5 is reported as it is.
    struct Case { float t; int hit; };
    for (const Case& c : {Case{1.0005f, 1}, Case{1.002f, 0}, Case{0.5f, 1}}) {
        EXPECT_EQ(Down(1, 10, 1, 10.0f / c.t), c.hit) << c.t;
        if (c.hit) {
            EXPECT_EQ(CBgColliMgr::sLineIntersection, c.t > 1 ? 1.0f : c.t) << c.t;
        }
    }
    EXPECT_EQ(CBgColliMgr::sMaterialBG, 3);
}

// Every filter against every material, on a quad (the only sets filter 11 sees).
TEST_F(BgColli, FiltersTestTheMaterialsOfTheirTable) {
    // A row is a filter and a column a material, 0 to 11 from the left; 1 means the filter hits
    // it. The last row is the value 12, past the named filters, which accepts everything.
    const char* table[] = {
        "111111110111",  // 0: all but 8
        "111111110001",  // 1: all but 8, 9, 10
        "111110110110",  // 2: all but 5, 8, 11
        "111111111111",  // 3
        "000000001000",  // 4: only 8
        "000000000100",  // 5
        "000000000010",  // 6
        "000000000110",  // 7
        "000001000000",  // 8: only 5
        "111111110011",  // 9: all but 8, 9
        "111110110001",  // 10: all but 5, 8, 9, 10
        "111111110001",  // 11: as 1, quads only
        "111111111111",  // other: all
    };
    ZvVectorXYZ corners[4] = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, -5}, {5, 0, 5}};
    KfMatrixQXGL unit = At(0, 0, 0);
    for (int order = 0; order < 13; ++order)
        for (int m = 0; m < 12; ++m) {
            // A fresh quad is made for each pair and dropped by EndFrame. Without that an earlier
            // quad could answer for this one, and the 156 pairs would share a single frame's
            // quads.
            CBgColliMgr::QuadCollisionAdd(&unit, corners, m, nullptr);
            EXPECT_EQ(Down(0, 1, 0, 2, eColOrder(order)), table[order][m] - '0') << "order " << order << " mat " << m;
            // The predicate is checked against the same table as the probe, so the two cannot
            // drift apart.
            EXPECT_EQ(ColOrderTests(eColOrder(order), m), table[order][m] == '1');
            EndFrame();
        }
}

TEST_F(BgColli, FilterElevenSeesOnlyQuadsAndShotsPassSomeMaterialsAndBackFaces) {
    Receiver quadOwner;
    // The floor stands at y = 5, above the quad at 0. Filter 11 has to pass through it to reach
    // the quad, while filter 3 stops at the floor because it is nearer.
    Build(0x10000, BgMeshWriter::Floor(20, 20, 5, 0), At(0, 0, 0));
    ZvVectorXYZ corners[4] = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, -5}, {5, 0, 5}};
    KfMatrixQXGL unit = At(0, 0, 0);
    ASSERT_EQ(CBgColliMgr::QuadCollisionAdd(&unit, corners, 0, &quadOwner), 1);
    ASSERT_EQ(Down(0, 10, 0, 20, eColOrder_11), 1);
    EXPECT_EQ(CBgColliMgr::sPosInter.y, 0.0f);
    EXPECT_EQ(CBgColliMgr::spColliHitMsg, &quadOwner);
    ASSERT_EQ(Down(0, 10, 0, 20, eColOrder_3), 1);
    EXPECT_EQ(CBgColliMgr::sPosInter.y, 5.0f);
    // The floor was built without a receiver, so its hit must replace the quad's owner with null
    // and not leave the old pointer standing.
    EXPECT_EQ(CBgColliMgr::spColliHitMsg, nullptr);

    // A shot (flip 1, order 1, front only) from below passes a back face; from above it stops
    // on 0 but not on 8, 9, 10.
    Clear();
    EndFrame();
    Build(0x10000, BgMeshWriter::Floor(20, 20, 0, 0), At(0, 0, 0));
    // Runs from y = -5 to 5 and so meets the floor from behind. With front set it passes; without
    // it the same segment hits.
    ZvCollisionLine up = {{0, -5, 0, 1}, {0, 10, 0, 0}};
    EXPECT_EQ(CBgColliMgr::CheckCollision(&up, 1, eColOrder_1, 1), 0);
    ASSERT_EQ(CBgColliMgr::CheckCollision(&up, 1, eColOrder_1, 0), 1);
    EXPECT_EQ(CBgColliMgr::sColNorm.y, -1.0f) << "the flipped normal faces the shot";
    for (int m : {8, 9, 10}) {
        // The id is used again for every material, and a build under a taken id would not give the
        // new mesh.
        Clear();
        Build(0x10000, BgMeshWriter::Floor(20, 20, 0, m), At(0, 0, 0));
        EXPECT_EQ(Down(0, 5, 0, 10, eColOrder_1, 1, 1), 0) << m;
    }
}

TEST_F(BgColli, EqualCrossingsKeepTheFirstForLinesAndTheLastForSpheres) {
    Build(0x10000, BgMeshWriter::Floor(20, 20, 0, 1), At(0, 0, 0));
    // Same place and same size as the first floor, so every crossing is a tie and the material
    // tells which set won.
    Build(0x20000, BgMeshWriter::Floor(20, 20, 0, 2), At(0, 0, 0));
    ASSERT_EQ(Down(0, 5, 0, 10), 1);
    EXPECT_EQ(CBgColliMgr::sMaterialBG, 1);
    ZvCollisionSphere s = {{0, 0.5f, 0, 1}, 1.0f};
    KfVectorQXGL from = {0, 3, 0, 1}, nearest;
    // With a place for the nearest point the call looks through all sets, and on a tie the later
    // one stays. Passing null instead asks for the first hit.
    ASSERT_EQ(CBgColliMgr::CheckCollision(&s, &from, 1, &nearest, eColOrder_3, 0), 1);
    EXPECT_EQ(CBgColliMgr::sMaterialBG, 2);
    // First-hit mode stops at the first set.
    ASSERT_EQ(CBgColliMgr::CheckCollision(&s, &from, 1, nullptr, eColOrder_3, 0), 1);
    EXPECT_EQ(CBgColliMgr::sMaterialBG, 1);
}

TEST_F(BgColli, CrossingOnAnEdgeIsInside) {
    // Centred on the origin the floor covers -10..10, so x = 10 is its edge and 10.01 is already
    // outside.
    Build(0x10000, BgMeshWriter::Floor(20, 20, 0, 0), At(0, 0, 0));
    EXPECT_EQ(Down(10, 5, 3, 10), 1);   // on the outer edge x = 10
    EXPECT_EQ(Down(0, 5, 0, 10), 1);    // on the diagonal the two triangles share
    EXPECT_EQ(Down(10.01f, 5, 3, 10), 0);
}

TEST_F(BgColli, SphereAgainstAWallAndAlongAFloor) {
    // Wall x = 5 facing +x; a sphere of radius 1 at x = 5.5 coming from x = 8.
    Build(0x10000, BgMeshWriter::Wall(5, 10, 10, 0), At(0, 0, 0));
    // The centre is 0.5 from the wall, less than the radius, so the sphere touches. The record
    // gives the contact at x = 5 and the pushed-out centre at 5 + 1 = 6, on the side it came from.
    ZvCollisionSphere s = {{5.5f, 5, 0, 1}, 1.0f};
    KfVectorQXGL from = {8, 5, 0, 1}, nearest;
    ASSERT_EQ(CBgColliMgr::CheckCollision(&s, &from, 1, &nearest, eColOrder_3, 0), 1);
    EXPECT_FLOAT_EQ(CBgColliMgr::sPosInter.x, 5.0f);
    EXPECT_FLOAT_EQ(CBgColliMgr::sPosInterSphere.x, 6.0f) << "one radius off the wall toward the safe point";
    EXPECT_EQ(CBgColliMgr::sColNorm.x, 1.0f);
    // Far from the wall: nothing.
    s.center = {7.5f, 5, 0, 1};
    // At 7.5 the centre is 2.5 from the wall, and the way from x = 8 does not come nearer.
    EXPECT_EQ(CBgColliMgr::CheckCollision(&s, &from, 1, &nearest, eColOrder_3, 0), 0);

    // Moving along a floor: the sweep is parallel to the plane, the contact stands for the
    // crossing and every point of the record is a number.
    Clear();
    Build(0x10000, BgMeshWriter::Floor(20, 20, 0, 0), At(0, 0, 0));
    // Start and centre are both at height 0.5, so the path never crosses the plane, and a crossing
    // worked out by division would have a zero below the line. The contact (0, 0, 0) is used
    // instead.
    s = {{0, 0.5f, 0, 1}, 1.0f};
    from = {2, 0.5f, 0, 1};
    ASSERT_EQ(CBgColliMgr::CheckCollision(&s, &from, 1, &nearest, eColOrder_3, 0), 1);
    EXPECT_EQ(CBgColliMgr::sPosInter.y, 0.0f);
    EXPECT_TRUE(std::isfinite(CBgColliMgr::sPosInterSphere.x));
    EXPECT_FLOAT_EQ(CBgColliMgr::sPosInterSphere.x, 1.0f) << "the contact moved one radius toward the safe point";
    // A tiny sphere never hits.
    s.radius = 0.00005f;
    // The centre is lower than the radius, so the sphere still overlaps the floor and the miss is
    // due to its size. The start gets the same height to keep the path parallel.
    s.center.y = 0.00001f;
    from.y = 0.00001f;
    EXPECT_EQ(CBgColliMgr::CheckCollision(&s, &from, 1, &nearest, eColOrder_3, 0), 0);
}

TEST_F(BgColli, MovingSetsTestInTheirOwnSpaceAndReportInTheWorld) {
    KfMatrixQXGL place = At(100, 0, 0);
    // The last argument marks the set as moving. Its triangles stay around their own origin and
    // the matrix places them, so x = 100 hits and x = 0 does not.
    Build(kBgMoveIdFirst, BgMeshWriter::Floor(20, 20, 0, 4), place, false, 1);
    EXPECT_EQ(Down(100, 5, 0, 10), 1);
    EXPECT_EQ(CBgColliMgr::sPosInter.x, 100.0f);
    EXPECT_EQ(Down(0, 5, 0, 10), 0);
    KfMatrixQXGL moved = At(0, 20, 0);
    KfRotateMatrixX(&moved, &moved, 0x8000);  // upside down: the floor faces down at y = 20
    // The new matrix replaces the old place and does not add to it: the floor is now centred on x
    // = 0, and the probe at x = 3 finds it.
    CBgColliMgr::MoveBg(kBgMoveIdFirst, &moved);
    ZvCollisionLine up = {{3, 10, 0, 1}, {0, 20, 0, 0}};
    // The front flag is set and flip is 0, so the hit proves that the front turned with the set:
    // its normal now points down, toward the rising segment.
    ASSERT_EQ(CBgColliMgr::CheckCollision(&up, 0, eColOrder_3, 1), 1);
    EXPECT_NEAR(CBgColliMgr::sPosInter.y, 20.0f, 1e-4f);
    EXPECT_NEAR(CBgColliMgr::sColNorm.y, -1.0f, 1e-4f);
    CBgColliMgr::MoveBg(kBgMoveIdFirst + 7, &moved);  // absent: ignored
}

TEST_F(BgColli, QuadsLiveOneFrameAndTheFrameTakesAtMost256) {
    ZvVectorXYZ corners[4] = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, -5}, {5, 0, 5}};
    KfMatrixQXGL unit = At(0, 0, 0);
    // The id 0x460000 lies outside the quads' range, so this set has to survive the end of the
    // frame that clears them. At y = -50 it is out of the way of the probes.
    Build(0x460000, BgMeshWriter::Floor(20, 20, -50, 0), unit);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(CBgColliMgr::QuadCollisionAdd(&unit, corners, 0, nullptr), 1);
    EXPECT_EQ(CBgColliMgr::QuadCollisionAdd(&unit, corners, 0, nullptr), 0) << "the 257th";
    EXPECT_EQ(CBgColliMgr::Count(), 257u);
    // Quad ids run from 0x450100 to 0x4501FF, 256 in all, so this is the last one. The count of
    // 257 includes the floor.
    EXPECT_NE(CBgColliMgr::Find(0x4501FF), nullptr);
    EndFrame();
    EXPECT_EQ(CBgColliMgr::Count(), 1u);
    ASSERT_EQ(CBgColliMgr::QuadCollisionAdd(&unit, corners, 0, nullptr), 1);
    EXPECT_NE(CBgColliMgr::Find(0x450100), nullptr) << "the next frame starts again";
    KfMatrixQXGL tilted = At(0, 2, 0);
    // This quad is 2 above the one already in the frame, so the probe from y = 5 must report 2,
    // the nearer of the two.
    ASSERT_EQ(CBgColliMgr::QuadCollisionAdd(&tilted, corners, 0, nullptr), 1);
    EXPECT_EQ(Down(0, 5, 0, 10), 1);
    EXPECT_EQ(CBgColliMgr::sPosInter.y, 2.0f) << "quads are placed by their matrix";
}

TEST_F(BgColli, CellSpheresCullOnlyWithTheMarker) {
    // The mesh's cell sphere lies far from its triangles: with the marker it culls them.
    MeshCell floor = BgMeshWriter::Floor(20, 20, 0, 0);
    floor.centre = {500, 0, 0};
    floor.radius = 1;
    Build(0x10000, floor, At(0, 0, 0), true);
    EXPECT_EQ(Down(0, 5, 0, 10), 0);
    // The same mesh without the marker. The first set is still there but culled, so the hit can
    // come from this one alone.
    Build(0x20000, floor, At(0, 0, 0), false);
    EXPECT_EQ(Down(0, 5, 0, 10), 1);
    const CBgColliSub* set = CBgColliMgr::Find(0x10000);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->plain, 0);
    // The flag always is 0 for a cell that its sphere may cull and 1 for a cell that is tested
    // regardless.
    EXPECT_EQ(set->cells[0]->always, 0);
    EXPECT_EQ(CBgColliMgr::Find(0x20000)->cells[0]->always, 1);
}

// Tests through a set's cell grid and cell boxes give what testing every cell gives: a street of tilted
// tiles, posts and walls in 300 cells (one spanning the street, one off its tiles),
// probed by random segments and swept spheres, each once with the grid and once without.
TEST_F(BgColli, TheCellGridFindsWhatEveryCellFinds) {
    // A fixed seed makes every run the same. The upper 24 bits divided by 2^24 give a number from
    // 0 up to but not including span, and 24 bits fit a float without rounding. The product wraps
    // in unsigned arithmetic, where that is defined.
    uint32_t seed = 99;
    auto next = [&seed](float span) { return float((seed = seed * 1664525u + 1013904223u) >> 8) / 16777216.0f * span; };
    BgMeshWriter w(true);
    for (int i = 0; i < 300; ++i) {
        // Ten columns by thirty rows, 8 apart: x runs from -40 to 32 and z from -120 to 112.
        const float cx = float(i % 10) * 8.0f - 40.0f, cz = float(i / 10) * 8.0f - 120.0f;
        MeshCell c;
        c.material = i % 12;
        // Every seventh tile has two opposite corners lifted by 6, which makes it far steeper than
        // its neighbours.
        const float y0 = next(3.0f), y1 = next(3.0f), h = i % 7 == 0 ? 6.0f : 0.0f;
        c.groups.push_back(BgMeshWriter::Strip({{cx - 4, y0, cz - 4}, {cx - 4, y1 + h, cz + 4}, {cx + 4, y1, cz - 4},
                                                {cx + 4, y0 + h, cz + 4}}));
        // Some cells also stand a post on their tiles: their triangles' boxes differ.
        if (i % 5 == 0)
            c.groups.push_back(BgMeshWriter::Strip({{cx + 2, 0, cz - 1}, {cx + 2, 9, cz - 1}, {cx + 2, 0, cz + 1},
                                                    {cx + 2, 9, cz + 1}}));
        c.centre = {cx, 1.5f, cz};
        c.radius = 7.0f;
        // Cell 150 has a sphere larger than the street, so a grid must offer it wherever a probe
        // falls.
        if (i == 150) c.radius = 500.0f;
        // Cell 151's sphere stands 30 beside its tile. With radius 40 it still encloses it, as the
        // corners are less than 6 from the tile's centre.
        if (i == 151) c.centre = {cx + 30.0f, 1.5f, cz}, c.radius = 40.0f;
        w.AddMesh(c);
    }
    const std::vector<uint8_t> mesh = w.Finish();
    const char* why = "";
    // The set is shifted so that its own coordinates and the world's differ; a grid looked up in
    // the wrong space would miss cells.
    const KfMatrixQXGL at = At(3.0f, 0.0f, -2.0f);
    ASSERT_EQ(CBgColliMgr::BuildMesh(0x10000, mesh.data(), mesh.size(), &at, nullptr, 0, &why), 1) << why;
    CBgColliSub* set = CBgColliMgr::ms_pList.at(0).second;
    // With an empty grid both runs would take the same path and the comparison would prove
    // nothing.
    ASSERT_GT(set->grid.nx, 0);
    // A copy, because probe overwrites the set's grid and needs the original to put back.
    const CBgCellGrid grid = set->grid;
    struct Result {
        int hit;
        KfVectorQXGL pos, norm;
        int material;
        float t;
    };
    // Without the grid, the cells also lose their boxes: every cell is looked at.
    auto probe = [&](int k, bool withGrid) {
        set->grid = withGrid ? grid : CBgCellGrid();
        for (CMeshDevide* c : set->cells) {
            if (withGrid) {
                // Works the box out again from the cell, since the run without the grid has opened
                // it.
                c->Fit();
                continue;
            }
            // A default cell's box limits are copied in, and these shut nothing out.
            const CMeshDevide open{};
            std::copy(open.boxMin, open.boxMin + 3, c->boxMin);
            std::copy(open.boxMax, open.boxMax + 3, c->boxMax);
        }
        const KfVectorQXGL a = {next(100.0f) - 47.0f, next(12.0f) - 3.0f, next(260.0f) - 130.0f, 1.0f};
        const KfVectorQXGL d = {next(20.0f) - 10.0f, next(20.0f) - 14.0f, next(20.0f) - 10.0f, 0.0f};
        int hit;
        // Odd k sends a segment and even k a sphere. The filter k % 12 has the same parity, so
        // segments go through the odd filters and spheres through the even ones.
        if (k % 2) {
            ZvCollisionLine l = {a, d};
            hit = CBgColliMgr::CheckCollision(&l, k % 4 == 1, eColOrder(k % 12), k % 8 == 3);
        } else {
            // The sphere goes from a to a + d, with a radius from 0.5 up to 4.5. Where k divides
            // by 6 it runs in first-hit mode, where the order in which cells are visited can
            // decide the result.
            ZvCollisionSphere sphere = {a + d, 0.5f + next(4.0f)};
            KfVectorQXGL from = a, nearest;
            hit = CBgColliMgr::CheckCollision(&sphere, &from, k % 4 == 0, k % 6 == 0 ? nullptr : &nearest,
                                              eColOrder(k % 12), k % 10 == 4);
        }
        return Result{hit, CBgColliMgr::sPosInter, CBgColliMgr::sColNorm, CBgColliMgr::sMaterialBG,
                      CBgColliMgr::sLineIntersection};
    };
    int hits = 0;
    for (int k = 0; k < 3000; ++k) {
        const uint32_t s0 = seed;
        const Result with = probe(k, true);
        // Winding the seed back gives the second run exactly the numbers of the first.
        seed = s0;
        const Result without = probe(k, false);
        hits += with.hit;
        ASSERT_EQ(with.hit, without.hit) << k;
        // A miss has no record of its own to compare.
        if (!with.hit) continue;
        // The bytes are compared, not rounded values: the grid may skip cells but must not change
        // the arithmetic for those it keeps.
        ASSERT_EQ(std::memcmp(&with.pos, &without.pos, sizeof with.pos), 0) << k;
        ASSERT_EQ(std::memcmp(&with.norm, &without.norm, sizeof with.norm), 0) << k;
        ASSERT_EQ(with.material, without.material) << k;
        ASSERT_EQ(with.t, without.t) << k;
    }
    // Guards against a street that is hardly ever hit, where agreement would mean little: more
    // than 300 of the 3,000 probes have to land.
    EXPECT_GT(hits, 300);
    set->grid = grid;
    // A short probe marks a few cells, the one spanning the street among them.
    uint64_t bits[CBgCellGrid::kWords] = {};
    // The cells come back as a bit set of 64-bit words. Cell 150 is bit 22 of word 2, since 2 * 64
    // + 22 = 150.
    ASSERT_TRUE(grid.Mark(-1.0f, 1.0f, -1.0f, 1.0f, bits));
    int marked = 0;
    for (uint64_t b : bits) marked += __builtin_popcountll(b);
    // Few of the 300 cells may be marked; a grid that marked them all would find the same hits but
    // save no work.
    EXPECT_LT(marked, 20);
    EXPECT_TRUE(bits[150 / 64] >> (150 % 64) & 1);
}

TEST_F(BgColli, StripsAlternateTheirWinding) {
    // Five entries in one strip: three triangles, every one facing up.
    MeshCell c;
    c.groups.push_back(BgMeshWriter::Strip({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 1}, {2, 0, 0}}));
    Build(0x10000, c, At(0, 0, 0));
    const CBgColliSub* set = CBgColliMgr::Find(0x10000);
    // Five entries give 5 - 2 = 3 triangles. Taken as they come, every second one would be wound
    // the other way and face down, so the equal normals show that the order is swapped for it.
    ASSERT_EQ(set->cells[0]->tris.size(), 3u);
    for (const CTriData& t : set->cells[0]->tris) EXPECT_EQ(t.normal.y, 1.0f);
    // Boxes on the 2-unit grid, truncated toward zero.
    EXPECT_EQ(set->cells[0]->tris[2].boxMax[0], 1);
}

TEST_F(BgColli, MalformedMeshesAreRefusedWhole) {
    BgMeshWriter w(true);
    w.AddMesh(BgMeshWriter::Floor(20, 20, 0, 0));
    const std::vector<uint8_t> good = w.Finish();
    // Overwrites four bytes in a copy of the good file, so a case differs from a mesh that builds
    // in a single word.
    auto with = [&](size_t at, int32_t v) {
        std::vector<uint8_t> b = good;
        memcpy(b.data() + at, &v, 4);
        return b;
    };
    const float nan = NAN;
    int32_t nanWord;
    // Copied bit for bit, because turning the float into an integer would not keep the pattern
    // that reads back as not a number.
    memcpy(&nanWord, &nan, 4);
    struct Case { const char* what; std::vector<uint8_t> bytes; };
    // The counts are tried negative and far larger than the file can hold, so the reader has to
    // check them against the bytes that remain before using them.
    const Case cases[] = {
        {"cut short", std::vector<uint8_t>(good.begin(), good.end() - 4)},
        {"empty", {}},
        {"negative node count", with(20, -1)},
        {"negative mesh count", with(24, -3)},
        {"huge strip", with(56, 0x7FFFFFFF)},
        {"not a number", with(60, nanWord)},
    };
    KfMatrixQXGL unit = At(0, 0, 0);
    for (const Case& c : cases) {
        // Starts as null so that the check below shows the refusal gave its reason.
        const char* why = nullptr;
        EXPECT_EQ(CBgColliMgr::BuildMesh(0x10000, c.bytes.data(), c.bytes.size(), &unit, nullptr, 0, &why), 0)
            << c.what;
        EXPECT_NE(why, nullptr) << c.what;
        EXPECT_EQ(CBgColliMgr::Count(), 0u) << c.what;
    }
    const char* why = nullptr;
    // The unpatched file builds under the id that was refused six times, so the patches were to
    // blame and no refusal left the id taken.
    EXPECT_EQ(CBgColliMgr::BuildMesh(0x10000, good.data(), good.size(), &unit, nullptr, 0, &why), 1);
}

}  // namespace
