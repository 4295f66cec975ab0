// Kf memory helpers, the unit-matrix constant and this platform's frame-sync stubs.
#pragma once

void KfMemCopy(void* dst, const void* src, unsigned bytes);  // ranges must not overlap
void KfMemClear(void* dst, unsigned bytes);
void KfMemCopy16(void* dst, const void* src, unsigned n);    // n units of 16 bytes
void KfMemClear16(void* dst, unsigned n);
void KfMemCopy4(void* dst, const void* src, unsigned n);     // n units of 4 bytes
void KfMemClear4(void* dst, unsigned n);
unsigned KfSwapEndian32(unsigned* out, const unsigned* in);
unsigned short* KfSwapEndian16(unsigned short* out, const unsigned short* in);

const float* GetUnitMatrix();
void KfInitConstant();
void KfFinishConstant();

int KfVSyncWait();
unsigned KfGetVSyncCount();
void KfUserFrameSync();
void KfSetVsyncWaitCount(unsigned count);
unsigned KfGetVsyncWaitCount();
// Default vsync and end-of-render callbacks, of the interrupt callback's shape; they do nothing.
int _default_vsync_callback(int reason, unsigned status);
int _default_eor_callback(int reason, unsigned status);
