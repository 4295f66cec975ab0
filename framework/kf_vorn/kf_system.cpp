// Kf memory helpers and frame-sync stubs: nothing on this platform installs a vsync callback.
#include "framework/kf_vorn/kf_system.h"

#include <cstring>

namespace {

const float _kf_unit_matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
unsigned _kf_vsync_wait_count = 1;
unsigned _kf_system_status = 0;
int _kf_frame_start = 0;
int (*_kf_interrupt_cb)(int, unsigned) = nullptr;

}  // namespace

void KfMemCopy(void* dst, const void* src, unsigned bytes) { memcpy(dst, src, bytes); }
void KfMemClear(void* dst, unsigned bytes) { memset(dst, 0, bytes); }
void KfMemCopy16(void* dst, const void* src, unsigned n) { memcpy(dst, src, static_cast<size_t>(n) * 16); }
void KfMemClear16(void* dst, unsigned n) { memset(dst, 0, static_cast<size_t>(n) * 16); }
void KfMemCopy4(void* dst, const void* src, unsigned n) { memcpy(dst, src, static_cast<size_t>(n) * 4); }
void KfMemClear4(void* dst, unsigned n) { memset(dst, 0, static_cast<size_t>(n) * 4); }

unsigned KfSwapEndian32(unsigned* out, const unsigned* in) {
    *out = __builtin_bswap32(*in);
    return *out;
}

unsigned short* KfSwapEndian16(unsigned short* out, const unsigned short* in) {
    *out = __builtin_bswap16(*in);
    return out;
}

const float* GetUnitMatrix() { return _kf_unit_matrix; }
void KfInitConstant() {}
void KfFinishConstant() {}

int KfVSyncWait() {
    if (_kf_interrupt_cb) return _kf_interrupt_cb(1, _kf_system_status);
    return 0;
}
unsigned KfGetVSyncCount() { return 0; }
void KfUserFrameSync() { _kf_frame_start = 0; }
int _default_vsync_callback(int, unsigned) { return 0; }
int _default_eor_callback(int, unsigned) { return 0; }

void KfSetVsyncWaitCount(unsigned count) { _kf_vsync_wait_count = count; }
unsigned KfGetVsyncWaitCount() { return _kf_vsync_wait_count; }
