// A stack allocator in 16-byte units over a caller's work area; blocks are released in the
// reverse order of taking.
#pragma once

struct KfStackWork {
    unsigned char* bottom;
    unsigned char* top;
    long size;
};

void KfInitStack(void* memory, int bytes);
void KfFinishStack();
// n units of 16 bytes, or null (after notifying "Stack overflowed.") when they do not fit.
void* KfGetStack16(int n);
void KfReleaseStack16(void* p);
const KfStackWork* KfGetStackWork();
