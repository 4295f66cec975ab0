// The data tree's zombies drawn: bodies of the generated banks in their looks, posed by the
// generated motions, read back as humanoid figures in textured colours whose every triangle
// faces outward; the walk moves the limbs, the falls end lying flat on the ground, and each
// look's face, seen close, shows dark eyes and a mouth on its skin.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>
#include <set>

#include "game/camera/cam_mgr.h"
#include "game/enemy/zako_human.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_model.h"
#include "tests/game/enemy/zako_fixture.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"

namespace zakotest {
namespace {

// Holds its pose: no state changes the motion a test starts.
struct Posed : CZakoHuman {
    using CZakoHuman::CZakoHuman;
    void RunState() override {}
};

// Types 0, 1, 2 and 3 wear the looks of banks 193, 194, 195 and 196.
constexpr int kTypes[] = {0, 1, 2, 3};
constexpr float kSpacing = 14.0f;

class ZombieLooks : public ZakoWorld {
protected:
    void SetUp() override {
        ZakoWorld::SetUp();
        if (!ready_ || HasFailure()) return;
        for (int bank : {194, 195, 197}) WriteBank(bank, [bank](BankWriter* w) { DtZombieContent(bank, w); });
        QbCamera* camera = CamMgr_GetCameraPtr(5);
        camera->SetPosition(0.0f, 11.0f, 62.0f);
        camera->SetTarget(0.0f, 9.0f, 0.0f);
        LightTheStage();
    }
    CZakoHuman* At(int type, float x) {
        SEnemyCreateParam p = Spawn(type, 0, {x, 0, 0, 1});
        return Make<Posed>(p);
    }
    uint32_t background_ = 0;
};

struct Figure {
    int top = -1, bottom = -1;
    int headWidth = 0, shoulderWidth = 0;
    int legRuns = 0;  // separate runs of body pixels across the shins
    size_t colours = 0;
};

TEST_F(ZombieLooks, TheLooksStandAsTexturedHumanFiguresAndTheLineupIsSaved) {
    ZAKO_WORLD_OR_SKIP();
    glClearColor(0.1f, 0.12f, 0.2f, 1.0f);
    std::vector<CZakoHuman*> z;
    for (size_t i = 0; i < 4; ++i) z.push_back(At(kTypes[i], (float(i) - 1.5f) * kSpacing));
    // Standing, seen from the front, for the checks; then walking in a three-quarter view for
    // a person to look at.
    for (CZakoHuman* e : z) {
        ASSERT_NE(e, nullptr);
        e->ChangeMotion(kDtMotionWait, 0, 0.0f, 0.0f, kDtZombieBank, 0);
    }
    Frame();
    Frame();
    EXPECT_FALSE(gl_.SavePng("zombie_lineup_front").empty());
    background_ = Pixel(4, 4);
    std::vector<uint32_t> front(size_t(width_) * height_);
    for (unsigned y = 0; y < height_; ++y)
        for (unsigned x = 0; x < width_; ++x) front[y * width_ + x] = Pixel(int(x), int(y));
    QbCamera* camera = CamMgr_GetCameraPtr(5);
    camera->SetPosition(34.0f, 15.0f, 52.0f);
    camera->SetTarget(0.0f, 8.5f, 0.0f);
    for (size_t i = 0; i < z.size(); ++i) z[i]->ChangeMotion(kDtMotionWalk, 0, 0.15f + 0.25f * float(i), 0.0f, kDtZombieBank, 0);
    Frame();
    Frame();
    EXPECT_FALSE(gl_.SavePng("zombie_lineup").empty());
    auto pixel = [&](int x, int y) { return front[size_t(y) * width_ + size_t(x)]; };

    // Each figure by its screen column band.
    for (size_t i = 0; i < z.size(); ++i) {
        SCOPED_TRACE(i);
        const int w = int(width_), h = int(height_);
        const int x0 = int(float(w) * (0.5f + (float(i) - 1.5f) * 0.215f)) - w / 12, x1 = x0 + w / 6;
        Figure f;
        std::set<uint32_t> colours;
        std::vector<int> widths(size_t(h), 0);
        for (int y = 0; y < h; ++y) {
            int n = 0;
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x)
                if (pixel(x, y) != background_) {
                    ++n;
                    const uint32_t p = pixel(x, y);
                    colours.insert((p >> 3) & 0x1F1F1F);
                }
            widths[size_t(y)] = n;
            if (n) {
                if (f.top < 0) f.top = y;
                f.bottom = y;
            }
        }
        ASSERT_GE(f.top, 0) << "a figure stands in its place";
        const int tall = f.bottom - f.top;
        EXPECT_GT(tall, h / 3) << "standing, not a blot";
        // The head (a tenth down) is narrower than the shoulders (a fifth down).
        f.headWidth = widths[size_t(f.top + tall / 12)];
        f.shoulderWidth = *std::max_element(widths.begin() + f.top + tall / 6, widths.begin() + f.top + tall / 3);
        EXPECT_GT(f.shoulderWidth, f.headWidth * 3 / 2) << "shoulders wider than the head";
        // Two legs near the ground: two runs of body pixels across some low row.
        for (int y = f.bottom - tall / 8; y < f.bottom; ++y) {
            int runs = 0;
            bool in = false;
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x) {
                const bool b = pixel(x, y) != background_;
                if (b && !in) ++runs;
                in = b;
            }
            f.legRuns = std::max(f.legRuns, runs);
        }
        EXPECT_EQ(f.legRuns, 2) << "two legs";
        f.colours = colours.size();
        EXPECT_GT(f.colours, 40u) << "textured, not flat";
    }
}

TEST_F(ZombieLooks, TheWalkMovesTheLimbsAndTheFallsEndOnTheGround) {
    ZAKO_WORLD_OR_SKIP();
    CZakoHuman* e = At(0, 0.0f);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->ChangeMotion(kDtMotionWalk, 0, 0.0f, 1.0f, -1, 0), 1);
    struct Sample {
        KfMatrixQXGL foot, hand, knee;
    };
    std::vector<Sample> s;
    for (int f = 0; f < 16; ++f) {
        Step();
        if (f % 5) continue;
        Sample x;
        e->CMotionUnion::GetNodeMatrix(x.foot, 8);
        e->CMotionUnion::GetNodeMatrix(x.hand, 27);
        e->CMotionUnion::GetNodeMatrix(x.knee, 13);
        s.push_back(x);
    }
    // Matrices of the body's own frame: the limbs swing about the hips.
    auto moved = [](const KfMatrixQXGL& a, const KfMatrixQXGL& b) {
        float d = 0;
        for (unsigned k = 0; k < 15; ++k) d += std::fabs(a[k] - b[k]);
        return d;
    };
    for (size_t i = 1; i < s.size(); ++i) {
        EXPECT_GT(moved(s[i].foot, s[i - 1].foot), 0.05f) << i;
        EXPECT_GT(moved(s[i].knee, s[i - 1].knee), 0.05f) << i;
        EXPECT_GT(moved(s[i].hand, s[i - 1].hand), 0.01f) << i;
    }
    // Every fall ends with the hips near the ground and the head, the hands and the feet down
    // there too.
    for (int m = kDtMotionDeathFirst; m <= kDtMotionDeathLast; ++m) {
        SCOPED_TRACE(m);
        ASSERT_EQ(e->ChangeMotion(m, 0, 0.0f, 1.0f, kDtZombieSharedBank, 0), 1);
        e->m_current.loopCount = 1;  // once, as the death states play it
        // Heights above the base: the pose's own matrices (the root keeps its height there).
        KfMatrixQXGL hips, head;
        Step();
        e->CMotionUnion::GetNodeMatrix(hips, 1);
        e->CMotionUnion::GetNodeMatrix(head, 31);
        EXPECT_GT(hips[13], 8.0f);
        EXPECT_GT(head[13], 15.0f);
        for (int f = 0; f < int(kDtLengthDeath) + 2; ++f) Step();
        e->CMotionUnion::GetNodeMatrix(hips, 1);
        e->CMotionUnion::GetNodeMatrix(head, 31);
        EXPECT_LT(hips[13], 2.0f) << "the hips on the ground";
        EXPECT_LT(head[13], 3.5f) << "lying, not kneeling";
        // Flat out on the floor: no limb raised (an arm pointing up), none through the floor.
        for (int node : {8, 15, 25, 27, 36, 38, 6, 13}) {
            KfMatrixQXGL joint;
            e->CMotionUnion::GetNodeMatrix(joint, node);
            EXPECT_LT(joint[13], 3.0f) << "node " << node << " lies on the floor";
            EXPECT_GT(joint[13], 0.0f) << "node " << node << " above the floor";
        }
    }
}

// Culling drops the faces that turn away: each triangle of every body, seen from outside, must
// turn counter-clockwise, or the far side of the body shows through where the near side should.
TEST_F(ZombieLooks, EveryTriangleOfTheBodiesFacesOutward) {
    ZAKO_WORLD_OR_SKIP();
    static const int kBones[kDtZombieSkeletonNodes] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                                       13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
                                                       26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38};
    // The part models' grades (whole, bloodied, torn to stumps), and a whole model without parts.
    for (int grade = 0; grade < 4; ++grade) {
        SCOPED_TRACE(grade);
        DtZombieBodySpec spec;
        spec.bones = kBones;
        spec.boneCount = kDtZombieSkeletonNodes;
        spec.meshes = grade < 3 ? 12 : 0;
        spec.grade = grade < 3 ? grade : 0;
        spec.look = 0;
        const std::vector<uint8_t> file = DtZombieLookBody(spec);
        // Containers live on the object manager's lists until it deletes them at a frame's end.
        struct Destroying {
            QbModel* m;
            ~Destroying() { m->Destroy(); }
        } model{new QbModel(file.data(), uint32_t(file.size()), 0)};
        const QXS_OBJECT* o = model.m->GetQxObject();
        ASSERT_NE(o, nullptr);
        int triangles = 0, inward = 0;
        for (int s = 0; s < o->subObjectCount; ++s)
            for (int m = 0; m < o->subObjects[s].meshSetCount; ++m) {
                const QXS_MESHSET& set = o->subObjects[s].meshSets[m];
                const auto* list = static_cast<const QXS_GLVERTEXLIST*>(o->vertexLists[set.vertexList].desc.get());
                const QXS_PRIMITIVELIST& prims = o->primitiveLists[set.primitiveList];
                ASSERT_EQ(prims.type & kQxPrimitiveStripsCw, 0u);
                const auto* strips = static_cast<const QXS_GLPRIMITIVELIST*>(prims.desc.get());
                ASSERT_EQ(strips->mode, unsigned(GL_TRIANGLE_STRIP));
                const float *pos = nullptr, *nrm = nullptr;
                int posStride = 0, nrmStride = 0;
                for (int k = 0; k < list->elementCount; ++k) {
                    const QXS_VERTEXELEMENT& el = list->elements[k];
                    const int stride = el.stride ? el.stride : int(3 * sizeof(float));
                    if (el.type == kQxVertexPosition) pos = reinterpret_cast<const float*>(el.data.get()), posStride = stride;
                    if (el.type == kQxVertexNormal) nrm = reinterpret_cast<const float*>(el.data.get()), nrmStride = stride;
                }
                ASSERT_TRUE(pos && nrm);
                auto at = [](const float* base, int stride, int i) {
                    return reinterpret_cast<const float*>(reinterpret_cast<const uint8_t*>(base) + size_t(stride) * size_t(i));
                };
                for (int k = 0; k < strips->primitiveCount; ++k) {
                    const uint16_t* idx = strips->indices[k].get();
                    for (int t = 0; t + 2 < strips->counts[k]; ++t) {
                        // Odd triangles of a strip turn the other way round.
                        const int a = idx[t], b = idx[t % 2 ? t + 2 : t + 1], c = idx[t % 2 ? t + 1 : t + 2];
                        const float *pa = at(pos, posStride, a), *pb = at(pos, posStride, b), *pc = at(pos, posStride, c);
                        const float u[3] = {pb[0] - pa[0], pb[1] - pa[1], pb[2] - pa[2]};
                        const float v[3] = {pc[0] - pa[0], pc[1] - pa[1], pc[2] - pa[2]};
                        const float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
                        const float area = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
                        if (area < 1e-3f) continue;  // a cap's sliver
                        // The mean cosine to the vertices' normals; edge-on slivers of a cap
                        // show nothing either way.
                        float out = 0.0f;
                        for (int i : {a, b, c})
                            for (int j = 0; j < 3; ++j) out += n[j] * at(nrm, nrmStride, i)[j] / (3.0f * area);
                        ++triangles;
                        inward += out < -0.25f;
                    }
                }
            }
        EXPECT_GT(triangles, 100);
        EXPECT_EQ(inward, 0) << "of " << triangles << " triangles";
    }
}

float Luma(uint32_t rgb) {
    return 0.299f * float((rgb >> 16) & 0xFF) + 0.587f * float((rgb >> 8) & 0xFF) + 0.114f * float(rgb & 0xFF);
}

TEST_F(ZombieLooks, EachLookHasAFaceOfDarkEyesAndMouthOnItsSkin) {
    ZAKO_WORLD_OR_SKIP();
    glClearColor(0.1f, 0.12f, 0.2f, 1.0f);
    const int w = int(width_), h = int(height_);
    for (int type : kTypes) {
        SCOPED_TRACE(type);
        CZakoHuman* e = At(type, 0.0f);
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(e->ChangeMotion(kDtMotionWait, 0, 0.0f, 0.0f, kDtZombieBank, 0), 1);
        Step();
        // Seen face on from five units, as a player sees the nearest zombie: the camera on the
        // line the head faces, at the face's middle (between the eyes and the mouth).
        KfMatrixQXGL head;
        e->CMotionUnion::GetNodeMatrix(head, e->DisplayNode(31));
        auto at = [&](float x, float y, float z, float d) {
            return KfVectorQXGL{head[0] * x + head[4] * y + head[8] * (z + d) + head[12],
                                head[1] * x + head[5] * y + head[9] * (z + d) + head[13],
                                head[2] * x + head[6] * y + head[10] * (z + d) + head[14], 1.0f};
        };
        const KfVectorQXGL face = at(0.0f, 0.8f, 1.0f, 0.0f), eye = at(0.0f, 0.8f, 1.0f, 5.0f);
        QbCamera* camera = CamMgr_GetCameraPtr(5);
        camera->SetPosition(eye.x, eye.y, eye.z);
        camera->SetTarget(face.x, face.y, face.z);
        Frame();
        Frame();
        char name[32];
        std::snprintf(name, sizeof name, "zombie_face_%d", type);
        EXPECT_FALSE(gl_.SavePng(name).empty());
        // The head's width across the middle row gives the scale: the face is the middle of it,
        // as wide as half the head and as tall.
        const uint32_t clear = Pixel(2, 2);
        int left = w / 2, right = w / 2;
        while (left > 0 && Pixel(left - 1, h / 2) != clear) --left;
        while (right < w - 1 && Pixel(right + 1, h / 2) != clear) ++right;
        const int across = right - left;
        ASSERT_GT(across, w / 6) << "the head fills the view";
        ASSERT_LT(across, w * 9 / 10) << "the whole head in view";
        const int half = across * 3 / 10;
        const int x0 = w / 2 - half, x1 = w / 2 + half, y0 = h / 2 - half, y1 = h / 2 + half;
        std::vector<float> lumas;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                EXPECT_NE(Pixel(x, y), clear) << "the face, not the background, at " << x << ", " << y;
                lumas.push_back(Luma(Pixel(x, y)));
            }
        std::vector<float> sorted = lumas;
        std::sort(sorted.begin(), sorted.end());
        const float skin = sorted[sorted.size() * 3 / 4];
        // The clear colour's luma is near 31 and the hair is darker still.
        ASSERT_GT(skin, 36.0f) << "lit skin fills the face";
        // Dark features: in the upper half (the eyes) and the lower half (the mouth), each a few
        // percent of its half and no more than half of it.
        const int rows = y1 - y0, cols = x1 - x0;
        for (int part = 0; part < 2; ++part) {
            int dark = 0, all = 0;
            for (int y = part * rows / 2; y < (part + 1) * rows / 2; ++y)
                for (int x = 0; x < cols; ++x, ++all) dark += lumas[size_t(y * cols + x)] < skin * 0.35f;
            EXPECT_GT(dark, all / 40) << (part ? "mouth" : "eyes");
            EXPECT_LT(dark, all / 2) << (part ? "mouth" : "eyes");
        }
        delete e;
        if (HasFailure()) break;
    }
}

}  // namespace
}  // namespace zakotest
