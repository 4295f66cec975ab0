// The file server: assigns, name resolution, the guard against names that leave their
// assign, and the plain functions without a server.
#include "framework/zv_file_std.h"
#include "framework/zv_heap.h"
#include "tests/framework/file_fixture.h"

namespace {

// Resolves and frees; "" for a failed resolution.
std::string Resolve(const char* assign, const char* file, int* result = nullptr) {
    // Starts as null so that a resolution that fails without setting it comes out as the empty
    // string.
    char* out = nullptr;
    int r = ZvFileServerCreateDirectName(&out, assign, file);
    if (result) *result = r;
    std::string s = out ? out : "";
    // The resolved name is a heap block that belongs to the caller, so each successful resolution
    // needs this free.
    if (out) ZvHeapFree(out, 0);
    return s;
}

// A null message means that the assign must print nothing at all, not just that the text does not
// matter.
struct AssignCase {
    const char* name;
    int device;
    int ok;
    const char* message;
};
// A name has to end in a plus: data, the empty name and da+ta all fail with the same message
// because none of them does. The length limit of 16 counts that plus.
const AssignCase kAssigns[] = {
    {"data+", kZvfsDeviceHost, 1, nullptr},
    {"ABCDEFGHIJKLMNO+", kZvfsDeviceHost, 1, nullptr},                       // 16 with the "+"
    {"ABCDEFGHIJKLMNOP+", kZvfsDeviceHost, 0, "assign letter is too long."},  // 17
    {"data", kZvfsDeviceHost, 0, "Illegal letter delimitation."},
    {"", kZvfsDeviceHost, 0, "Illegal letter delimitation."},
    {"da+ta", kZvfsDeviceHost, 0, "Illegal letter delimitation."},
    {"mem+", kZvfsDeviceMemory, 1, nullptr},
    {"bad+", 2, 0, "illegal device type."},
    {"end+", 6, 0, "illegal device type."},
};

TEST_F(FileTree, AssignChecksNameAndDevice) {
    for (const auto& c : kAssigns) {
        Output().clear();
        EXPECT_EQ(ZvFileServerAssign(c.name, c.device, "../fs", kZvfsAccessAqs), c.ok) << c.name;
        if (c.message) EXPECT_TRUE(Printed(c.message)) << c.name << ": " << Output();
        else EXPECT_EQ(Output(), "") << c.name;
    }
}

TEST_F(FileTree, AssigningAgainReplacesInPlace) {
    AssignGameTree();
    Output().clear();
    // The new path ends in a backslash. It is turned into a slash and not doubled, so a.bin
    // resolves to ../other/a.bin.
    ASSERT_EQ(ZvFileServerAssign("data+", kZvfsDeviceHost, "../other\\", kZvfsAccessAqs), 1);
    EXPECT_EQ(Count("assign already exists, replacing."), 1);
    EXPECT_EQ(Resolve("data+", "a.bin"), "../other/a.bin");
    EXPECT_EQ(ZvFileServerUnassign("data+"), 1);
    Output().clear();
    EXPECT_EQ(ZvFileServerUnassign("data+"), 0);  // only one entry was kept
    EXPECT_TRUE(Printed("assign is not found."));
    // Taking data+ out of the list must leave the assigns entered after it reachable.
    EXPECT_EQ(Resolve("bgm+", "a"), "../fs/bgm/a");
}

TEST_F(FileTree, AssignNamesIgnoreCase) {
    AssignGameTree();
    for (const char* name : {"data+", "Data+", "DATA+", "dAtA+"}) EXPECT_EQ(Resolve(name, "x"), "../fs/test/x") << name;
    ZvFileServer* s = ZvFileServerGetCurrent();
    // The access type can be asked for with or without the trailing plus, and an unknown name
    // gives 0.
    EXPECT_EQ(s->GetAccessType("Data"), kZvfsAccessAqs);
    EXPECT_EQ(s->GetAccessType("DATA+"), kZvfsAccessAqs);
    EXPECT_EQ(s->GetAccessType("none"), 0);
    char key[kZvfsAssignKeyBytes];
    // Only the last plus ends the name. From sh+ad+ the key keeps the inner one and becomes SH+AD,
    // whose length 5 is the return value.
    EXPECT_EQ(s->MakeAssignLetter(key, "sh+ad+"), 5);
    EXPECT_STREQ(key, "SH+AD");
}

// The result is the device type of the assign, 0 for a name that uses no assign, or -1 for a
// refusal, where no path is returned.
struct ResolveCase {
    const char* assign;
    const char* file;
    const char* path;  // "" when refused
    int result;
};
// A path is built from the assign's directory, the rest of the assign text and the file name, with
// backslashes turned and slashes not doubled: data+sub\dir with a.bin gives ../fs/test/ then
// sub/dir/ then a.bin. Dots inside a name, as in a..b, are harmless; only a whole part of two dots
// climbs. A text without an assign is not held to a directory, so ../fs passes with result 0.
const ResolveCase kResolves[] = {
    {"data+sub\\dir", "a.bin", "../fs/test/sub/dir/a.bin", kZvfsDeviceHost},
    {"data+/sub/", "a.bin", "../fs/test/sub/a.bin", kZvfsDeviceHost},
    {"data+", "a.bin", "../fs/test/a.bin", kZvfsDeviceHost},
    {"fsys+dat", "std.dat0", "../fs/dat/std.dat0", kZvfsDeviceHost},
    {"data+", "a..b", "../fs/test/a..b", kZvfsDeviceHost},
    {"../fs", "x.dat", "/../fs/x.dat", 0},
    {"", "x", "/x", 0},
    {"\\abs\\dir\\", "x", "/abs/dir/x", 0},
    {"mem+", "00001000.00000100", "00001000.00000100", kZvfsDeviceMemory},
    {"mem+/s", "x", "s/x", kZvfsDeviceMemory},
    {"rofs+ignored", "x", "ROFS:x", kZvfsDeviceHost},
    {"rel+d", "x", "d/x", kZvfsDeviceHost},
    {"std+", "x", "/x", kZvfsDeviceHost},
    {"none+", "x", "", -1},
    {"ABCDEFGHIJKLMNOPQ", "x", "", -1},
    // Names never leave their assign's directory.
    {"data+..", "a.bin", "", -1},
    {"data+sub/../..", "a.bin", "", -1},
    {"data+", "../a.bin", "", -1},
    {"data+", "sub\\..\\..\\a.bin", "", -1},
    {"rel+", "/etc/passwd", "", -1},
    {"rel+", "LX:/etc/passwd", "", -1},  // the middleware's host device with an absolute path
    {"mem+", "LX:\\etc", "", -1},
    {"mem+LX:..", "x", "", -1},
    {"rel+", "LX:d/x", "LX:d/x", kZvfsDeviceHost},
    {"mem+", "..", "", -1},
};

TEST_F(FileTree, NamesResolveExactly) {
    AssignGameTree();
    // The memory assign does not use its directory: the text given as ignored appears in none of
    // the expected paths. The same holds for the r of the ROFS assign, whose names get the prefix
    // ROFS: instead.
    ASSERT_EQ(ZvFileServerAssign("mem+", kZvfsDeviceMemory, "ignored", kZvfsAccessAqs), 1);
    ASSERT_EQ(ZvFileServerAssign("rofs+", kZvfsDeviceHost, "r", kZvfsAccessRofs), 1);
    // The base / leaves no leading slash, so rel+d with x gives the relative d/x, whereas the
    // empty base of std+ below gives /x. That makes rel+ the assign where an absolute file name
    // has to be refused explicitly.
    ASSERT_EQ(ZvFileServerAssign("rel+", kZvfsDeviceHost, "/", kZvfsAccessAqs), 1);
    ASSERT_EQ(ZvFileServerAssign("std+", kZvfsDeviceHost, "", kZvfsAccessStd), 1);
    for (const auto& c : kResolves) {
        int result = 0;
        EXPECT_EQ(Resolve(c.assign, c.file, &result), c.path) << c.assign << " " << c.file;
        EXPECT_EQ(result, c.result) << c.assign << " " << c.file;
    }
    Output().clear();
    Resolve("data+", "../x");
    EXPECT_TRUE(Printed("file name climbs out of its assign."));
    Output().clear();
    Resolve("none+", "x");
    EXPECT_TRUE(Printed("Assign is not found."));
}

TEST_F(FileTree, RofsAssignsOnlyPrint) {
    ASSERT_EQ(ZvFileServerAssign("rofs+", kZvfsDeviceHost, "r", kZvfsAccessRofs), 1);
    ASSERT_EQ(ZvFileServerAssign("host+", kZvfsDeviceHost, "h", kZvfsAccessAqs), 1);
    EXPECT_TRUE(Printed("ZvFileServer::Assign(): ROFS is not support yet..."));
    // The lambdas capture nothing, so they convert to plain function pointers and all calls share
    // one signature. On a ROFS assign each call prints and returns 1; on a host assign the
    // directory calls return 0.
    struct {
        int (*call)(const char*);
        const char* name;
        int result;
        const char* message;
    } cases[] = {
        {ZvFileServerVolumeChange, "rofs+", 1, "ZvFileServer::VolumeChange(): ROFS is not support yet..."},
        {ZvFileServerVolumeChange, "none+", 0, "assign is not found."},
        {[](const char* n) { return ZvFileServerDirectoryGet(n, nullptr, nullptr, nullptr); }, "rofs+", 1,
         "ZvFileServer::DirectoryGet(): ROFS is not support yet..."},
        {[](const char* n) { return ZvFileServerDirectoryGet(n, nullptr, nullptr, nullptr); }, "host+", 0,
         "not rofs letter.."},
        {[](const char* n) { return ZvFileServerDirectorySet(n, nullptr); }, "rofs+", 1,
         "ZvFileServer::DirectorySet(): ROFS is not support yet..."},
        {[](const char* n) { return ZvFileServerDirectorySet(n, nullptr); }, "host+", 0, "not rofs letter."},
        {ZvFileServerUnassign, "ABCDEFGHIJKLMNOPQ", 0, "assign letter is too long."},
    };
    for (const auto& c : cases) {
        Output().clear();
        EXPECT_EQ(c.call(c.name), c.result) << c.message;
        EXPECT_TRUE(Printed(c.message)) << c.message << ": " << Output();
    }
    Output().clear();
    ZvFileServerFinish();
    // Two assigns exist when the server ends, but only the ROFS one is worth a line.
    EXPECT_EQ(Count("ZvFileServer::~ZvFileServer(): ROFS is not support yet..."), 1);
    // A server is started again so that TearDown finds the state that SetUp left.
    ZvFileServerInit();
}

TEST_F(FileTree, CloseAnyFileSkipsBusyFiles) {
    ASSERT_EQ(ZvFileServerAssign("data+", kZvfsDeviceHost, "../fs/test/", kZvfsAccessStd), 1);
    ASSERT_TRUE(dir.Write("fs/test/a.bin", ScratchPattern(100)));
    ZvStdFile older("data+", "a.bin"), newer("data+", "a.bin");
    ASSERT_EQ(older.ReadSizeSynch(), 1);
    ASSERT_EQ(newer.ReadSizeSynch(), 1);
    // A finished size query leaves the stream open, which gives CloseAnyFile something to close.
    ASSERT_TRUE(older.m_stream && newer.m_stream);
    uint8_t b[16];
    ASSERT_EQ(newer.Read(b, 0, 16), 1);  // queued, so busy
    ZvFileServer* s = ZvFileServerGetCurrent();
    // Returns 1 when it closed a file. The only idle one is older; newer has a read waiting, and
    // closing its stream would pull it away from under the request.
    EXPECT_EQ(s->CloseAnyFile(), 1);
    EXPECT_NE(newer.m_stream, nullptr);
    EXPECT_EQ(older.m_stream, nullptr);
    // Only the busy file still has a stream, so nothing can be closed and the result is 0.
    EXPECT_EQ(s->CloseAnyFile(), 0);
    ZvFileServerExecute();  // the queued read opens again and completes
    EXPECT_FALSE(newer.m_status & (kZvStatusBusy | kZvStatusError));
}

TEST_F(FileTree, FunctionsWithoutAServerSayItIsMissing) {
    // SetUp has already started a server, and a second start is refused instead of replacing it.
    EXPECT_EQ(ZvFileServerInit(), 0);
    EXPECT_TRUE(Printed("fileserver already exists."));
    ZvFileServerFinish();
    EXPECT_EQ(ZvFileServerGetCurrent(), nullptr);
    Output().clear();
    EXPECT_EQ(ZvFileServerAssign("data+", 1, "x", 1), 0);
    EXPECT_EQ(ZvFileServerExecute(), 0);
    EXPECT_EQ(Resolve("data+", "x"), "");
    int r = 0;
    Resolve("data+", "x", &r);
    EXPECT_EQ(r, -1);
    // One line each comes from the assign, the execute and the two resolutions since the output
    // was cleared.
    EXPECT_EQ(Count("fileserver does not exist."), 4);
    ASSERT_EQ(ZvFileServerInit(), 1);
}

TEST_F(FileTree, FilesOutliveTheServerSafely) {
    AssignGameTree(kZvfsAccessStd);
    // Made with new so that the test decides when it dies, here after the server.
    ZvStdFile* f = new ZvStdFile("data+", "x");
    EXPECT_EQ(f->m_server, ZvFileServerGetCurrent());
    ZvFileServerFinish();
    // The ending server clears the back pointer of files that are still alive, and this null is
    // what the destructor relies on below.
    EXPECT_EQ(f->m_server, nullptr);
    delete f;  // must not reach the freed server
    ZvFileServerInit();
}

}  // namespace
