// Dying zombies as they are drawn: shot dead, every death motion of the standard types plays to
// its end and through the corpse fade, and in every drawn frame the palette the body was drawn
// with keeps each limb at its rest length and its joints where the pose has them (a body drawn
// only in the translucent phase while it fades is posed there too).
#include <cmath>
#include <vector>

#include "framework/kf_vorn/kf_matrix.h"
#include "game/camera/cam_mgr.h"
#include "game/combat/hit_msg.h"
#include "qxlib/qxobject.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_matrixshot.h"
#include "renderer/qb_model.h"
#include "renderer/qb_object3d.h"
#include "tests/game/enemy/zako_fixture.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"

namespace zakotest {
namespace {

// The death motion a shot plays by the hit region's draw, on each of the four looks in turn.
struct DeathCase {
    int type, motion;
};
const DeathCase kDeaths[] = {
    {0, 125}, {1, 126}, {2, 127}, {3, 128}, {0, 129}, {1, 130}, {2, 131}, {3, 132}, {0, 133},
    {1, 134}, {2, 135}, {3, 136}, {0, 137}, {1, 138}, {2, 139}, {3, 140}, {0, 141},
};
static_assert(sizeof kDeaths / sizeof kDeaths[0] == kDtMotionDeathLast - kDtMotionDeathFirst + 1, "every death");

struct Limb {
    int from, to;
    const char* name;
};
const Limb kLimbs[] = {
    {22, 25, "upper arm A"}, {25, 26, "forearm A"}, {33, 36, "upper arm B"}, {36, 37, "forearm B"},
    {5, 6, "thigh A"},       {6, 7, "shin A"},      {12, 13, "thigh B"},     {13, 14, "shin B"},
    {19, 28, "trunk"},       {30, 31, "neck"},
};
constexpr float kTolerance = 0.03f;  // of the limb's rest length

struct P3 {
    float x, y, z;
};
P3 Apply(const KfMatrixQXGL& m, P3 p) {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}
float Distance(P3 a, P3 b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z)); }

class DyingZombies : public ZakoWorld {
protected:
    void SetUp() override {
        ZakoWorld::SetUp();
        if (!ready_ || HasFailure()) return;
        for (int bank : {194, 195, 197}) WriteBank(bank, [bank](BankWriter* w) { DtZombieContent(bank, w); });
        Floor(0x10000, 0.0f);
        QbCamera* camera = CamMgr_GetCameraPtr(5);
        camera->SetPosition(0.0f, 30.0f, 110.0f);
        camera->SetTarget(0.0f, 2.0f, 0.0f);
    }
};

// The drawn joint of node `n`: the palette entry takes the rest position to where it is drawn.
P3 Drawn(QbQxMatrixShot* shot, const QXS_OBJECT* o, int n) {
    const float* bind = o->nodes[n].invBind.m;
    return Apply(shot->Palette()[n], {-bind[12], -bind[13], -bind[14]});
}

TEST_F(DyingZombies, EveryDeathMotionKeepsTheDrawnLimbsWholeThroughTheFade) {
    ZAKO_WORLD_OR_SKIP();
    constexpr int kCount = sizeof kDeaths / sizeof kDeaths[0];
    std::vector<CZakoHuman*> z;
    for (int i = 0; i < kCount; ++i) {
        // Two rows facing the camera, the back row between the front row's zombies.
        const float x = (float(i / 2) - 4.0f) * 12.0f + (i % 2) * 6.0f, zpos = (i % 2) ? -14.0f : 0.0f;
        z.push_back(Make(Spawn(kDeaths[i].type, 0, {x, 0, zpos, 1})));
        ASSERT_NE(z.back(), nullptr);
        z.back()->SetMode(ENEMYMODE_WAIT);
    }
    Frame();
    for (CZakoHuman* e : z) {
        HitMsgParam head = Hit(31, 0.0f, 0.0f, -1.0f);
        for (int shots = 0; shots < 8 && e->hp > 0.0f; ++shots) e->ColliHitMsg(&head);
    }
    Step();  // the death state starts its own motion; each case then plays its own
    for (int i = 0; i < kCount; ++i) {
        ASSERT_EQ(z[i]->state, ZXALL_DEAD) << kDeaths[i].motion;
        ASSERT_EQ(z[i]->ChangeMotion(kDeaths[i].motion, 0, 0.0f, 1.0f, kDtZombieSharedBank, 0), 1);
        z[i]->m_current.loopCount = 1;
    }
    std::vector<int> checked(kCount, 0), faded(kCount, 0);
    for (int f = 0; f < int(kDtLengthDeath) + 50; ++f) {
        // Frames drawn among frames only stepped: the palette must be this frame's.
        if (f % 3) {
            Step();
            continue;
        }
        Frame();
        for (int i = 0; i < kCount; ++i) {
            CZakoHuman* e = z[i];
            if (e->drawAlpha <= -0.95f) continue;  // gone
            bool damaged = false;
            for (int p = 0; p < e->partCount; ++p) damaged = damaged || e->partGrade[p] > 0;
            QbObject3D* drawn = damaged ? e->m_partModel[0] : e->m_wholeModel[0];
            ASSERT_NE(drawn, nullptr);
            QbQxMatrixShot* shot = drawn->m_nodeShot;
            const QXS_OBJECT* o = drawn->m_model->GetQxObject();
            ASSERT_TRUE(shot && o);
            // Node 0, the base, stands unturned at the body's origin: its palette entry is the
            // draw's camera space, which takes the pose's joints to where they should be drawn.
            const KfMatrixQXGL& base = shot->Matrices()[0];
            ASSERT_NEAR(base[0] + base[5] + base[10], 3.0f, 1e-4f);
            ASSERT_NEAR(std::fabs(base[12]) + std::fabs(base[13]) + std::fabs(base[14]), 0.0f, 1e-4f);
            const KfMatrixQXGL& camera = shot->Palette()[0];
            for (const Limb& l : kLimbs) {
                // Skeleton nodes by their places in this body's display model.
                const int na = e->DisplayNode(l.from), nb = e->DisplayNode(l.to);
                ASSERT_TRUE(na >= 0 && nb >= 0) << l.name;
                const float* a = o->nodes[na].invBind.m;
                const float* b = o->nodes[nb].invBind.m;
                const float rest = Distance({a[12], a[13], a[14]}, {b[12], b[13], b[14]});
                const P3 from = Drawn(shot, o, na), to = Drawn(shot, o, nb);
                const KfMatrixQXGL& pose = shot->Matrices()[nb];
                const P3 want = Apply(camera, {pose[12], pose[13], pose[14]});
                EXPECT_NEAR(Distance(from, to), rest, rest * kTolerance)
                    << "motion " << kDeaths[i].motion << " type " << kDeaths[i].type << " frame " << f << " " << l.name;
                EXPECT_LE(Distance(to, want), rest * kTolerance)
                    << "motion " << kDeaths[i].motion << " type " << kDeaths[i].type << " frame " << f << " " << l.name
                    << ": drawn away from the pose";
            }
            ++checked[i];
            if (e->drawAlpha < 0.0f) ++faded[i];
        }
        if (HasFailure()) break;
    }
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(z[i]->mode, ENEMYMODE_END) << kDeaths[i].motion;
        EXPECT_GT(checked[i], 15) << kDeaths[i].motion;
        EXPECT_GT(faded[i], 3) << kDeaths[i].motion << ": seen fading";
    }
}

}  // namespace
}  // namespace zakotest
