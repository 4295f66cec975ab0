// Screens: defaults on the display, the field of view as a distance, rectangles, and the
// point and sphere tests.
#include <gtest/gtest.h>

#include "framework/kf_vorn/kf_matrix.h"
#include "renderer/qb_screen.h"
#include "tests/renderer/render_fixture.h"

namespace {

TEST(QbScreen, DefaultsOnA640By480Display) {
    RenderSystem rs;
    auto* s = new QbScreen();
    ASSERT_TRUE(s->m_status & kZvStatusDone);
    EXPECT_EQ(s->m_type, kQbTagScreen);
    float cx, cy;
    s->GetCenter(&cx, &cy);
    EXPECT_EQ(cx, 320.0f);
    EXPECT_EQ(cy, 240.0f);
    // The distance is half the display width over the tangent of half the view angle, so a wider
    // angle gives a shorter distance.
    EXPECT_NEAR(s->GetDistance(), 554.30f, 0.01f);
    EXPECT_EQ(s->GetPerspective(), kQbScreenDefaultPerspective);
    EXPECT_EQ(s->GetClippingNear(), 1.0f);
    EXPECT_EQ(s->GetClippingFar(), 60000.0f);

    // An angle of 0 stores distance 0 instead of dividing by a zero tangent. The state sticks:
    // SetDistance(100) followed by AddPerspective still ends at 0, and the next non-zero
    // SetPerspective brings the distance back.
    s->SetPerspective(0);
    EXPECT_EQ(s->GetDistance(), 0.0f);
    EXPECT_EQ(s->GetPerspective(), 0);
    s->SetDistance(100.0f);
    s->AddPerspective(100);
    EXPECT_EQ(s->GetDistance(), 0.0f);
    s->SetPerspective(0x4000);  // 90 degrees: distance half the width
    EXPECT_NEAR(s->GetDistance(), 320.0f, 0.01f);
    s->Destroy();
}

TEST(QbScreen, AddRectMovesTheDrawRectangleOnly) {
    RenderSystem rs;
    auto* s = new QbScreen();
    s->SetRect(10, 20, 110, 220);
    EXPECT_EQ(s->GetWidth(), 100.0f);
    EXPECT_EQ(s->GetHeight(), 200.0f);
    // Each argument is added to its own edge: left 10 + 5, right 110 + 15, bottom 220 + 25. The
    // width becomes 125 - 15 = 110, while the m_disp edges keep what SetRect gave them.
    s->AddRect(5, 5, 15, 25);
    float l, t, r, b;
    s->GetRect(&l, &t, &r, &b);
    EXPECT_EQ(l, 15.0f);
    EXPECT_EQ(b, 245.0f);
    EXPECT_EQ(s->GetWidth(), 110.0f);
    EXPECT_EQ(s->m_dispLeft, 10.0f);
    EXPECT_EQ(s->m_dispBottom, 220.0f);
    s->Destroy();
}

TEST(QbScreen, ProjectionAndSphereTests) {
    RenderSystem rs;
    auto* s = new QbScreen();
    KfMatrixQXGL view;
    KfUnitMatrix(&view);
    struct Case {
        KfVectorQXGL p;
        int inside;
        float x, y;
    };
    const float d = s->GetDistance();
    // With a unit view matrix, a point at depth 10 lands d * x / 10 pixels from the centre. The
    // last case is outside the screen, yet its coordinates are still written.
    const Case kCases[] = {
        {{0, 0, -10, 1}, 1, 320.0f, 240.0f},
        {{1, 0, -10, 1}, 1, 320.0f + d / 10, 240.0f},  // x grows to the right
        {{0, 1, -10, 1}, 1, 320.0f, 240.0f - d / 10},  // y grows downwards
        {{100, 0, -10, 1}, 0, 320.0f + d * 10, 240.0f},
    };
    for (const Case& c : kCases) {
        float x = -1, y = -1;
        EXPECT_EQ(s->CalculateProjection(&view, &c.p, &x, &y), c.inside) << c.p.x << " " << c.p.y;
        EXPECT_FLOAT_EQ(x, c.x);
        EXPECT_FLOAT_EQ(y, c.y);
    }
    // In front of the near plane: nothing written.
    const KfVectorQXGL close = {0, 0, -0.5f, 1};
    KfVectorQXGL out = {7, 7, 7, 7};
    EXPECT_EQ(s->CalculateProjection(&view, &close, &out), 0);
    EXPECT_EQ(out.x, 7.0f);
    EXPECT_EQ(out.z, 7.0f);

    // At depth 10 the half width seen is 320 * 10 / 554.3, about 5.8 units, so a sphere spanning x
    // = 29 to 31 is well outside.
    const KfVectorQXGL ahead = {0, 0, -10, 1}, aside = {30, 0, -10, 1}, behind = {0, 0, 5, 1};
    EXPECT_EQ(s->CheckInnerSphere(&view, &ahead, 1.0f), 1);
    EXPECT_EQ(s->CheckInnerSphere(&view, &aside, 1.0f), 0);
    EXPECT_EQ(s->CheckInnerSphere(&view, &behind, 1.0f), 0);
    s->Destroy();
}

}  // namespace
