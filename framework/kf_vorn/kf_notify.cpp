// Notify table: codes 1 to 69 hashed into 32 buckets by their low five bits.
#include "framework/kf_vorn/kf_notify.h"

namespace {

// The row with code 70 and no text ends the table: KfInitNotify stops at it, so new rows go before
// it and its code must stay unique. The array is not const because KfInitNotify writes the next
// links into the rows.
KfNotifyMessage _kf_notify_message[] = {
    {1, "Bad compiler setting.", nullptr},
    {2, "Bad data tag.", nullptr},
    {3, "Bad data align.", nullptr},
    {4, "Bad memory align.", nullptr},
    {5, "Bad handle.", nullptr},
    {6, "Bad model data.", nullptr},
    {7, "Bad motion data.", nullptr},
    {8, "Bad texture data.", nullptr},
    {9, "Bad CLUT data.", nullptr},
    {10, "Bad camera data.", nullptr},
    {11, "Bad camera-motion data.", nullptr},
    {12, "Bad light data.", nullptr},
    {13, "Bad light-motion data.", nullptr},
    {14, "Bad screen data.", nullptr},
    {15, "Bad screen-motion data.", nullptr},
    {16, "Bad motion blend data.", nullptr},
    {17, "Bad stack release.", nullptr},
    {18, "Stack overflowed.", nullptr},
    {19, "Bad texture id.", nullptr},
    {20, "Bad texture stage.", nullptr},
    {21, "Bad texture scroll layer.", nullptr},
    {22, "Invalid texture handle.", nullptr},
    {23, "Invalid clut handle.", nullptr},
    {24, "Bad motion version.", nullptr},
    {25, "Bad node number.", nullptr},
    {26, "Bad node count.", nullptr},
    {27, "Unknown texture type.", nullptr},
    {28, "Unknown clut type.", nullptr},
    {29, "POF0 is not found.", nullptr},
    {30, "POF0 is already applied.", nullptr},
    {31, "POF0 is not applied.", nullptr},
    {32, "Doublebuffer memory short.", nullptr},
    {33, "Doublebuffer re-enter.", nullptr},
    {34, "Doublebuffer not begin.", nullptr},
    {35, "Doublebuffer not end.", nullptr},
    {36, "OP tag buffer overruns.", nullptr},
    {37, "PT tag buffer overruns.", nullptr},
    {38, "TR tag buffer overruns.", nullptr},
    {39, "Data buffer overruns.", nullptr},
    {40, "Doublebuffer clushed.", nullptr},
    {41, "Plugin id is not found.", nullptr},
    {42, "Bad store setup.", nullptr},
    {43, "Null packet.", nullptr},
    {44, "Bad primitive packet.", nullptr},
    {45, "Bad render texture size.", nullptr},
    {46, "Bad render texture format.", nullptr},
    {47, "Bad MacroBlock texture format.", nullptr},
    {48, "Bad matrix access.", nullptr},
    {49, "Frame buffer capture failed.", nullptr},
    {50, "Texture capture failed.", nullptr},
    {51, "Unknown texture surface format.", nullptr},
    {52, "Bad texture mipmap level.", nullptr},
    {53, "Function is not implemented.", nullptr},
    {54, "Bad Argument.", nullptr},
    {55, "Bad shape data.", nullptr},
    {56, "Bad morph data.", nullptr},
    {57, "Bad morph list data.", nullptr},
    {58, "Bad morph motion data.", nullptr},
    {59, "Bad particle birth type.", nullptr},
    {60, "Bad particle divishion type.", nullptr},
    {61, "Bad particle rotation pattern anime type.", nullptr},
    {62, "Bad sprite data.", nullptr},
    {63, "Bad sprite action number.", nullptr},
    {64, "Bad sprite shot data.", nullptr},
    {65, "Bad Ik data.", nullptr},
    {66, "Bad Ik data number.", nullptr},
    {67, "Bad LOD level.", nullptr},
    {68, "Bad Attach setting.", nullptr},
    {69, "Tessary Buffer is not enough.", nullptr},
    {70, nullptr, nullptr},
};

// Static storage starts as null, so lookups made before KfInitNotify find nothing instead of
// following stray pointers.
KfNotifyMessage* _kf_notify_message_hash[kKfNotifyBuckets];

void (*_kf_error_cb_func)(int, int) = nullptr;
void (*_kf_errormsg_cb_func)(const char*) = nullptr;
int _kf_errortrap_level = 0;

}  // namespace

void KfInitNotify() {
    // The heads must be cleared before linking. On a second call, bucket 1 would still hold 65,
    // 33, 1; pushing row 1 in front of 65 would close a loop, and a search for an absent code
    // would never end.
    for (auto& b : _kf_notify_message_hash) b = nullptr;
    for (KfNotifyMessage* m = _kf_notify_message; m->code != 70; ++m) {
        // The mask picks the bucket and works as a modulo only because the bucket count is a power
        // of two. Codes 1, 33 and 65 all land in bucket 1. The reference lets the push below
        // update the head itself.
        KfNotifyMessage*& head = _kf_notify_message_hash[m->code & (kKfNotifyBuckets - 1)];
        // Rows are pushed at the front, so a chain runs from the highest code to the lowest.
        m->next = head;
        head = m;
    }
    _kf_errortrap_level = 3;
    // Initialising also drops both callbacks, so they have to be installed after this call.
    _kf_error_cb_func = nullptr;
    _kf_errormsg_cb_func = nullptr;
}

// Only the heads are cleared: text lookups return null from here on, while the callbacks stay
// installed and KfNotify still reaches the error callback. The links left in the rows are
// overwritten by the next KfInitNotify.
void KfFinishNotify() {
    for (auto& b : _kf_notify_message_hash) b = nullptr;
}

void KfNotify(int level, int code) {
    // Without a callback the notification is dropped. The callback receives just the numbers and
    // can get the text through KfGetNotifyMessage.
    if (_kf_error_cb_func) _kf_error_cb_func(level, code);
}

void KfSetErrorCallback(void (*cb)(int, int)) { _kf_error_cb_func = cb; }
void (*KfGetErrorCallback())(int, int) { return _kf_error_cb_func; }
void KfSetErrorMessageCallback(void (*cb)(const char*)) { _kf_errormsg_cb_func = cb; }
void (*KfGetErrorMessageCallback())(const char*) { return _kf_errormsg_cb_func; }
void KfSetErrorTrapLevel(int level) { _kf_errortrap_level = level; }
int KfGetErrorTrapLevel() { return _kf_errortrap_level; }

// Any int is accepted, since the mask yields 0 to 31 even for a negative code: -1 searches bucket
// 31, matches neither 63 nor 31 and gives null. Code 70 gives null too, because the end row is
// never linked.
const char* KfGetNotifyMessage(int code) {
    for (const KfNotifyMessage* m = _kf_notify_message_hash[code & (kKfNotifyBuckets - 1)]; m; m = m->next)
        if (m->code == code) return m->text;
    return nullptr;
}

const KfNotifyMessage* KfGetNotifyBucket(int bucket) {
    // The index is checked here, not masked: 32 gives null and does not wrap round to bucket 0.
    if (bucket < 0 || bucket >= kKfNotifyBuckets) return nullptr;
    return _kf_notify_message_hash[bucket];
}
