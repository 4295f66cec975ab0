// The Kf error-notification table and its callbacks.
#pragma once

struct KfNotifyMessage {
    int code;
    const char* text;
    KfNotifyMessage* next;  // next row in the same bucket
};

constexpr int kKfNotifyBuckets = 32;
// Codes of the table used by callers.
constexpr int kKfNotifyStackOverflowed = 18;
constexpr int kKfNotifyBadArgument = 54;
constexpr int kKfNotifyBadShapeData = 55;

void KfInitNotify();
void KfFinishNotify();
void KfNotify(int level, int code);

void KfSetErrorCallback(void (*cb)(int level, int code));
void (*KfGetErrorCallback())(int, int);
void KfSetErrorMessageCallback(void (*cb)(const char*));
void (*KfGetErrorMessageCallback())(const char*);
void KfSetErrorTrapLevel(int level);
int KfGetErrorTrapLevel();

// Text of a code through the hash buckets, or null.
const char* KfGetNotifyMessage(int code);
// Head of a bucket, for inspection.
const KfNotifyMessage* KfGetNotifyBucket(int bucket);
