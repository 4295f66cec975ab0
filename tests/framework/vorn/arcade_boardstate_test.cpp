// The board state as an operator finds it: images of the wrong size, records that fail their
// checks, and state directories that are missing, read-only, a file, or named by a path too
// long. Each case shows the start's answer (a directory the setting names and that cannot be
// used stops the program with status 1; the default runs on in memory), the message, and that
// no byte of what was found is lost.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "board/am_backup.h"
#include "board/am_sysdata.h"
#include "framework/zv_arcade.h"
#include "platform/lbb/pf_sim_baseboard.h"
#include "platform/pf_sim.h"
#include "platform/pf_state.h"
#include "platform/pf_time.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/sim_disk.h"

namespace {

constexpr size_t kSramBytes = 256 * 1024;
constexpr size_t kEepromBytes = 8192;

// Names "<name>.bad-…" in dir.
std::vector<std::string> Aside(const std::string& dir, const std::string& name) {
    std::vector<std::string> out;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (strncmp(e->d_name, (name + ".bad-").c_str(), name.size() + 5) == 0) out.push_back(dir + "/" + e->d_name);
        closedir(d);
    }
    return out;
}

// A start of the board on dir, two frames and a coin, and the stop; what it said.
std::string RunBoard(const std::string& dir) {
    testing::internal::CaptureStderr();
    PfSimRestart(dir.c_str());
    PfSimJvsBoard* board = PfSimBaseboardGet().Jvs().AddBoard();
    bool ok = ZvArcadeServerStart() == 0 && ZvArcadeServerInitialize() == 0;
    for (int f = 0; ok && f < 3; f++) {
        if (f == 1) board->AddCoins(0, 1);
        ZvArcadeServerExecute();
        ZvArcadeServerIdleExecute();
    }
    ZvArcadeServerFinish();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ok) << err;
    return err;
}

// Spoils one byte of both copies of a record in an image.
void Spoil(std::string* image, const AM_BACKUP_RECORD* pair) {
    for (int i = 0; i < 2; i++) (*image)[pair[i].offset + 8] ^= 0x5A;
}

struct StateCase {
    const char* name;
    // Builds what the operator finds below root; returns the state directory to name.
    std::function<std::string(ScratchDir&)> setup;
    bool readOnlyDisk;    // the directory lies on a read-only file system
    const char* refused;  // why the directory cannot be used ("" when it can)
    const char* says;     // what the start of the board says about what it found
    const char* found;    // the file (below the state directory, or the directory itself) whose bytes must survive
};

// A first clean run leaves right-sized images with valid records; the case then spoils some.
std::string GoodImages(ScratchDir& root, const char* image, const AM_BACKUP_RECORD* a, const AM_BACKUP_RECORD* b) {
    const std::string dir = root.At("state");
    RunBoard(dir);
    std::string bytes = ScratchReadFile(dir + "/" + image);
    Spoil(&bytes, a);
    if (b) Spoil(&bytes, b);
    EXPECT_TRUE(root.Write(std::string("state/") + image, bytes.data(), bytes.size()));
    return dir;
}

const StateCase kCases[] = {
    {"SRAM image of 100 bytes",
     [](ScratchDir& r) {
         r.Write("state/bbsram.bin", std::string(100, 's').data(), 100);
         return r.At("state");
     },
     false, "", "bbsram.bin is a 100-byte file, not a 262144-byte image; moved aside to ", "bbsram.bin"},
    {"EEPROM image of 50 bytes",
     [](ScratchDir& r) {
         r.Write("state/eeprom.bin", std::string(50, 'e').data(), 50);
         return r.At("state");
     },
     false, "", "eeprom.bin is a 50-byte file, not a 8192-byte image; moved aside to ", "eeprom.bin"},
    {"SRAM record failing its check",
     [](ScratchDir& r) { return GoodImages(r, "bbsram.bin", amSysDataRecord_Backup, nullptr); }, false, "",
     "bbsram.bin: the backup records failed their checks and were reset to their defaults; the image as found is "
     "kept as ",
     "bbsram.bin"},
    {"EEPROM records failing their checks",
     [](ScratchDir& r) { return GoodImages(r, "eeprom.bin", amSysDataRecord_Eth0, amSysDataRecord_Credit); }, false,
     "",
     "eeprom.bin: the eth0, credit records failed their checks and were reset to their defaults; the image as found "
     "is kept as ",
     "eeprom.bin"},
    {"missing directory", [](ScratchDir& r) { return r.At("absent/state"); }, false,
     "cannot be made: No such file or directory", "", ""},
    {"read-only directory",
     [](ScratchDir&) { return std::string("/state"); }, true, "new files cannot be made in it: Read-only file system", "",
     "bbsram.bin"},
    {"a file in place of the directory",
     [](ScratchDir& r) {
         r.Write("state", "not a directory", 15);
         return r.At("state");
     },
     false, "is not a directory", "", "."},
    {"300-byte path",
     [](ScratchDir& r) { return r.path() + "/" + std::string(300 - r.path().size() - 1, 'd'); }, false,
     "a path of 300 bytes; state paths must be shorter than 256 bytes", "", ""},
};

TEST(ArcadeBoardState, WhatIsFoundIsSaidAndKept) {
    PfSimSetInstantSettle(true);
    for (const StateCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ScratchDir root;
        const std::string dir = c.setup(root);
        SimDisk disk;
        if (c.readOnlyDisk) {
            disk.Mkdir("/state", 0755);
            disk.Put("/state/bbsram.bin", std::string(kSramBytes, 'r'));
            disk.SyncAll();
            disk.readOnly = true;
            PfStateSetFileHandler(&disk);
        }
        const std::string foundPath = !*c.found ? "" : strcmp(c.found, ".") == 0 ? dir : dir + "/" + c.found;
        auto bytesAt = [&](const std::string& path) {
            std::string b;
            if (c.readOnlyDisk) disk.Get(path, &b);
            return c.readOnlyDisk ? b : ScratchReadFile(path);
        };
        const std::string found = foundPath.empty() ? "" : bytesAt(foundPath);
        if (!foundPath.empty()) {
            ASSERT_FALSE(found.empty()) << foundPath;
        }

        // Named by ZV_BOARD_STATE_DIR: usable, or the program stops (status 1).
        testing::internal::CaptureStderr();
        const int named = PfStateDirCheck(dir.c_str(), true);
        std::string err = testing::internal::GetCapturedStderr();
        // As the default: the same reason, and the program runs on with the state in memory.
        testing::internal::CaptureStderr();
        const int byDefault = PfStateDirCheck(dir.c_str(), false);
        const std::string defaultErr = testing::internal::GetCapturedStderr();
        PfStateSetFileHandler(nullptr);
        if (*c.refused) {
            EXPECT_EQ(named, -1);
            EXPECT_EQ(err, "ZV_BOARD_STATE_DIR=" + dir + ": " + c.refused +
                               "; name a directory that can be written, or set it empty to keep the board state in "
                               "memory\n");
            EXPECT_EQ(byDefault, 1);
            EXPECT_EQ(defaultErr, "board state: " + dir + ": " + c.refused +
                                      "; credits, bookkeeping and settings will not persist in this run (set "
                                      "ZV_BOARD_STATE_DIR to a directory that can be written, or empty to keep them in "
                                      "memory)\n");
            if (c.readOnlyDisk) PfStateSetFileHandler(&disk);
            if (!foundPath.empty()) {
                EXPECT_EQ(bytesAt(foundPath), found) << "untouched";
            }
            PfStateSetFileHandler(nullptr);
            if (foundPath.empty()) {
                struct stat st;
                EXPECT_NE(stat(dir.c_str(), &st), 0) << "nothing made";
            }
            continue;
        }
        EXPECT_EQ(named, 0);
        EXPECT_EQ(byDefault, 0);
        EXPECT_EQ(err + defaultErr, "");

        err = RunBoard(dir);
        const std::vector<std::string> aside = Aside(dir, c.found);
        ASSERT_EQ(aside.size(), 1u) << err;
        EXPECT_NE(err.find("board state: " + dir + "/" + c.says + aside[0]), std::string::npos)
            << "the message says what and where: " << err;
        EXPECT_EQ(ScratchReadFile(aside[0]), found) << "the image as found, byte for byte";
        const size_t size = strcmp(c.found, "bbsram.bin") == 0 ? kSramBytes : kEepromBytes;
        EXPECT_EQ(ScratchReadFile(foundPath).size(), size) << "a new image in its place";
        // Once reset, the next start finds nothing to say, and the copy stays as it was.
        EXPECT_EQ(RunBoard(dir), "");
        EXPECT_EQ(Aside(dir, c.found), aside);
        EXPECT_EQ(ScratchReadFile(aside[0]), found);
    }
    PfSimSetInstantSettle(false);
    PfSimReset();
}

}  // namespace
