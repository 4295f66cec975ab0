// The display-buffer definitions: the built-in text gives the game- and render-sized buffers;
// sizes in the three forms, the default, keywords by the first that matches, the "~" end.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/core/display_buffer.h"

namespace {

void Collect(const DisplayBufferDef& def, void* user) { static_cast<std::vector<DisplayBufferDef>*>(user)->push_back(def); }

std::vector<DisplayBufferDef> Parse(const char* text, DisplayBufferSizes sizes = {1280, 768, 800, 480}) {
    std::vector<DisplayBufferDef> out;
    const int n = ParseDisplayBufferText(text, strlen(text), sizes, Collect, &out);
    EXPECT_EQ(n, int(out.size()));
    return out;
}

TEST(DisplayBuffers, TheBuiltInTextMakesTheDisplayAndGameBuffers) {
    const auto defs = Parse(kDisplayBufferText);
    ASSERT_EQ(defs.size(), 2u);
    EXPECT_EQ(defs[0].kind, 1);
    EXPECT_EQ(defs[0].number, 0);
    EXPECT_EQ(defs[0].width, 1280u);
    EXPECT_EQ(defs[0].height, 768u);
    EXPECT_EQ(defs[1].number, 1);
    EXPECT_EQ(defs[1].width, 800u);
    EXPECT_EQ(defs[1].height, 480u);
}

TEST(DisplayBuffers, SizesKindsAndTheEnd) {
    const auto defs = Parse(
        "#render_texture = \"7\"\nsize_w = \"&0.5\"\nsize_h = \"300\"\ncolor_format = \"x\"\n#end\n"
        "#shader = \"3\"\nvertex = \"v\"\n#end\n"
        "#framebuffer = \"9\"\nsize_w = \"%0.25\" and \"5\"\n#end\n"
        "~\n#texture = \"1\"\n#end\n");
    ASSERT_EQ(defs.size(), 3u);
    EXPECT_EQ(defs[0].kind, 2);
    EXPECT_EQ(defs[0].number, 7);
    EXPECT_EQ(defs[0].width, 640u);
    EXPECT_EQ(defs[0].height, 300u);
    // A buffer keeps the sizes set before it until they are set again.
    EXPECT_EQ(defs[1].kind, 4);
    EXPECT_EQ(defs[1].width, 640u);
    EXPECT_EQ(defs[2].kind, 3);
    EXPECT_EQ(defs[2].width, 200u);  // the first pair of quotes
    // Before any size: 256.
    const auto plain = Parse("#texture = \"2\"\nsize_w = \"\"\n#end");
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].width, 256u);
    EXPECT_EQ(plain[0].height, 256u);
}

}  // namespace
