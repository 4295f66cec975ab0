// Placement commands on the leaves of one emission: fan, line, polygon and authored locations,
// and the leaf cut loose from its parent.
#include <array>
#include <cmath>
#include <set>

#include "tests/utility/ulfrex/momentum/mom_fixture.h"
#include "utility/ulfrex/momentum/ufm_place_fan_shaped.h"
#include "utility/ulfrex/momentum/ufm_place_polygon_shaped.h"
#include "utility/ulfrex/momentum/ufm_place_select_location.h"

namespace {

constexpr unsigned kFan = 60, kLine = 61, kLocation = 62, kPolygon = 63, kDetach = 602;

class PlacementCommands : public MomTest {
protected:
    // n leaves of one emission running the commands, one frame played.
    void Emit(const std::vector<UbMomData>& moms, unsigned n) {
        // All n leaves come out of one emission, because the commands share their arc, path or
        // list out by a leaf's index within its batch and the batch's size.
        PlayControl(Control(moms, 8, static_cast<float>(n)));
        Frame();
    }
    // The translation sits in elements 12 to 14. The rows before it are the node's axes: X in 0 to
    // 2 and Y in 4 to 6, which some tests below read directly.
    std::array<float, 3> Position(unsigned leaf) const {
        const RyMatrix& m = Node(leaf)->m_matrix;
        return {m.m[12], m.m[13], m.m[14]};
    }
    void ExpectPositions(const std::vector<std::array<float, 3>>& expected, const char* what) const {
        for (unsigned k = 0; k < expected.size(); ++k)
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(Position(k)[i], expected[k][i], 1e-3f) << what << " leaf " << k << " axis " << i;
        // The slot just past the expected leaves must be empty, so a surplus leaf fails the test
        // too.
        EXPECT_EQ(Leaf(static_cast<unsigned>(expected.size())), nullptr) << what;
    }
};

// The values must be appended in the order the command reads them. Angles are in 65536ths of a
// turn, and equal first and last angles mean a whole turn rather than an empty arc.
UbBlock Fan(uint32_t axis, int32_t first, int32_t last, float distance, uint32_t turn) {
    return UbBlock().U32(axis).I32(first).I32(last).F32(distance).U32(turn);
}

TEST(UfmFanAngle, DividesTheArcOrTheTurnWithoutOverflow) {
    struct Case {
        int32_t first, last;
        unsigned k, n;
        int32_t angle;
    };
    // A whole turn is divided by n, since its end falls on its start: leaf 1 of 4 gets 65536 / 4 =
    // 16384. An arc is divided by n - 1 so that both ends are occupied: leaf 1 of 3 over 16384
    // gets 8192. With a single leaf n - 1 would be zero, and the result is the middle, 0 for -100
    // to 100. The last case multiplies 2000000000 by 65534, which needs a 64-bit product.
    const Case cases[] = {
        {0, 0, 1, 4, 16384},         {0, 0, 3, 4, 49152},    {0, 16384, 1, 3, 8192}, {0, 16384, 2, 3, 16384},
        {0, 0, 40000, 65535, 40000},  // k x 65536 beyond 32 bits
        {-100, 100, 1, 1, 0},         {1000, -1000, 1, 2, -1000},
        {0, 2000000000, 65534, 65535, 2000000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(_ufmPlaceFanShaped::FanAngle(c.first, c.last, c.k, c.n), c.angle) << c.k << "/" << c.n;
}

TEST_F(PlacementCommands, FanTurnsAndPushesTheLeavesRoundTheAxis) {
    Emit({Mom(kFan, Fan(1, 0, 0, 10, 1))}, 4);
    for (unsigned k = 0; k < 4; ++k) {
        EXPECT_EQ(Command<_ufmPlaceFanShaped>(0, k)->m_angle, int32_t(k * 16384));
        const auto p = Position(k);
        EXPECT_NEAR(std::hypot(p[0], p[2]), 10.0f, 1e-4f) << k;
        EXPECT_NEAR(p[1], 0.0f, 1e-4f);
        const auto q = Position((k + 1) % 4);
        // Neighbours a quarter turn apart on a circle of radius 10 are 10 times the square root of
        // 2 apart.
        EXPECT_NEAR(std::hypot(p[0] - q[0], p[2] - q[2]), 10.0f * std::sqrt(2.0f), 1e-3f) << k;  // a square
    }
    ExpectPositions({{0, 0, 10}, {10, 0, 0}, {0, 0, -10}, {-10, 0, 0}}, "fan about Y");
    // The distance is per unit of step.
    Frame(0.5f);
    // The offset is set afresh each frame and does not add up: after a step of 1 and one of 0.5
    // the leaves stand at 5, not at 15.
    ExpectPositions({{0, 0, 5}, {5, 0, 0}, {0, 0, -5}, {-5, 0, 0}}, "half a step");

    Emit({Mom(kFan, Fan(2, 0, 0, 10, 1))}, 1);
    ExpectPositions({{10, 0, 0}}, "one leaf, axis Z: along X");
    Emit({Mom(kFan, Fan(1, 16384, 16384, 10, 0))}, 2);
    // Both angles are 16384, so the whole turn starts a quarter round, at +X, and the second leaf
    // lies half a turn further, at -X.
    ExpectPositions({{10, 0, 0}, {-10, 0, 0}}, "without turning");
    EXPECT_NEAR(Node(0)->m_matrix.m[0], 1.0f, 1e-6f);  // not turned
}

TEST_F(PlacementCommands, LinePlacesLeavesEvenlyOrInTheMiddle) {
    // The record is the two end points, three floats each. Three leaves stand at k / (n - 1) of
    // the way, so at 0, 5 and 10; a lone leaf has no such fraction and takes the midpoint.
    const UbBlock line = UbBlock().F32s({0, 0, 0, 10, 0, 0});
    Emit({Mom(kLine, line)}, 3);
    ExpectPositions({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}, "three");
    Emit({Mom(kLine, line)}, 1);
    ExpectPositions({{5, 0, 0}}, "one");
}

// A corner of the path. The count is the number of leaves on the edge that starts here and matters
// when the distribution is by counts; facing selects the way those leaves are turned.
struct Point {
    float x, y, z;
    uint32_t count, facing;
};
// Distribution 0 spaces the leaves evenly along the whole path, 1 goes by each point's count. The
// points hang off the block as a linked list after the three plain values.
UbBlock Polygon(uint32_t closed, uint32_t distribution, uint32_t up, const std::vector<Point>& points) {
    std::vector<UbBlock> values;
    for (const Point& p : points) values.push_back(UbBlock().F32s({p.x, p.y, p.z}).U32(p.count).U32(p.facing));
    return UbBlock().U32(closed).U32(distribution).U32(up).Link(UbEntryList(values));
}

TEST_F(PlacementCommands, PolygonsShareTheirPathByLengthOrByCounts) {
    // Open, the path is 20 long and three leaves divide it by n - 1, giving 0, 10 and 20. A leaf
    // due at the very start of the path is set 0.1 along the first edge instead of on the corner.
    const std::vector<Point> open = {{0, 0, 0, 2, 0}, {10, 0, 0, 3, 0}, {10, 10, 0, 0, 0}};
    Emit({Mom(kPolygon, Polygon(0, 0, 2, open))}, 3);
    ExpectPositions({{0.1f, 0, 0}, {10, 0, 0}, {10, 10, 0}}, "open, evenly");
    Emit({Mom(kPolygon, Polygon(1, 0, 2, open))}, 4);
    // Closing adds the diagonal back to the first point, and the length of about 34.14 is divided
    // by n, not n - 1, so each leaf is about 8.54 on. Leaf 3 is then about 5.61 along the diagonal
    // from (10, 10).
    const float quarter = (20.0f + 10.0f * std::sqrt(2.0f)) / 4.0f, back = 3 * quarter - 20.0f;
    ExpectPositions({{0.1f, 0, 0}, {quarter, 0, 0}, {10, 2 * quarter - 10, 0},
                     {10 - back / std::sqrt(2.0f), 10 - back / std::sqrt(2.0f), 0}},
                    "closed, evenly");
    Emit({Mom(kPolygon, Polygon(0, 1, 2, open))}, 5);
    // Edge 0 takes two leaves at a spacing of 10 / 2 and edge 1 three at 10 / 3. The first leaf of
    // each edge is moved in by 0.1.
    ExpectPositions({{0.1f, 0, 0}, {5, 0, 0}, {10, 0.1f, 0}, {10, 10.0f / 3, 0}, {10, 20.0f / 3, 0}}, "by counts");
    Emit({Mom(kPolygon, Polygon(0, 1, 2, {{0, 0, 0, 0, 0}, {10, 0, 0, 0, 0}}))}, 3);
    ExpectPositions({{0.1f, 0, 0}, {0.1f, 0, 0}, {0.1f, 0, 0}}, "no counts at all");
    // Past the counts: on the line of edge 0.
    Emit({Mom(kPolygon, Polygon(0, 1, 2, {{0, 0, 0, 2, 0}, {10, 0, 0, 0, 0}}))}, 3);
    ExpectPositions({{0.1f, 0, 0}, {5, 0, 0}, {0.1f, 0, 0}}, "beyond the counts");
}

TEST_F(PlacementCommands, PolygonsNeedLeavesAndPointsAndFailOnBadLists) {
    const std::vector<Point> two = {{0, 0, 0, 1, 0}, {10, 0, 0, 1, 0}};
    Emit({Mom(kPolygon, Polygon(0, 0, 2, two))}, 1);
    // The exact zero matters: a leaf that had been placed on the path would stand at 0.1.
    ExpectPositions({{0, 0, 0}}, "one leaf");
    Emit({Mom(kPolygon, Polygon(1, 0, 2, two))}, 2);
    ExpectPositions({{0, 0, 0}, {0, 0, 0}}, "closed with two points");
    // The link to the point list is null here, which fails the command, whereas too few leaves or
    // points just leave the leaves unplaced.
    Emit({Mom(kPolygon, UbBlock().U32(0).U32(0).U32(2).Null())}, 2);
    EXPECT_TRUE(Command()->IsFailed());
}

TEST_F(PlacementCommands, PolygonLeavesStandOnTheNormalWithTheirXAxisAcrossTheFacing) {
    // An edge along +X on a floor (up +Y): the side (e x up) is +Z, the normal +Y.
    struct Case {
        uint32_t facing;
        float x[3];  // the leaf's X axis: normal x facing direction
    };
    // Facing 1 looks along the edge, and +Y x +X is -Z. Facing 3 looks along the side, and +Y x +Z
    // is +X. Facing 0 gives the same axes as 3 for this edge.
    const Case cases[] = {{1, {0, 0, -1}}, {3, {1, 0, 0}}, {0, {1, 0, 0}}};
    for (const Case& c : cases) {
        Emit({Mom(kPolygon, Polygon(0, 0, 2, {{0, 0, 0, 0, c.facing}, {10, 0, 0, 0, c.facing}}))}, 2);
        auto* p = Command<_ufmPlacePolygonShaped>(0, 1);
        // The stored normal and side are not unit vectors: they carry the edge's length of 10,
        // while the node's axes checked below have length 1.
        EXPECT_NEAR(p->m_normal.y, 10.0f, 1e-4f);
        EXPECT_NEAR(p->m_side.z, 10.0f, 1e-4f);
        const RyMatrix& m = Node(1)->m_matrix;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(m.m[i], c.x[i], 1e-3f) << c.facing << " X axis " << i;
            EXPECT_NEAR(m.m[4 + i], i == 1 ? 1.0f : 0.0f, 1e-3f) << c.facing << " Y axis " << i;
        }
        EXPECT_NEAR(m.m[12], 10.0f, 1e-4f);
    }
}

// Each location is nine floats: translation, rotation in degrees, scale. The list link comes
// before the selection mode in the record.
UbBlock Locations(uint32_t selection, const std::vector<std::array<float, 9>>& locations) {
    std::vector<UbBlock> v;
    for (const auto& l : locations) {
        UbBlock b;
        for (float f : l) b.F32(f);
        v.push_back(b);
    }
    return UbBlock().Link(UbEntryList(v)).U32(selection);
}

TEST_F(PlacementCommands, LocationsAreChosenByBatchIndexOrAtRandom) {
    const std::array<float, 9> a = {1, 2, 3, 0, 90, 0, 2, 2, 2}, b = {0, 0, 0, 0, 0, 0, 1, 1, 1},
                               c = {5, 0, 0, 0, 0, 0, 1, 1, 1};
    Emit({Mom(kLocation, Locations(0, {a, b, c}))}, 5);
    for (unsigned k = 0; k < 5; ++k) EXPECT_EQ(Command<_ufmPlaceSelectLocation>(0, k)->m_chosen, k % 3) << k;
    ExpectPositions({{1, 2, 3}, {0, 0, 0}, {5, 0, 0}, {1, 2, 3}, {0, 0, 0}}, "locations");
    // Translated, turned a quarter about Y, scaled by 2.
    const RyMatrix& m = Node(0)->m_matrix;
    EXPECT_NEAR(m.m[0], 0.0f, 1e-3f);
    // The quarter turn takes the X axis wholly onto Z, with the scale as its length. The test
    // leaves the sign open.
    EXPECT_NEAR(std::fabs(m.m[2]), 2.0f, 1e-3f);
    EXPECT_NEAR(m.m[5], 2.0f, 1e-3f);

    // Table picks from the branch counter: leaf k reads entry k (6, 128, 80) mod 3.
    Emit({Mom(kLocation, Locations(2, {a, b, c}))}, 3);
    // 6 mod 3 is 0, while 128 and 80 both leave 2.
    for (unsigned k = 0; k < 3; ++k) EXPECT_EQ(Command<_ufmPlaceSelectLocation>(0, k)->m_chosen, (std::vector<unsigned>{0, 2, 2})[k]);

    // Selection 4 draws again on every later frame with a step, 3 keeps its draw.
    std::vector<std::array<float, 9>> many;
    // With 40 locations, ten redraws that all hit the same one are very unlikely, so a single
    // chosen index means that no redraw took place.
    for (int i = 0; i < 40; ++i) many.push_back({float(i), 0, 0, 0, 0, 0, 1, 1, 1});
    for (uint32_t selection : {3u, 4u}) {
        Emit({Mom(kLocation, Locations(selection, many))}, 1);
        std::set<unsigned> chosen;
        for (int f = 0; f < 20; ++f) {
            Frame(f % 2 ? 1.0f : 0.0f);
            chosen.insert(Command<_ufmPlaceSelectLocation>()->m_chosen);
        }
        EXPECT_EQ(chosen.size() > 1, selection == 4) << selection;
    }
    Emit({Mom(kLocation, Locations(0, {}))}, 1);
    EXPECT_TRUE(Command()->IsFailed());
}

TEST_F(PlacementCommands, DetachLeavesTheLeafWhereItsParentWas) {
    // The leaf follows its parent for 30 frames of step 1 before it is cut loose.
    PlayControl(Control({Mom(kDetach, UbBlock().F32(30).U32(0), 0, 100)}));
    for (int f = 0; f < 40; ++f) {
        Place(Translation(static_cast<float>(f), 0, 0));
        Frame();
        // Frame 30 is the last one in which the parent still moves the leaf; from frame 31 on it
        // keeps x = 30 while the parent goes on to 39.
        EXPECT_EQ(Position(0)[0], static_cast<float>(f < 31 ? f : 30)) << f;
    }
    EXPECT_TRUE(Command()->m_state & 0x10);
}

}  // namespace
