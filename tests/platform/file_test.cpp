// The one checked open of outside files: regular files only, never blocking (a FIFO in a file's
// place is refused at once, whichever way it is opened), the size read at the open, and the
// descriptor left blocking and close-on-exec.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>

#include "platform/pf_file.h"
#include "tests/support/fifo_in_place.h"
#include "tests/support/scratch_dir.h"

namespace {

// Drives the checked open through a table of files made in a scratch directory, then the stream
// variant through one good file and two refusals. opens and wrongKind are separate because a
// missing file fails without being of the wrong kind, while a FIFO, directory or device fails with
// wrongKind set. An accepted row passes its descriptor on to the size and flag checks, and the
// loop closes it.
struct OpenCase {
    const char* name;
    const char* what;  // "file", "missing", "fifo", "dir", "null"
    int flags;
    unsigned kinds;
    bool opens;
    bool wrongKind;
    const char* why;  // a part of the reason, when refused
};

const OpenCase kOpenCases[] = {
    {"a regular file", "file", O_RDONLY, kPfFileRegular, true, false, ""},
    {"a regular file written", "file", O_WRONLY | O_APPEND, kPfFileRegular, true, false, ""},
    {"a missing file", "missing", O_RDONLY, kPfFileRegular, false, false, "No such file"},
    {"a FIFO read", "fifo", O_RDONLY, kPfFileRegular, false, true, "a FIFO, not a regular file"},
    {"a FIFO written, nobody reading", "fifo", O_WRONLY, kPfFileRegular, false, true, "a FIFO, not a regular file"},
    {"a FIFO created over", "fifo", O_WRONLY | O_CREAT | O_TRUNC, kPfFileRegular, false, true, "a FIFO"},
    {"a FIFO as a disk", "fifo", O_RDONLY, kPfFileRegular | kPfFileBlockDevice, false, true,
     "a FIFO, not a regular file or disk"},
    {"a directory", "dir", O_RDONLY, kPfFileRegular, false, true, "a directory, not a regular file"},
    {"a device", "null", O_RDONLY, kPfFileRegular, false, true, "a device, not a regular file"},
};

TEST(PfFileOpen, TakesRegularFilesAndRefusesTheRestAtOnce) {
    ScratchDir dir;
    ASSERT_TRUE(dir.Write("file", ScratchPattern(5000)));
    ASSERT_TRUE(dir.MakeDirs("dir"));
    FifoInPlace fifo(dir.At("fifo"));
    ASSERT_TRUE(fifo.ok());
    for (const OpenCase& c : kOpenCases) {
        // The device row alone lies outside the scratch directory. "missing" is never created
        // there, so its path leads to nothing.
        const std::string path = strcmp(c.what, "null") == 0 ? "/dev/null" : dir.At(c.what);
        const auto start = std::chrono::steady_clock::now();
        PfOpenedFile f = PfFileOpen(path.c_str(), c.flags, c.kinds);
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(ms, 1000) << c.name << ": the open waited";
        EXPECT_EQ(f.fd >= 0, c.opens) << c.name;
        EXPECT_EQ(f.wrongKind, c.wrongKind) << c.name;
        // An empty why is found in any text, so the rows that open put no demand on the reason.
        EXPECT_NE(std::string(f.why).find(c.why), std::string::npos) << c.name << ": " << f.why;
        if (f.fd < 0) continue;
        EXPECT_EQ(f.size, 5000) << c.name;
        // The blocking state is a file status flag (F_GETFL) and close-on-exec a descriptor flag
        // (F_GETFD), hence two queries.
        EXPECT_FALSE(fcntl(f.fd, F_GETFL) & O_NONBLOCK) << c.name;
        EXPECT_TRUE(fcntl(f.fd, F_GETFD) & FD_CLOEXEC) << c.name;
        close(f.fd);
    }
}

TEST(PfFileOpen, StreamsReadWhatTheOpenSized) {
    ScratchDir dir;
    const auto data = ScratchPattern(3000, 7);
    ASSERT_TRUE(dir.Write("a.bin", data));
    PfOpenedFile opened;
    FILE* f = PfFileOpenStream(dir.At("a.bin").c_str(), O_RDONLY, &opened);
    ASSERT_NE(f, nullptr) << opened.why;
    EXPECT_EQ(opened.size, 3000);
    // The buffer is larger than the file, so a count of 3000 also shows that the stream ends where
    // the open's size says.
    std::vector<uint8_t> back(4000);
    EXPECT_EQ(fread(back.data(), 1, back.size(), f), 3000u);
    back.resize(3000);
    EXPECT_EQ(back, data);
    fclose(f);

    FifoInPlace fifo(dir.At("fifo"));
    ASSERT_TRUE(fifo.ok());
    // opened still holds the first call's result; the checks below show that a refusal overwrites
    // it.
    EXPECT_EQ(PfFileOpenStream(fifo.path().c_str(), O_RDONLY, &opened), nullptr);
    EXPECT_TRUE(opened.wrongKind);
    EXPECT_EQ(opened.fd, -1);
    EXPECT_EQ(PfFileOpenStream(nullptr, O_RDONLY, &opened), nullptr);
    EXPECT_STREQ(opened.why, "no file name");
}

}  // namespace
