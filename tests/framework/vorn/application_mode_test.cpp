// The video-mode choice over mode lists built in the test.
#include <gtest/gtest.h>

#include <vector>

#include "framework/vorn/zv_application_mode.h"

namespace {

// A mode of the given size whose totals make `hz` exactly (800 x 500 pixels per frame).
XF86VidModeModeInfo Mode(int w, int h, unsigned hz) {
    XF86VidModeModeInfo m = {};
    m.hdisplay = static_cast<unsigned short>(w);
    m.vdisplay = static_cast<unsigned short>(h);
    m.htotal = 800;
    m.vtotal = 500;
    // 800 x 500 is 400000 pixels a frame, or 400 kHz for each hertz; 60 Hz gives 24000.
    m.dotclock = hz * 400;  // kHz
    return m;
}

int Choose(std::vector<XF86VidModeModeInfo> list, int w, int h, int hz) {
    std::vector<const XF86VidModeModeInfo*> p;
    // Taken by reference: the pointers must lead into list, which lives until the choice has
    // returned, and not to a loop copy.
    for (auto& m : list) p.push_back(&m);
    return _zvChooseVideoMode(p.data(), int(p.size()), w, h, hz);
}

TEST(VideoMode, RefreshIsTruncatedToWholeHertz) {
    XF86VidModeModeInfo m = Mode(640, 480, 60);
    EXPECT_EQ(_zvVideoModeRefresh(&m), 60u);
    // 24399000 / 400000 is 60.9975, which must not round up to 61.
    m.dotclock = 24399;  // 60.9975 Hz
    EXPECT_EQ(_zvVideoModeRefresh(&m), 60u);
    m.htotal = 0;
    EXPECT_EQ(_zvVideoModeRefresh(&m), 0u);  // no totals: no division
}

TEST(VideoMode, FirstModeOfTheSizeWithinThreeHertz) {
    // The difference must stay below 3: 58 and 62 pass for 60, while 57 and 63 fail. Order beats
    // closeness, so in the three-mode list 61 Hz at index 1 wins over the exact 60 Hz at index 2.
    // No match, or an empty list, gives -1.
    struct Case {
        std::vector<XF86VidModeModeInfo> list;
        int w, h, hz, chosen;
    } cases[] = {
        {{Mode(640, 480, 75), Mode(640, 480, 60)}, 640, 480, 60, 1},
        {{Mode(640, 480, 62)}, 640, 480, 60, 0},
        {{Mode(640, 480, 63)}, 640, 480, 60, -1},
        {{Mode(640, 480, 58)}, 640, 480, 60, 0},
        {{Mode(640, 480, 57)}, 640, 480, 60, -1},
        {{Mode(640, 400, 60), Mode(800, 480, 60)}, 640, 480, 60, -1},
        {{Mode(800, 600, 60), Mode(640, 480, 61), Mode(640, 480, 60)}, 640, 480, 60, 1},
        {{}, 640, 480, 60, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(Choose(c.list, c.w, c.h, c.hz), c.chosen) << c.list.size() << " " << c.hz;
}

}  // namespace
