// Device dispatch, the device settings and the board-state image files.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/lbb/pf_sim_baseboard.h"
#include "platform/pf_device.h"
#include "platform/pf_port.h"
#include "platform/pf_sim.h"
#include "platform/pf_state.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/sim_disk.h"

namespace {

TEST(PfDevice, ModesAndHandles) {
    PfSimReset();
    int a = PfDevOpen("/dev/lbb", O_RDWR), b = PfDevOpen("/dev/lbb", O_RDWR);
    EXPECT_GE(a, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(PfDevClose(a), 0);
    EXPECT_EQ(PfDevIoctl(a, 0x300, nullptr), -1) << "closed";
    EXPECT_EQ(errno, EBADF);
    PfDevClose(b);
    PfDevSetMode("/dev/lbb", kPfDevNone);
    EXPECT_EQ(PfDevOpen("/dev/lbb", O_RDWR), -1);
    EXPECT_EQ(errno, ENOENT);
    PfSimReset();
    EXPECT_EQ(PfDevModeOf("/dev/lbb"), kPfDevSim);
    EXPECT_EQ(PfDevOpen("/dev/nothing", O_RDWR), -1);
}

// Names in dir that start with prefix.
std::vector<std::string> NamesLike(const std::string& dir, const std::string& prefix) {
    std::vector<std::string> out;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (strncmp(e->d_name, prefix.c_str(), prefix.size()) == 0) out.push_back(e->d_name);
        closedir(d);
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(PfState, ImagesLoadOnlyAtTheirSizeAndSavesReplaceWhole) {
    ScratchDir scratch;
    const std::string dir = scratch.At("state");
    const uint8_t img[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    uint8_t back[8] = {};
    ASSERT_EQ(PfStateMakeDir(dir.c_str()), 0);
    EXPECT_EQ(PfStateLoad(dir.c_str(), "x.bin", back, 8), 0) << "no file yet";
    ASSERT_EQ(PfStateSave(dir.c_str(), "x.bin", img, 8), 0);
    EXPECT_EQ(PfStateLoad(dir.c_str(), "x.bin", back, 8), 1);
    EXPECT_EQ(back[7], 8);
    EXPECT_EQ(NamesLike(dir, "x.bin"), std::vector<std::string>{"x.bin"}) << "no temporary file left";
    EXPECT_EQ(PfStateSave("", "x.bin", img, 8), 0) << "no directory: memory only";
}

// Whatever stands where an image should be and cannot be loaded goes aside whole, under a
// name never used before, and the board starts blank.
TEST(PfState, WhatCannotBeLoadedIsMovedAsideNeverOverwritten) {
    ScratchDir scratch;
    const std::string dir = scratch.At("state");
    ASSERT_EQ(PfStateMakeDir(dir.c_str()), 0);
    const std::string path = dir + "/x.bin";
    struct Bad {
        const char* what;
        std::function<bool()> make;
        const char* says;
    };
    const Bad kBad[] = {
        {"short", [&] { return scratch.Write("state/x.bin", "0123456789", 10); }, "is a 10-byte file, not a 8-byte image"},
        {"again", [&] { return scratch.Write("state/x.bin", "abcdefghijklm", 13); }, "is a 13-byte file, not a 8-byte image"},
        {"directory", [&] { return mkdir(path.c_str(), 0755) == 0; }, "is not a regular file"},
        {"fifo", [&] { return mkfifo(path.c_str(), 0644) == 0; }, "is not a regular file"},
    };
    for (const Bad& b : kBad) {
        ASSERT_TRUE(b.make()) << b.what;
        uint8_t data[8];
        memset(data, 0x77, sizeof data);
        testing::internal::CaptureStderr();
        EXPECT_EQ(PfStateLoad(dir.c_str(), "x.bin", data, 8), 0) << b.what;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("board state: " + path + " " + b.says + "; moved aside to " + path + ".bad-"), std::string::npos)
            << b.what << ": " << err;
        EXPECT_NE(err.find("the board starts from a blank image"), std::string::npos) << err;
        EXPECT_EQ(data[0], 0x77) << "a refused image changes nothing";
        EXPECT_EQ(access(path.c_str(), F_OK), -1) << b.what << ": the name is free for a new image";
    }
    std::vector<std::string> aside = NamesLike(dir, "x.bin.bad-");
    ASSERT_EQ(aside.size(), 4u);
    std::vector<std::string> contents;
    for (const std::string& a : aside) contents.push_back(ScratchReadFile(dir + "/" + a));
    EXPECT_EQ(std::count(contents.begin(), contents.end(), "0123456789"), 1) << "the first copy is kept";
    EXPECT_EQ(std::count(contents.begin(), contents.end(), "abcdefghijklm"), 1);
    const uint8_t img[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_EQ(PfStateSave(dir.c_str(), "x.bin", img, 8), 0);
    EXPECT_EQ(NamesLike(dir, "x.bin.bad-"), aside) << "a save touches none of them";
}

// An image that cannot even be moved aside stays as it is, and the device keeps its memory
// to itself rather than save over it.
TEST(PfState, AnImageThatCannotBeMovedAsideIsNeverSavedOver) {
    SimDisk disk;
    disk.Mkdir("/state", 0755);
    ASSERT_TRUE(disk.Put("/state/bbsram.bin", "short"));
    disk.readOnly = true;
    PfSimReset();
    PfStateSetFileHandler(&disk);
    testing::internal::CaptureStderr();
    PfSimBaseboardGet().AttachStateDir("/state");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("/state/bbsram.bin is a 5-byte file, not a 262144-byte image and cannot be moved aside "
                       "(Read-only file system); it is left as it is, and this image stays in memory only"),
              std::string::npos)
        << err;
    disk.readOnly = false;
    int fd = PfDevOpen("/dev/lbb", O_RDWR);
    const uint32_t word = 0x12345678;
    LbbSramCopy copy = {0x100, reinterpret_cast<uintptr_t>(&word), 4};
    EXPECT_EQ(PfDevIoctl(fd, kLbbIoctlSramWrite, &copy), 0) << "the write holds in memory";
    PfDevClose(fd);
    std::string bytes;
    EXPECT_TRUE(disk.Get("/state/bbsram.bin", &bytes));
    EXPECT_EQ(bytes, "short");
    PfStateSetFileHandler(nullptr);
    PfSimReset();
}

// Whatever stands in the temporary file's place and is not a regular file would fail every
// save for good: it goes aside like a bad image and the save goes through. A regular stale
// copy is simply started afresh; a link is never written through.
TEST(PfState, WhatBlocksTheTemporaryFileGoesAsideAndTheSaveGoesThrough) {
    ScratchDir scratch;
    const std::string dir = scratch.At("state");
    ASSERT_EQ(PfStateMakeDir(dir.c_str()), 0);
    ASSERT_TRUE(scratch.Write("elsewhere", "keep", 4));
    const std::string tmp = dir + "/x.bin.new";
    struct Blocker {
        const char* what;
        std::function<bool()> make;
        bool asideSaid;
    };
    const Blocker kBlockers[] = {
        {"stale copy", [&] { return scratch.Write("state/x.bin.new", "old", 3); }, false},
        {"directory", [&] { return mkdir(tmp.c_str(), 0755) == 0 && scratch.Write("state/x.bin.new/in", "1", 1); },
         true},
        {"fifo", [&] { return mkfifo(tmp.c_str(), 0644) == 0; }, true},
        {"link", [&] { return symlink(scratch.At("elsewhere").c_str(), tmp.c_str()) == 0; }, true},
    };
    uint8_t img[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    size_t asides = 0;
    for (const Blocker& b : kBlockers) {
        ASSERT_TRUE(b.make()) << b.what;
        img[0]++;
        testing::internal::CaptureStderr();
        EXPECT_EQ(PfStateSave(dir.c_str(), "x.bin", img, 8), 0) << b.what;
        const std::string err = testing::internal::GetCapturedStderr();
        uint8_t back[8] = {};
        EXPECT_EQ(PfStateLoad(dir.c_str(), "x.bin", back, 8), 1) << b.what;
        EXPECT_EQ(back[0], img[0]) << b.what;
        EXPECT_EQ(access(tmp.c_str(), F_OK), -1) << b.what << ": nothing left in the way";
        if (b.asideSaid) {
            asides++;
            EXPECT_NE(err.find("board state: " + tmp +
                               " is not a regular file and stood in the way of every save; moved aside to " + tmp +
                               ".bad-"),
                      std::string::npos)
                << b.what << ": " << err;
        } else {
            EXPECT_EQ(err, "") << b.what;
        }
        EXPECT_EQ(NamesLike(dir, "x.bin.new.bad-").size(), asides) << b.what;
    }
    EXPECT_EQ(ScratchReadFile(scratch.At("elsewhere")), "keep") << "the link's target is untouched";
    EXPECT_EQ(ScratchReadFile(dir + "/" + NamesLike(dir, "x.bin.new.bad-")[0] + "/in"), "1")
        << "the directory went aside whole";
}

// An image an operator keeps elsewhere behind a symbolic link is read through it and saved
// through it: the target gets every save, the link stays a link. A link to nothing is said, and
// the first save makes the file it names.
TEST(PfState, AnImageBehindASymbolicLinkIsSavedThroughIt) {
    ScratchDir scratch;
    const std::string dir = scratch.At("state");
    ASSERT_EQ(PfStateMakeDir(dir.c_str()), 0);
    ASSERT_TRUE(scratch.MakeDirs("kept"));
    const std::string link = dir + "/x.bin";
    const uint8_t good[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    struct Case {
        const char* what;
        std::string target;  // as the link names it
        std::string file;    // the file it leads to
        bool there;          // a good image there before the start
    };
    const Case kCases[] = {
        {"absolute", scratch.At("kept/a.bin"), scratch.At("kept/a.bin"), true},
        {"relative", "../kept/b.bin", scratch.At("kept/b.bin"), true},
        {"a link to a link", dir + "/chain", scratch.At("kept/c.bin"), true},
        {"dangling", scratch.At("kept/d.bin"), scratch.At("kept/d.bin"), false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        unlink(link.c_str());
        unlink((dir + "/chain").c_str());
        if (c.target == dir + "/chain") {
            ASSERT_EQ(symlink(c.file.c_str(), c.target.c_str()), 0);
        }
        ASSERT_EQ(symlink(c.target.c_str(), link.c_str()), 0);
        if (c.there) {
            ASSERT_TRUE(scratch.Write(c.file.substr(scratch.path().size() + 1), good, 8));
        }
        uint8_t back[8] = {};
        testing::internal::CaptureStderr();
        EXPECT_EQ(PfStateLoad(dir.c_str(), "x.bin", back, 8), c.there ? 1 : 0);
        const std::string err = testing::internal::GetCapturedStderr();
        if (c.there) {
            EXPECT_EQ(back[7], 8);
            EXPECT_EQ(err, "");
        } else {
            EXPECT_EQ(err, "board state: " + link + " is a symbolic link to " + c.file +
                               ", which does not exist; the board starts from a blank image, and it is saved there\n");
        }
        uint8_t next[8] = {9, 9, 9, 9, 9, 9, 9, 9};
        ASSERT_EQ(PfStateSave(dir.c_str(), "x.bin", next, 8), 0);
        EXPECT_EQ(ScratchReadFile(c.file), std::string(8, '\x09')) << "the target holds the save";
        struct stat st;
        ASSERT_EQ(lstat(link.c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays";
        EXPECT_EQ(NamesLike(dir, "x.bin"), std::vector<std::string>{"x.bin"}) << "nothing beside the link";
        EXPECT_EQ(access((c.file + ".new").c_str(), F_OK), -1) << "no temporary file left beside the target";
        EXPECT_EQ(PfStateLoad(dir.c_str(), "x.bin", back, 8), 1);
        EXPECT_EQ(back[0], 9) << "the next start reads what was saved";
    }
    // A link to what cannot hold an image goes aside as the link it is; what it names is not touched.
    unlink(link.c_str());
    ASSERT_TRUE(scratch.MakeDirs("kept/folder"));
    ASSERT_EQ(symlink(scratch.At("kept/folder").c_str(), link.c_str()), 0);
    uint8_t back[8] = {};
    testing::internal::CaptureStderr();
    EXPECT_EQ(PfStateLoad(dir.c_str(), "x.bin", back, 8), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(link + " is not a regular file; moved aside"), std::string::npos) << err;
    ASSERT_EQ(PfStateSave(dir.c_str(), "x.bin", good, 8), 0);
    struct stat st;
    EXPECT_TRUE(stat(scratch.At("kept/folder").c_str(), &st) == 0 && S_ISDIR(st.st_mode));
    EXPECT_TRUE(lstat(link.c_str(), &st) == 0 && S_ISREG(st.st_mode)) << "a new image in the link's place";
}

// One board-state directory serves one game: the lock is refused while another holds it,
// naming the directory and the holder's process, and a lock file left by a process that died
// is simply taken.
TEST(PfState, ADirectoryAnotherGameHoldsIsRefused) {
    ScratchDir scratch;
    const std::string dir = scratch.At("state");
    ASSERT_EQ(PfStateMakeDir(dir.c_str()), 0);
    const std::string lockPath = dir + "/" + kPfStateLockFile;
    // Another open of the file is another holder, even in this process.
    const int other = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    const std::string why = ": another game (process " + std::to_string(getpid()) +
                            ") is running on this board state; one board-state directory serves one game: end that "
                            "one, or give this one a directory of its own\n";
    for (bool named : {true, false}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(PfStateLockDir(dir.c_str(), named), -1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  (named ? "ZV_BOARD_STATE_DIR=" : "board state: ") + dir + why);
    }
    close(other);
    // A holder killed mid-play: its lock went with it, its file stays.
    const pid_t child = fork();
    if (child == 0) {
        const int fd = open(lockPath.c_str(), O_RDWR);
        _exit(fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(PfStateLockDir(dir.c_str(), true), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const int late = open(lockPath.c_str(), O_RDWR | O_CLOEXEC);
    EXPECT_NE(flock(late, LOCK_EX | LOCK_NB), 0) << "now held by this game";
    close(late);
    PfStateUnlockDir();
    // A lock file that is no file.
    ASSERT_TRUE(scratch.MakeDirs("odd/" + std::string(kPfStateLockFile)));
    testing::internal::CaptureStderr();
    EXPECT_EQ(PfStateLockDir(scratch.At("odd").c_str(), true), -1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("ZV_BOARD_STATE_DIR=" + scratch.At("odd") + ": its lock file lock cannot be made or opened ("),
              std::string::npos)
        << err;
}

// A full disk fails every save, frame after frame: it is said when saving starts failing and
// when it works again, each image on its own, and the previous image stays meanwhile.
TEST(PfState, AFullDiskIsSaidOnceAndAgainWhenSavesWork) {
    SimDisk disk;
    disk.Mkdir("/state", 0755);
    PfStateSetFileHandler(&disk);
    const uint8_t first[8] = {1}, later[8] = {2};
    ASSERT_EQ(PfStateSave("/state", "a.bin", first, 8), 0);
    disk.full = true;
    testing::internal::CaptureStderr();
    for (int frame = 0; frame < 100; frame++) {
        EXPECT_EQ(PfStateSave("/state", "a.bin", later, 8), -1);
        EXPECT_EQ(PfStateSave("/state", "b.bin", later, 8), -1);
    }
    const std::string failing = testing::internal::GetCapturedStderr();
    disk.full = false;
    testing::internal::CaptureStderr();
    EXPECT_EQ(PfStateSave("/state", "a.bin", later, 8), 0);
    EXPECT_EQ(PfStateSave("/state", "a.bin", later, 8), 0);
    const std::string working = testing::internal::GetCapturedStderr();
    PfStateSetFileHandler(nullptr);
    EXPECT_EQ(failing,
              "board state: cannot write /state/a.bin.new (No space left on device); the previous image stays; saving "
              "goes on, and this image is named again once a save works\n"
              "board state: cannot write /state/b.bin.new (No space left on device); the previous image stays; saving "
              "goes on, and this image is named again once a save works\n");
    EXPECT_EQ(working, "board state: /state/a.bin is saved again\n");
    std::string bytes;
    EXPECT_TRUE(disk.Get("/state/a.bin", &bytes));
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(disk.Names("/state"), (std::vector<std::string>{"a.bin"})) << "no temporary file left";
    // b.bin is still failing as far as anyone was told: its next good save says so.
    testing::internal::CaptureStderr();
    PfStateSetFileHandler(&disk);
    EXPECT_EQ(PfStateSave("/state", "b.bin", later, 8), 0);
    PfStateSetFileHandler(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "board state: /state/b.bin is saved again\n");
}

// The board library and the game each report the records they reset; the image as found is
// kept once, and every report names that copy.
TEST(PfState, SeveralResetReportsKeepOneCopyOfTheImageAsFound) {
    SimDisk disk;
    disk.Mkdir("/state", 0755);
    ASSERT_TRUE(disk.Put("/state/bbsram.bin", std::string(kLbbSramBytes, 'S')));
    PfSimReset();
    PfStateSetFileHandler(&disk);
    PfSimBaseboardGet().AttachStateDir("/state");
    testing::internal::CaptureStderr();
    EXPECT_EQ(PfSimNoteRecordsReset("/dev/lbb", "backup"), 1);
    EXPECT_EQ(PfSimNoteRecordsReset("/dev/lbb", "ranking"), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    std::vector<std::string> kept;
    for (const std::string& n : disk.Names("/state"))
        if (n.rfind("bbsram.bin.bad-", 0) == 0) kept.push_back(n);
    ASSERT_EQ(kept.size(), 1u) << err;
    for (const char* records : {"backup", "ranking"})
        EXPECT_NE(err.find(std::string("board state: /state/bbsram.bin: the ") + records +
                           " records failed their checks and were reset to their defaults; the image as found is kept "
                           "as /state/" + kept[0] + "\n"),
                  std::string::npos)
            << err;
    std::string bytes;
    EXPECT_TRUE(disk.Get("/state/" + kept[0], &bytes));
    EXPECT_EQ(bytes, std::string(kLbbSramBytes, 'S'));
    // Without an image loaded nothing is said, and the caller hears so.
    PfSimReset();
    EXPECT_EQ(PfSimNoteRecordsReset("/dev/lbb", "ranking"), 0);
    EXPECT_EQ(PfSimNoteRecordsReset("/dev/i2c/0", "user EEPROM"), 0);
    PfStateSetFileHandler(nullptr);
}

// Each setting of the devices takes only its documented values; anything else is said with
// the setting's name and what it accepts.
TEST(PfSettings, UnknownValuesAndMissingNodesAreRefused) {
    struct Case {
        const char* name;
        const char* value;
        int result;
        const char* says;
    };
    const Case kCases[] = {
        {"ZV_BASEBOARD", "sim", 0, ""},
        {"ZV_BASEBOARD", "none", 0, ""},
        {"ZV_BASEBOARD", "", 0, ""},
        {"ZV_BASEBOARD", "Sim", -1,
         "ZV_BASEBOARD=Sim: not a setting; use sim (the simulated baseboard), device (the node /dev/lbb) or none"},
        {"ZV_EEPROM", "simulated", -1, "ZV_EEPROM=simulated: not a setting; use sim (the simulated EEPROM), device"},
        {"ZV_PORT_IO", "real", 0, ""},
        {"ZV_PORT_IO", "sim", 0, ""},
        {"ZV_PORT_IO", "yes", -1, "ZV_PORT_IO=yes: not a setting; use sim (the simulated chipset) or real"},
    };
    for (const Case& c : kCases) {
        setenv(c.name, c.value, 1);
        testing::internal::CaptureStderr();
        int r = PfDevSettingsCheck() != 0 || PfPortSettingCheck() != 0 ? -1 : 0;
        const std::string err = testing::internal::GetCapturedStderr();
        unsetenv(c.name);
        EXPECT_EQ(r, c.result) << c.name << "=" << c.value;
        if (c.result) {
            EXPECT_EQ(err.find(c.says), 0u) << c.name << "=" << c.value << ": " << err;
        } else {
            EXPECT_EQ(err, "") << c.name << "=" << c.value;
        }
    }
    // "device" asks for the node itself; these machines have none.
    if (access("/dev/lbb", F_OK) != 0) {
        setenv("ZV_BASEBOARD", "device", 1);
        testing::internal::CaptureStderr();
        EXPECT_EQ(PfDevSettingsCheck(), -1);
        const std::string err = testing::internal::GetCapturedStderr();
        unsetenv("ZV_BASEBOARD");
        EXPECT_EQ(err, "ZV_BASEBOARD=device: /dev/lbb: No such file or directory; use sim for the simulated baseboard, "
                       "or none to run without one\n");
    }
}

}  // namespace
