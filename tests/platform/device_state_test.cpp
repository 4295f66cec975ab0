// Device dispatch and the board-state image files.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "platform/pf_device.h"
#include "platform/pf_sim.h"
#include "platform/pf_state.h"
#include "tests/support/test_env.h"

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

TEST(PfState, ImagesLoadOnlyAtTheirSizeAndSavesReplaceWhole) {
    std::string dir = std::string(ZvTestOutputDir()) + "/state-" + std::to_string(getpid());
    const uint8_t img[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    uint8_t back[8] = {};
    EXPECT_EQ(PfStateLoad(dir.c_str(), "x.bin", back, 8), 0) << "no file yet";
    ASSERT_EQ(PfStateSave(dir.c_str(), "x.bin", img, 8), 0);
    EXPECT_EQ(PfStateLoad(dir.c_str(), "x.bin", back, 8), 1);
    EXPECT_EQ(back[7], 8);
    uint8_t wide[16];
    memset(wide, 0x77, sizeof wide);
    testing::internal::CaptureStderr();
    EXPECT_EQ(PfStateLoad(dir.c_str(), "x.bin", wide, 16), -1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("not a 16-byte image"), std::string::npos);
    EXPECT_EQ(wide[0], 0x77) << "a refused image changes nothing";
    EXPECT_EQ(PfStateLoad(dir.c_str(), "x.bin", back, 8), 1) << "and the file is still there";
    EXPECT_EQ(access((dir + "/x.bin.new").c_str(), F_OK), -1);
    EXPECT_EQ(PfStateSave("", "x.bin", img, 8), 0) << "no directory: memory only";
}

}  // namespace
