// The board-state saves run while the game plays (the backup record every two seconds, the
// EEPROM when settings change): they must not touch the heap, failing or not.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>

#include "platform/lbb/pf_sim_baseboard.h"
#include "platform/pf_device.h"
#include "platform/pf_sim.h"
#include "platform/pf_state.h"
#include "tests/support/scratch_dir.h"

namespace {
std::atomic<long> s_news{0};
}  // namespace

// Counted for the whole binary; only the differences around a save matter. Every plain form
// is replaced so that no allocation and release come from different allocators.
namespace {
void* CountedNew(size_t size) {
    s_news.fetch_add(1, std::memory_order_relaxed);
    return malloc(size ? size : 1);
}
void* CountedNewOrAbort(size_t size) {
    void* p = CountedNew(size);
    if (!p) abort();
    return p;
}
}  // namespace
// Never inlined, and the other delete forms call the plain ones: a memory checker that puts its
// own forms in place of these by name (valgrind does) then sees every block freed the way it was
// handed out.
#define ZV_NOINLINE __attribute__((noinline))
ZV_NOINLINE void* operator new(size_t size) { return CountedNewOrAbort(size); }
ZV_NOINLINE void* operator new[](size_t size) { return CountedNewOrAbort(size); }
ZV_NOINLINE void* operator new(size_t size, const std::nothrow_t&) noexcept { return CountedNew(size); }
ZV_NOINLINE void* operator new[](size_t size, const std::nothrow_t&) noexcept { return CountedNew(size); }
ZV_NOINLINE void operator delete(void* p) noexcept { free(p); }
ZV_NOINLINE void operator delete[](void* p) noexcept { free(p); }
void operator delete(void* p, size_t) noexcept { ::operator delete(p); }
void operator delete[](void* p, size_t) noexcept { ::operator delete[](p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { ::operator delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { ::operator delete[](p); }

namespace {

long NewsDuring(int saves, const std::function<void()>& save) {
    const long before = s_news.load();
    for (int i = 0; i < saves; i++) save();
    return s_news.load() - before;
}

TEST(PfStateSaveAlloc, SramWritesThroughTheDeviceAllocateNothing) {
    ScratchDir scratch;
    PfSimReset();
    PfSimBaseboardGet().AttachStateDir(scratch.path().c_str());
    int fd = PfDevOpen("/dev/lbb", O_RDWR);
    ASSERT_GE(fd, 0);
    uint32_t word = 0;
    LbbSramCopy copy = {0x100, reinterpret_cast<uintptr_t>(&word), 4};
    int failures = 0;
    const long news = NewsDuring(20, [&] {
        word++;
        if (PfDevIoctl(fd, kLbbIoctlSramWrite, &copy) != 0) failures++;
    });
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(news, 0);
    uint32_t back = 0;
    LbbSramCopy read = {reinterpret_cast<uintptr_t>(&back), 0x100, 4};
    EXPECT_EQ(PfDevIoctl(fd, kLbbIoctlSramRead, &read), 0);
    EXPECT_EQ(back, 20u);
    std::string image = ScratchReadFile(scratch.At("bbsram.bin"));
    ASSERT_EQ(image.size(), size_t(kLbbSramBytes));
    EXPECT_EQ(image[0x100], 20);
    PfDevClose(fd);
    PfSimReset();
}

TEST(PfStateSaveAlloc, AFailingSaveAllocatesOnlyWhenItIsFirstSaid) {
    ScratchDir scratch;
    const std::string gone = scratch.At("gone");
    const uint8_t data[16] = {1, 2, 3};
    testing::internal::CaptureStderr();
    EXPECT_EQ(PfStateSave(gone.c_str(), "img.bin", data, sizeof data), -1);
    const long news = NewsDuring(20, [&] { EXPECT_EQ(PfStateSave(gone.c_str(), "img.bin", data, sizeof data), -1); });
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(news, 0);
    EXPECT_EQ(err.find("cannot write"), err.rfind("cannot write")) << "said once: " << err;
    ASSERT_EQ(mkdir(gone.c_str(), 0755), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(PfStateSave(gone.c_str(), "img.bin", data, sizeof data), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(gone + "/img.bin is saved again"), std::string::npos);
}

TEST(PfStateSaveAlloc, APathTooLongIsRefusedNotCut) {
    ScratchDir scratch;
    // The name fits the buffer alone; with the directory and ".new" it does not.
    const std::string name(PATH_MAX - scratch.path().size() - 3, 'n');
    const uint8_t data[4] = {};
    testing::internal::CaptureStderr();
    EXPECT_EQ(PfStateSave(scratch.path().c_str(), name.c_str(), data, sizeof data), -1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("File name too long"), std::string::npos) << err;
    DIR* d = opendir(scratch.path().c_str());
    ASSERT_NE(d, nullptr);
    int entries = 0;
    while (dirent* e = readdir(d)) entries += e->d_name[0] != '.';
    closedir(d);
    EXPECT_EQ(entries, 0) << "nothing written under a shortened name";
}

}  // namespace
