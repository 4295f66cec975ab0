// The in-process game fixture.
#include "tests/game/program/kov4_fixture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <limits.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "game/program/app_main.h"
#include "game/program/my_app.h"
#include "platform/pf_port.h"
#include "tests/support/png_writer.h"
#include "tests/support/test_env.h"

void Kov4InProcess::SetUp() {
    ASSERT_TRUE(dir_.MakeDirs("state"));
    ASSERT_TRUE(dir_.MakeDirs("tarvboot"));
    ASSERT_TRUE(dir_.MakeDirs("markers"));
    setenv("ZV_BOARD_STATE_DIR", dir_.At("state").c_str(), 1);
    setenv("ZV_MARKER_DIR", dir_.At("markers").c_str(), 1);
    setenv("ZV_TARVBOOT_DIR", dir_.At("tarvboot").c_str(), 1);
    setenv("ZV_SOUND_SINK", "null", 1);
    // If this fails, oldCwd_ stays empty and TearDown leaves the working directory as it is.
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd)) oldCwd_ = cwd;
    // "../fs" is the build's data tree beside the program's directory.
    ASSERT_EQ(chdir(KOV4_DIR), 0);
}

void Kov4InProcess::TearDown() {
    // A test may end after Start without calling Finish, as a failed ASSERT does; finished_ keeps
    // one that did call it from finalizing twice.
    if (started_ && !finished_) Finish();
    // The simulated board's DIP switches outlive the run in this process.
    PfSimPortSetSwitches(0);
    // The scratch directories go with the fixture; the programs that later tests start would
    // inherit settings naming them, and refuse a marker directory that is no longer there.
    for (const char* name : {"ZV_BOARD_STATE_DIR", "ZV_MARKER_DIR", "ZV_TARVBOOT_DIR"}) unsetenv(name);
    // dir_ is destroyed only after this returns, and UseTreeWithout may have put the process
    // inside it, so the way back is taken here.
    if (!oldCwd_.empty() && chdir(oldCwd_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << oldCwd_;
}

bool Kov4InProcess::UseTreeWithout(const char* left) {
    const std::string work = Kov4TreeWithout(dir_, left);
    return !work.empty() && chdir(work.c_str()) == 0;
}

std::string Kov4TreeWithout(const ScratchDir& dir, const char* left) {
    // The two stand side by side so that "../fs" seen from tree/work is the scratch tree.
    if (!dir.MakeDirs("tree/fs") || !dir.MakeDirs("tree/work")) return "";
    // "folder/file": the folder's other files linked one by one.
    const char* slash = strchr(left, '/');
    // "test/credit.bnk" gives the folder "test" and leaves out one file; "bgm" has no slash and is
    // left out whole. A second call on the same dir gives "", as the links are already there and
    // symlink does not replace them.
    const std::string folder = slash ? std::string(left, size_t(slash - left)) : left;
    for (const char* part : {"dat", "test", "mvx", "se", "bgm"}) {
        const std::string from = std::string(ZV_DATA_TREE) + "/" + part, to = dir.At("tree/fs/") + part;
        if (folder != part) {
            if (symlink(from.c_str(), to.c_str()) != 0) return "";
            continue;
        }
        if (!slash) continue;
        if (!dir.MakeDirs(std::string("tree/fs/") + part)) return "";
        DIR* d = opendir(from.c_str());
        if (!d) return "";
        bool ok = true;
        while (dirent* e = readdir(d)) {
            // The leading dot also covers "." and "..", which readdir lists.
            if (e->d_name[0] == '.' || strcmp(e->d_name, slash + 1) == 0) continue;
            // After a failure the loop only reads on without linking, so the directory is closed
            // in one place before the result is looked at.
            ok = ok && symlink((from + "/" + e->d_name).c_str(), (to + "/" + e->d_name).c_str()) == 0;
        }
        closedir(d);
        if (!ok) return "";
    }
    return dir.At("tree/work");
}

bool Kov4InProcess::Start() {
    if (!getenv("DISPLAY")) {
        if (ZvTestRequireDisplay()) ADD_FAILURE() << "no display";
        return false;
    }
    // Static, so the name and the array outlast this call, should the program hold on to its
    // arguments.
    static char name[] = "kov4";
    static char* argv[] = {name, nullptr};
    if (!Kov4Start(1, argv)) {
        ADD_FAILURE() << "kov4 did not open its window";
        // started_ is still false here, so TearDown will not finish the program again. The failure
        // added above is what makes KOV4_START_OR_SKIP fail the test and not skip it.
        Kov4Finish(1);
        return false;
    }
    // Set before Initialize: even when that reports a failure, TearDown still runs Finish.
    started_ = true;
    EXPECT_EQ(myapp->Initialize(), 1);
    return true;
}

void Kov4InProcess::Frame() { myapp->RunFrame(); }

std::vector<uint8_t> Kov4InProcess::Grab(int* width, int* height) const {
    // Waits until the server has handled all requests sent so far; without it the image could lack
    // the latest drawing.
    XSync(myapp->m_display, False);
    XWindowAttributes a;
    XGetWindowAttributes(myapp->m_display, myapp->m_window, &a);
    *width = a.width;
    *height = a.height;
    std::vector<uint8_t> rgba(size_t(a.width) * size_t(a.height) * 4);
    XImage* image = XGetImage(myapp->m_display, myapp->m_window, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes,
                              ZPixmap);
    if (!image) return {};
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            uint8_t* o = &rgba[(size_t(y) * size_t(a.width) + size_t(x)) * 4];
            // The shift brings each channel down to bit 0: with a red mask of 0xff0000 it is 16,
            // and pixel 0x12ab34 gives red 0x12. The channels are taken to be eight bits wide, as
            // nothing scales them up.
            o[0] = uint8_t((p & image->red_mask) >> __builtin_ctzl(image->red_mask));
            o[1] = uint8_t((p & image->green_mask) >> __builtin_ctzl(image->green_mask));
            o[2] = uint8_t((p & image->blue_mask) >> __builtin_ctzl(image->blue_mask));
            o[3] = 255;
        }
    XDestroyImage(image);
    return rgba;
}

int Kov4InProcess::Finish() {
    // Set first, so that TearDown does not come here again.
    finished_ = true;
    myapp->Finalize();
    return Kov4Finish(0);
}

std::string Kov4SavePng(const char* name, const std::vector<uint8_t>& rgba, int width, int height) {
    // The writer takes rows bottom-up, as GL reads them.
    std::vector<uint8_t> flipped(rgba.size());
    const size_t row = size_t(width) * 4;
    // Row y goes to height - 1 - y: of 480 rows, row 0 lands at 479.
    for (int y = 0; y < height; ++y)
        std::copy(rgba.begin() + long(size_t(y) * row), rgba.begin() + long(size_t(y + 1) * row),
                  flipped.begin() + long(size_t(height - 1 - y) * row));
    const std::string path = std::string(ZvTestOutputDir()) + "/" + name + ".png";
    return ZvTestWritePng(path.c_str(), flipped.data(), width, height) ? path : "";
}
