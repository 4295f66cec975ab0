// Hit-shape files from the writer: the record walk, node tables and refusals; shapes placed on
// node matrices, on the workers too; the circumcircle, rectangles and the stage-6 boss's anchors;
// joint checks.
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/zv_error.h"
#include "framework/zv_parallel.h"
#include "renderer/qb_object3d.h"
#include "tests/game/combat/combat_fixture.h"
#include "tools/colliwriter/colli_writer.h"

namespace {

constexpr HitVec kOrigin = {0, 0, 0, 1};
HitVec H(float x, float y, float z) { return {x, y, z, 1}; }

std::vector<std::string> g_lines;
// Gathers the error output through the callback, so that a test can search the text.
void Capture(const char* line) { g_lines.push_back(line); }

TEST_F(Combat, FileRecordsAdvanceByKindAndTablesComeFromTheHeader) {
    HitShapeWriter w;
    w.Capsule(1, H(0, 1, 0), H(0, 0, 0), H(0, 2, 0), 0.5f, 1.5f, H(0, 1, 0));
    w.Sphere(2, H(0, 3, 0), 0.75f);
    w.Tri(0, kOrigin, H(0, 0, 0), H(2, 0, 0), H(0, 2, 0), 1.4142f, H(1, 1, 0));
    w.Rect(1, kOrigin, H(1, 0, 0), H(0, 0, 1), 1, H(0.5f, 0, 0.5f), 1, H(0.5f, 0, -0.5f));
    w.Empty(0, 9, kOrigin);
    w.Sphere(5, kOrigin, 1.0f);  // node 5 is outside the three-node tables
    // One value per node, here for nodes 0 to 2; they come back as the hitSe of the node records.
    w.SetNodes({3, 6, 1});
    w.SetGap(20);  // the tables do not follow the last record
    const std::vector<uint8_t> file = w.Finish();
    // The 16-byte header, six records whose size depends on their kind, the 20-byte gap, and 40
    // bytes of tables for each of the three nodes: 504 bytes in all.
    ASSERT_EQ(file.size(), 16u + 80 + 28 + 92 + 96 + 24 + 28 + 20 + 40 * 3);
    CCollisionFileManage::EnemyCollision out;
    const char* why = nullptr;
    ASSERT_EQ(CCollisionFileManage::Parse(file.data(), file.size(), &out, &why), 1) << why;
    ASSERT_EQ(out.shapeCount, 6);
    // The empty record counts as a shape, and the sphere on node 5 is accepted even though no
    // table entry exists for its node.
    const int kinds[] = {1, 2, 3, 4, 0, 2};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(out.shapes[size_t(i)].kind, kinds[i]) << i;
    EXPECT_EQ(out.shapes[1].sphere.radius, 0.75f);
    EXPECT_EQ(out.shapes[1].offset.y, 3.0f);
    EXPECT_EQ(out.shapes[3].rect.cull[1].centre.z, -0.5f);
    EXPECT_EQ(out.shapes[4].node, 9);
    ASSERT_EQ(out.nodeCount, 3);
    EXPECT_EQ(out.nodeRecords[1].hitSe, 6);
    // 16 bytes for each of the three nodes.
    EXPECT_EQ(out.nodeTable16.size(), 48u);

    // Built on a model without a model: base matrix alone, solid 0, node records by node.
    ASSERT_EQ(CCollisionFileManage::CreateFromBlock(file.data(), file.size(), 7), 1);
    LoggingChara body("b", Standing(0, 0), 7);
    body.m_base = AtPoint(10, 0, 0);
    CHitShapeStore store;
    tagHitSet* set = CCollisionUtl::SetNodeSubFunction(&body, nullptr, nullptr, 7, &store);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->solid, 0);
    EXPECT_EQ(set->simple, 0);
    ASSERT_EQ(set->count, 6);
    EXPECT_EQ(set->entries[0].Capsule()->capsule.start.x, 10.0f);
    // The shape's offset of 1 and the end at 2 add up to 3; the base matrix moves only x.
    EXPECT_EQ(set->entries[0].Capsule()->capsule.end.y, 3.0f) << "offset, then the end in the shape's space";
    EXPECT_EQ(set->entries[1].Sphere()->center.y, 3.0f);
    // The file's node values are {3, 6, 1}: the second sphere is on node 2 and gets 1, the capsule
    // on node 1 gets 6.
    EXPECT_EQ(set->entries[1].HitSe(), 1);
    EXPECT_EQ(set->entries[0].HitSe(), 6);
    // An empty entry keeps its place in the set with a null shape, so code walking the entries
    // must look at the kind or the pointer first.
    EXPECT_EQ(set->entries[4].shape, nullptr);
    // A node outside the tables leaves the record null, and HitSe then answers 0.
    EXPECT_EQ(set->entries[5].nodeRecord, nullptr);
    EXPECT_EQ(set->entries[5].HitSe(), 0);
    const tagRect* r = set->entries[3].Rect();
    // The corners are the centre plus and minus the two axis vectors, moved by the base's x of 10.
    // Both triangles share the diagonal from x 11 to x 9, and their third corners lie at z 1 and z
    // -1.
    const float want[6][3] = {{11, 0, 0}, {10, 0, 1}, {9, 0, 0}, {11, 0, 0}, {10, 0, -1}, {9, 0, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r->tri0[i].x, want[i][0]);
        EXPECT_EQ(r->tri0[i].z, want[i][2]);
        EXPECT_EQ(r->tri1[i].x, want[i + 3][0]);
        EXPECT_EQ(r->tri1[i].z, want[i + 3][2]);
    }

    // A second file under a loaded key leaves the first.
    HitShapeWriter other;
    other.Sphere(0, kOrigin, 9);
    const std::vector<uint8_t> second = other.Finish();
    EXPECT_EQ(CCollisionFileManage::CreateFromBlock(second.data(), second.size(), 7), 0);
    // Still six shapes, where the second file has only one: a loaded key is neither replaced nor
    // merged.
    EXPECT_EQ(CCollisionFileManage::Find(7)->shapeCount, 6);
    EXPECT_EQ(CCollisionFileManage::CreateFromBlock(second.data(), second.size(), -1), 0);
}

TEST_F(Combat, MalformedFilesAreRefusedWhole) {
    HitShapeWriter w;
    w.Capsule(1, kOrigin, H(0, 0, 0), H(0, 2, 0), 0.5f, 1.5f, H(0, 1, 0));
    w.SetNodes({1, 2});
    const std::vector<uint8_t> good = w.Finish();
    // Returns a copy of the good file with n bytes overwritten at the given offset, so each case
    // breaks one field. The header has the table offset at 4, the node count at 8 and the shape
    // count at 14.
    auto with = [&](size_t at, const void* v, size_t n) {
        std::vector<uint8_t> b = good;
        memcpy(b.data() + at, v, n);
        return b;
    };
    const uint16_t fiveShapes = 5;
    // Both values would slip past a check done in 32 bits: 0x40000000 × 40 wraps to 0, and
    // 0xFFFFFFF0 + 80 bytes of tables wraps to 64. The sizes have to be compared without wrapping.
    const uint32_t manyNodes = 0x40000000u, farTables = 0xFFFFFFF0u;
    struct Case { const char* what; std::vector<uint8_t> bytes; };
    const Case cases[] = {
        {"header cut", std::vector<uint8_t>(good.begin(), good.begin() + 12)},
        {"shape count past the block", with(14, &fiveShapes, 2)},
        {"node count past the block", with(8, &manyNodes, 4)},
        {"tables past the block", with(4, &farTables, 4)},
        {"tables cut", std::vector<uint8_t>(good.begin(), good.end() - 4)},
    };
    for (const Case& c : cases) {
        CCollisionFileManage::EnemyCollision out;
        const char* why = nullptr;
        EXPECT_EQ(CCollisionFileManage::Parse(c.bytes.data(), c.bytes.size(), &out, &why), 0) << c.what;
        EXPECT_EQ(CCollisionFileManage::CreateFromBlock(c.bytes.data(), c.bytes.size(), 4), 0) << c.what;
        // A refused file leaves nothing under its key, so the next case can use key 4 again.
        EXPECT_EQ(CCollisionFileManage::Find(4), nullptr) << c.what;
    }
}

TEST_F(Combat, AnUnloadedKeyIsReportedAndGivesNoShapes) {
    const ZvErrorOutputLevel level = ZvErrorGetOutputLevel();
    const unsigned mode = ZvErrorGetOutputMode();
    ZvErrorSetOutputLevel(3);
    ZvErrorSetOutputMode(kZvOutputCallback);
    ZvErrorSetOutputCallback(Capture);
    g_lines.clear();
    // Starts at 5 so that the 0 expected below proves GetPtr wrote it.
    int count = 5;
    EXPECT_EQ(CCollisionFileManage::GetPtr(12, &count), nullptr);
    // The output settings are global; they are put back before the checks so that the capture
    // covers only the call under test.
    ZvErrorSetOutputMode(mode);
    ZvErrorSetOutputLevel(level);
    EXPECT_EQ(count, 0);
    std::string all;
    // The pieces are joined first, so the search does not depend on how the output is split
    // between callback calls.
    for (const std::string& l : g_lines) all += l;
    EXPECT_NE(all.find("ENEMY NO [12] COLLISION MISS"), std::string::npos) << all;
}

TEST_F(Combat, TheTriangleCircleIsTheCircumcircle) {
    // In a right triangle the circumcentre is the middle of the hypotenuse, here from (2, 0) to
    // (0, 2): the centre is (1, 1) and the radius half of √8, which is √2.
    collision::CollisionTri t{{Vec(0, 0, 0), Vec(2, 0, 0), Vec(0, 2, 0)}, {}};
    CCollisionUtl::GetTriCulling(&t);
    EXPECT_FLOAT_EQ(t.cull.centre.x, 1.0f);
    EXPECT_FLOAT_EQ(t.cull.centre.y, 1.0f);
    EXPECT_FLOAT_EQ(t.cull.centre.z, 0.0f);
    EXPECT_FLOAT_EQ(t.cull.radius, std::sqrt(2.0f));
    // A triangle body: one kind-5 shape, centred on its centroid.
    KfVectorQXGL v[3] = {Vec(0, 0, 0), Vec(3, 0, 0), Vec(0, 3, 0)};
    CCharaCollision tri(&v[0], &v[1], &v[2]);
    CHitShapeStore store;
    tagHitSet* set = CCollisionUtl::SetNodeSubFunction(&tri, nullptr, nullptr, kBodyTriangle, &store);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->entries[0].kind, kHitShapeTriBody);
    // The set's centre is the mean of the corners, (0 + 3 + 0) ÷ 3 = 1, not the circumcentre at
    // 1.5. The shape's radius is still that of the circumcircle: half of √18, which is √4.5.
    EXPECT_EQ(set->centre.x, 1.0f);
    EXPECT_FLOAT_EQ(set->entries[0].Tri()->radius, std::sqrt(4.5f));
}

TEST_F(Combat, ShapesFollowTheirNodesAndNodesBeyondTheShotUseTheBase) {
    HitShapeWriter w;
    w.Sphere(1, H(0, 1, 0), 1.0f);
    w.Sphere(40, kOrigin, 1.0f);
    const std::vector<uint8_t> file = w.Finish();
    ASSERT_EQ(CCollisionFileManage::CreateFromBlock(file.data(), file.size(), 3), 1);
    HandShot shot(2);
    shot.shot->Matrices()[1] = AtPoint(0, 5, 0);
    KfRotateMatrixZ(&shot.shot->Matrices()[1], &shot.shot->Matrices()[1], 0x4000);  // y turns to -x
    QbObject3D model;
    QbObject3D* handle = &model;
    QbQxMatrixShot* shotHandle = shot.shot;
    LoggingChara body("b", Standing(0, 0), 3, &handle, &shotHandle);
    body.m_base = AtPoint(100, 0, 0);
    CHitShapeStore store;
    tagHitSet* set = CCollisionUtl::SetNodeSubFunction(&body, &model, shot.shot, 3, &store);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->solid, 1);
    // The quarter turn takes the offset (0, 1, 0) to (-1, 0, 0); the node adds 5 to y and the base
    // adds 100 to x, which gives (99, 5, 0).
    EXPECT_NEAR(set->entries[0].Sphere()->center.x, 99.0f, 1e-5f) << "the offset in the node's axes";
    EXPECT_NEAR(set->entries[0].Sphere()->center.y, 5.0f, 1e-5f);
    // The shot has nodes 0 and 1 only, so node 40 has no matrix to read and the shape stands at
    // the base's own position.
    EXPECT_EQ(set->entries[1].Sphere()->center.x, 100.0f);
    EXPECT_EQ(set->entries[1].Sphere()->center.y, 0.0f);
}

TEST_F(Combat, TheStage6BossHangsTwoShapesFromNodeSix) {
    HitShapeWriter w;
    w.Sphere(77, kOrigin, 1.0f);
    w.Sphere(78, kOrigin, 1.0f);
    const std::vector<uint8_t> file = w.Finish();
    ASSERT_EQ(CCollisionFileManage::CreateFromBlock(file.data(), file.size(), kBodyStage6Boss), 1);
    // 79 nodes, so that index 78, the highest one the file names, exists in the shot.
    HandShot shot(79);
    QbObject3D model;
    struct Case { int turn; float z; };
    for (const Case& c : {Case{0, 8.0f}, Case{0x4000, 10.0f}}) {
        // Reset on each pass, because the rotation is applied to the matrix in place and would
        // otherwise add up.
        KfUnitMatrix(&shot.shot->Matrices()[78]);
        KfRotateMatrixX(&shot.shot->Matrices()[78], &shot.shot->Matrices()[78], c.turn);
        LoggingChara body("boss", Standing(0, 0), kBodyStage6Boss);
        body.m_base = AtPoint(0, 0, 0);
        CHitShapeStore store;
        tagHitSet* set = CCollisionUtl::SetNodeSubFunction(&body, &model, shot.shot, kBodyStage6Boss, &store);
        ASSERT_NE(set, nullptr);
        // The shapes have no offset of their own and the base is at the origin, so the whole
        // position comes from the special placement for this kind: 11 down and the same distance
        // to either side in z. Turning node 78 by 0x4000 changes that distance from 8 to 10 for
        // both shapes.
        EXPECT_NEAR(set->entries[0].Sphere()->center.z, -c.z, 1e-5f) << c.turn;
        EXPECT_NEAR(set->entries[1].Sphere()->center.z, c.z, 1e-5f) << c.turn;
        EXPECT_EQ(set->entries[0].Sphere()->center.y, -11.0f);
    }
}

TEST_F(Combat, JointChecksPlaceBySmallerMoveAndEndWithTheFrame) {
    HitShapeWriter w;
    w.Sphere(0, H(0, 0, 0), 1.0f);
    w.Sphere(0, H(1.5f, 0, 0), 1.0f);
    // Building JointBody also places and sorts the boss's shapes for this frame, which the check
    // below needs.
    JointBody body(m_attack, w.Finish());
    ASSERT_EQ(body.created, 1);
    LoggingChara& boss = body.boss;
    ASSERT_NE(boss.m_pJointShapes, nullptr);
    const KfVectorQXGL joint = Vec(1.2f, 0, 0);
    const float radius = 0.5f;
    KfVectorQXGL out = Vec(-7, -7, -7);
    ASSERT_EQ(AttackColliMgr_CheckVsJoint(&joint, &radius, &out), 1);
    // The joint must end 1 + 0.5 = 1.5 from a sphere's centre. From the first it moves 0.3, from x
    // 1.2 to 1.5; from the second, centred at 1.5, it would move 1.2 back to x 0. The shorter move
    // wins.
    EXPECT_NEAR(out.x, 1.5f, 1e-5f) << "just outside the first sphere: the smaller move";
    // The placed shapes last for one frame: PostOut drops them, so they must be placed and sorted
    // again before the next joint check.
    m_attack->PostOut();
    EXPECT_EQ(boss.m_pJointShapes, nullptr);
    EXPECT_EQ(m_attack->m_VsJointShapes, 0);
    out = Vec(-7, -7, -7);
    // With nothing placed the check returns 0 and leaves the output alone, which the -7 shows.
    EXPECT_EQ(AttackColliMgr_CheckVsJoint(&joint, &radius, &out), 0);
    EXPECT_EQ(out.x, -7.0f);
}

}  // namespace

namespace {

// The values of a set and of every shape it holds, in entry order (coordinates only: padding
// and the w of a segment are never written).
std::vector<float> SetValues(const tagHitSet* set) {
    std::vector<float> out;
    // A missing set gives an empty list, which differs from any real set because that has at least
    // its count, solid flag and centre.
    if (!set) return out;
    auto v = [&out](const KfVectorQXGL& p) { out.insert(out.end(), {p.x, p.y, p.z}); };
    auto sphere = [&](const ZvCollisionSphere& s) {
        v(s.center);
        out.push_back(s.radius);
    };
    out.insert(out.end(), {float(set->count), float(set->solid)});
    v(set->centre);
    for (int i = 0; i < set->count; ++i) {
        const tagHitShape& e = set->entries[i];
        // The kind and node go in before the values, so two shapes with the same numbers but
        // another kind still compare as different.
        out.insert(out.end(), {float(e.kind), float(e.node)});
        switch (e.kind) {
        case kHitShapeSphere: sphere(*e.Sphere()); break;
        case kHitShapeTri:
            for (const KfVectorQXGL& p : e.Tri()->v) v(p);
            v(e.Tri()->centre);
            out.push_back(e.Tri()->radius);
            break;
        case kHitShapeRect:
            for (const KfVectorQXGL& p : e.Rect()->tri0) v(p);
            for (const KfVectorQXGL& p : e.Rect()->tri1) v(p);
            for (const ZvCollisionSphere& c : e.Rect()->cull) sphere(c);
            break;
        case kHitShapeCapsule: {
            const tagCapsule* c = e.Capsule();
            v(c->line.point);
            v(c->line.vector);
            v(c->capsule.start);
            v(c->capsule.end);
            out.insert(out.end(), {c->capsule.radius, c->radius});
            v(c->centre);
            break;
        }
        // An empty entry has a null shape, so only its kind and node are recorded.
        default: break;
        }
    }
    return out;
}

// Bit for bit (a NaN equals itself).
bool SameValues(const std::vector<float>& a, const std::vector<float>& b) {
    // Comparing bytes is stricter than comparing floats: 0 and -0 count as different. The sizes
    // are checked first so that memcmp never reads past the shorter list.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

}  // namespace

// A crowd's shapes placed on the workers are those the plain build gives, byte for byte, in the
// memory the store hands them on one thread.
TEST_F(Combat, ACrowdsShapesPlacedOnTheWorkersAreThePlainBuilds) {
    HitShapeWriter w;
    w.Sphere(1, H(0, 1, 0), 1.0f);
    w.Capsule(2, H(0.5f, 0, 0), H(0, -1, 0), H(0, 1, 0), 0.4f, 1.5f, H(0, 0, 0));
    w.Tri(3, H(0, 0, 1), H(0, 0, 0), H(1, 0, 0), H(0, 1, 0), 1.0f, H(0.3f, 0.3f, 0));
    w.Rect(4, H(0, 2, 0), H(1, 0, 0), H(0, 0, 1), 0.7f, H(0.5f, 0, 0), 0.7f, H(-0.5f, 0, 0));
    w.Sphere(40, kOrigin, 2.0f);  // beyond the shot: the base alone
    const std::vector<uint8_t> file = w.Finish();
    ASSERT_EQ(CCollisionFileManage::CreateFromBlock(file.data(), file.size(), 3), 1);

    constexpr int kBodies = 300;
    std::vector<std::unique_ptr<HandShot>> shots;
    // Sized in full at once, because each body is given the address of an element here and in
    // modelHandles; a vector that grew later could move them.
    std::vector<QbQxMatrixShot*> shotHandles(kBodies);
    std::vector<std::unique_ptr<QbObject3D>> models;
    std::vector<QbObject3D*> modelHandles(kBodies);
    std::vector<std::unique_ptr<LoggingChara>> bodies;
    for (int i = 0; i < kBodies; ++i) {
        shots.emplace_back(new HandShot(5));
        for (int n = 0; n < 5; ++n) {
            KfMatrixQXGL& m = shots.back()->shot->Matrices()[n];
            // The bodies stand on a grid 17 wide: number 20 is in column 3 of row 1, at x 4.5 and
            // z 2. With turns that also differ by body and node, shapes mixed up between bodies
            // would show.
            m = AtPoint(float(i % 17) * 1.5f, float(n), float(i / 17) * 2.0f);
            KfRotateMatrixY(&m, &m, (i * 977 + n * 4099) & 0xFFFF);
            KfRotateMatrixX(&m, &m, (i * 311 + n * 1201) & 0xFFFF);
        }
        shotHandles[i] = shots.back()->shot;
        models.emplace_back(new QbObject3D);
        modelHandles[i] = models.back().get();
        bodies.emplace_back(new LoggingChara("b" + std::to_string(i), Standing(0, 0), 3, &modelHandles[i], &shotHandles[i]));
        bodies.back()->m_base = AtPoint(float(i), 0, float(-i));
        m_attack->m_List.push_back(bodies.back().get());
        // Null entries at 7, 57 and so on, so the placing also has to step over gaps in the list.
        if (i % 50 == 7) m_attack->m_List.push_back(nullptr);
    }
    CHitShapeStore plainStore;
    std::vector<std::vector<float>> plain;
    // The reference is built one body at a time in a store of its own, before the worker setting
    // is touched.
    for (int i = 0; i < kBodies; ++i)
        plain.push_back(SetValues(CCollisionUtl::SetNodeSubFunction(bodies[size_t(i)].get(), models[size_t(i)].get(),
                                                                   shotHandles[size_t(i)], 3, &plainStore)));
    const unsigned workersBefore = ZvParallelWorkers();
    std::vector<const void*> placesOnOne;
    // The pass without workers comes first because it records the addresses that the second pass
    // is compared with.
    for (const unsigned workers : {0u, kZvParallelMaxWorkers}) {
        ZvParallelSetWorkers(workers);
        m_attack->SetPartsCollision();
        std::vector<const void*> places;
        for (int i = 0; i < kBodies; ++i) {
            const tagHitSet* set = bodies[size_t(i)]->m_pHitShapes;
            ASSERT_NE(set, nullptr) << i;
            EXPECT_TRUE(SameValues(SetValues(set), plain[size_t(i)])) << "body " << i << ", " << workers << " workers";
            // The addresses of the set and of each of its shapes are kept as well as the values,
            // so a change in the order in which the store gives out memory is caught even when the
            // numbers agree.
            places.push_back(set);
            for (int k = 0; k < set->count; ++k) places.push_back(set->entries[k].shape);
        }
        // The store hands out the same memory to the same shapes either way.
        if (workers == 0)
            placesOnOne = places;
        else
            EXPECT_EQ(places, placesOnOne);
        // Ends the pass so that the next one starts from an emptied store; otherwise its addresses
        // could not be expected to match.
        m_attack->DestroyPartsCollision();
    }
    // The number of workers is global and would otherwise carry over into later tests.
    ZvParallelSetWorkers(workersBefore);
    // The bodies are locals and go before the manager does in TearDown, so the pointers added by
    // hand are taken out here, along with the null entries.
    m_attack->m_List.clear();
}
