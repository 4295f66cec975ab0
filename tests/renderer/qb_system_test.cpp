// The render system's window handles and the link through which the framework's keyboard
// reaches the display.
#include <gtest/gtest.h>

#include "framework/vorn/zv_renderer_link.h"
#include "renderer/qb_system.h"

namespace {

TEST(QbSystem, KeepsTheHandlesAndLinksTheDisplay) {
    ZvRendererLinkSetDisplayFunc(nullptr);
    EXPECT_EQ(ZvRendererLinkGetDisplay(), nullptr);
    alignas(8) char displayStandIn[8], contextStandIn[8];  // only their addresses are kept
    auto* display = reinterpret_cast<_XDisplay*>(displayStandIn);
    auto* context = reinterpret_cast<__GLXcontextRec*>(contextStandIn);
    QbSystemConfigure cfg = {};
    cfg.displayWidth = 640;
    EXPECT_EQ(QbSystemInit(display, 0x4200001, context, &cfg, nullptr), 1);
    EXPECT_EQ(QbSystemGetDisplayHandle(), display);
    EXPECT_EQ(QbSystemGetWindowHandle(), 0x4200001u);
    EXPECT_EQ(QbSystemGetWindowContext(), context);
    EXPECT_EQ(ZvRendererLinkGetDisplay(), display);
    ZvRendererLinkSetDisplayFunc(nullptr);
}

}  // namespace
