// The layer check script: the project's own tree passes; a small tree passes until one include
// of each kind the order forbids is planted, and then fails naming the file and line.
#include <gtest/gtest.h>

#include <string>

#include "platform/pf_command.h"
#include "tests/support/scratch_dir.h"

namespace {

// The script is taken from the project's source tree even when the tree it checks is a scratch
// one.
const std::string kScript = std::string(ZV_SOURCE_DIR) + "/tools/check-layers.sh";

// Exit status and output of the script over `root`.
int CheckLayers(const std::string& root, std::string* out) {
    // The tree to check is the script's only argument, and the null ends the list.
    const char* argv[] = {"bash", kScript.c_str(), root.c_str(), nullptr};
    char buf[8192];
    const int status = PfCommandRun(argv, buf, sizeof buf);
    *out = buf;
    return status;
}

// ASSERT_TRUE needs a void function and returns only from this one: after a failed write the test
// is marked failed, but the caller goes on.
void WriteText(const ScratchDir& d, const std::string& rel, const std::string& text) {
    ASSERT_TRUE(d.Write(rel, text.data(), text.size())) << rel;
}

// A tree that keeps the order: each layer includes those below it, a neighbour, and a test
// includes the writers and test support.
void WriteCleanTree(const ScratchDir& d) {
    // Includes that name a folder are judged by their path, so their targets need not exist:
    // framework/zv_heap.h is included below but never written.
    WriteText(d, "arena/zv_arena.h", "#pragma once\n");
    WriteText(d, "platform/pf_time.h", "#include <cstdint>\n");
    WriteText(d, "qxlib/Node/qxnode.h", "#include \"arena/zv_arena.h\"\n#include \"qxnode_internal.h\"\n");
    // Has to exist, because qxnode.h includes it by bare name. A bare name with no such file is
    // reported as "include of no known place", as the aqsf case shows.
    WriteText(d, "qxlib/Node/qxnode_internal.h", "#pragma once\n");
    WriteText(d, "framework/zv_heap.cpp", "#include \"qxlib/Node/qxnode.h\"\n#include \"platform/pf_time.h\"\n");
    WriteText(d, "game/program/my_app.cpp", "#include \"framework/zv_heap.h\"\n#include \"game/stage/x.h\"\n");
    WriteText(d, "game/core/sound_mgr.cpp", "#include \"game/core/upper_links.h\"\n");
    WriteText(d, "game/stage/bg_mgr.cpp", "#include \"game/director/evt_mgr.h\"\n#include \"game/stage/internal/d.h\"\n");
    WriteText(d, "game/stage/internal/d.h", "#include \"game/core/frame_rate.h\"\n");
    WriteText(d, "tools/qxwriter/w.cpp", "#include \"qxlib/Node/qxnode.h\"\n");
    WriteText(d, "tests/qxlib/t.cpp", "#include \"tools/qxwriter/w.h\"\n#include \"tests/support/s.h\"\n");
    WriteText(d, "bench/b.cpp", "#include \"tools/qxwriter/w.h\"\n#include \"bench/support/g.h\"\n");
    WriteText(d, "build/x/generated.cpp", "#include \"tests/anything.h\"\n");  // build trees are not read
}

TEST(CheckLayers, TheProjectTreeKeepsTheOrder) {
    std::string out;
    EXPECT_EQ(CheckLayers(ZV_SOURCE_DIR, &out), 0) << out;
}

// Plants one offending file per case in a fresh clean tree, so the count in the closing message
// must be exactly 1.
TEST(CheckLayers, EachForbiddenIncludeFailsWithItsPlace) {
    struct Case {
        const char* file;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"qxlib/Node/up.h", "// up\n#include \"renderer/qb_system.h\"\n",
         "qxlib/Node/up.h:2: include up the layer order: \"renderer/qb_system.h\""},
        {"arena/up.cpp", "  #  include \"platform/pf_time.h\"\n",
         "arena/up.cpp:1: include up the layer order: \"platform/pf_time.h\""},
        {"board/across.cpp", "#include \"qxlib/Node/qxnode.h\"\n",
         "board/across.cpp:1: include across to a sibling layer: \"qxlib/Node/qxnode.h\""},
        {"tools/sample/s.cpp", "#include \"tests/support/qx/qx_expect.h\"\n",
         "tools/sample/s.cpp:1: include into tests/ from outside it: \"tests/support/qx/qx_expect.h\""},
        {"framework/f.cpp", "#include \"tests/support/scratch_dir.h\"\n",
         "framework/f.cpp:1: include into tests/ from outside it: \"tests/support/scratch_dir.h\""},
        {"tools/pfs/p.cpp", "#include \"bench/support/g.h\"\n",
         "tools/pfs/p.cpp:1: include into bench/ from outside it: \"bench/support/g.h\""},
        {"sound/aqsf/a.cpp", "#include \"aqsf_missing.h\"\n",
         "sound/aqsf/a.cpp:1: include of no known place: \"aqsf_missing.h\""},
        {"extra/e.cpp", "int x;\n", "extra/e.cpp:0: folder outside the layer order: \"extra\""},
        {"game/core/frame_rate.cpp", "#include \"game/core/pause_mgr.h\"\n#include \"game/director/mode_ctrl.h\"\n",
         "game/core/frame_rate.cpp:2: include out of the game services: \"game/director/mode_ctrl.h\""},
        {"game/stage/article.cpp", "#include \"game/program/app_main.h\"\n",
         "game/stage/article.cpp:1: include of the game program from outside it: \"game/program/app_main.h\""},
        {"game/director/evt.cpp", "#include \"game/stage/internal/d.h\"\n",
         "game/director/evt.cpp:1: include into another game folder's internals: \"game/stage/internal/d.h\""},
        {"game/frame/old.cpp", "int x;\n", "game/frame/old.cpp:0: folder outside the game floors: \"frame\""},
    };
    for (const Case& c : cases) {
        ScratchDir d;
        WriteCleanTree(d);
        std::string out;
        // The tree has to pass before the file is planted; otherwise the failure below would not
        // prove that the planted file caused it.
        ASSERT_EQ(CheckLayers(d.path(), &out), 0) << out;
        WriteText(d, c.file, c.text);
        EXPECT_EQ(CheckLayers(d.path(), &out), 1) << c.file;
        EXPECT_NE(out.find(c.expected), std::string::npos) << out;
        // Folder cases count as one here too, although their text is only "int x;" and includes
        // nothing.
        EXPECT_NE(out.find("check-layers: 1 include(s) break the layer order"), std::string::npos) << out;
    }
}

}  // namespace
