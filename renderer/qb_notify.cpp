// The message table of the render system, hashed into 32 buckets by code.
#include "renderer/qb_notify.h"

#include "renderer/internal/qb_notify_hook.h"

#include <cstring>

namespace {

// Codes 1 to 119 spread over 32 buckets give chains of three or four records: bucket 3 holds 3,
// 35, 67 and 99, bucket 24 holds 24, 56 and 88.
constexpr int kBuckets = 32;
// Marks the end of the table and is not itself a message. A new record has to stand before the
// closing one, and if 120 is to become a real code, this constant must move up first.
constexpr int kEndCode = 120;

// Codes 1..119 in table order, closed by code 120 without text. The spelling is the table's.
QbNotifyRecord gRecords[] = {
    {1, "Graphics System Heap is not ready.", nullptr},
    {2, "Object manager is not ready.", nullptr},
    {3, "Texture system is not ready.", nullptr},
    {4, "Buffer system is not ready.", nullptr},
    {5, "Env system is not ready.", nullptr},
    {6, "Light system is not ready.", nullptr},
    {7, "Debug-print system is not ready.", nullptr},
    {8, "Graphics System Heap allocation failed.", nullptr},
    {9, "System buffer overruns.", nullptr},
    {10, "System buffer crushed.", nullptr},
    {11, "Entry work allocation failed.", nullptr},
    {12, "Bad display mode.", nullptr},
    {13, "Framebuffer memory overflowed.", nullptr},
    {14, "Bad callback ID.", nullptr},
    {15, "Callback entry full.", nullptr},
    {16, "Object manager init failed.", nullptr},
    {17, "Object manager is remaining.", nullptr},
    {18, "Object manager exists.", nullptr},
    {19, "No object manager.", nullptr},
    {20, "Object manager found some remaining container on memory.", nullptr},
    {21, "Container allocation failed.", nullptr},
    {22, "Texture system exists.", nullptr},
    {23, "Texture system init failed.", nullptr},
    {24, "No texture system.", nullptr},
    {25, "Texture system found some remaining texture-unit on memory.", nullptr},
    {26, "Texture system has no heap.", nullptr},
    {27, "Bad texture-surface format.", nullptr},
    {28, "Bad texture format.", nullptr},
    {29, "Bad texture-unit format.", nullptr},
    {30, "Bad palette-unit format.", nullptr},
    {31, "Texture unit is busy.", nullptr},
    {32, "Texture allocation failed.", nullptr},
    {33, "Texture surface allocation failed.", nullptr},
    {34, "Texture VRAM is full.", nullptr},
    {35, "Invalid texture format.", nullptr},
    {36, "Texture surface creation failed.", nullptr},
    {37, "Empty texture surface.", nullptr},
    {38, "Texture does not have palette.", nullptr},
    {39, "Bad palette instance.", nullptr},
    {40, "Set palette failed.", nullptr},
    {41, "Empty texture CG.", nullptr},
    {42, "Empty texture palette.", nullptr},
    {43, "Texture reload failed.", nullptr},
    {44, "Texture buffer cannot export.", nullptr},
    {45, "Buffer texture creation failed.", nullptr},
    {46, "Memory texture creation failed.", nullptr},
    {47, "Bad texture index.", nullptr},
    {48, "Texture is empty.", nullptr},
    {49, "Texture surface is empty.", nullptr},
    {50, "Texture unit is empty.", nullptr},
    {51, "Texture VRAM setup failed.", nullptr},
    {52, "Palette system exists.", nullptr},
    {53, "Palette system init failed.", nullptr},
    {54, "No palette system.", nullptr},
    {55, "Palette system found some remaining palette-unit on memory.", nullptr},
    {56, "Palette buffer allocation failed.", nullptr},
    {57, "Palette creattion failed.", nullptr},
    {58, "Palette unit is busy.", nullptr},
    {59, "Bad palette color format.", nullptr},
    {60, "Bad palette color number.", nullptr},
    {61, "Palette unit is empty.", nullptr},
    {62, "Bad model chunk data.", nullptr},
    {63, "Bad model data type.", nullptr},
    {64, "Bad motion chunk data.", nullptr},
    {65, "Bad motion data type.", nullptr},
    {66, "Bad IK chunk data.", nullptr},
    {67, "Invalid IK handle.", nullptr},
    {68, "Bad morph target chunk data.", nullptr},
    {69, "Bad morph motion chunk data.", nullptr},
    {70, "Morph creation failed.", nullptr},
    {71, "Invalid morph handle.", nullptr},
    {72, "Invalid morph target handle.", nullptr},
    {73, "Bad morph target index.", nullptr},
    {74, "Bad node number.", nullptr},
    {75, "Camera creation failed.", nullptr},
    {76, "Camera motion creation failed.", nullptr},
    {77, "Light creation failed.", nullptr},
    {78, "Light motion creation failed.", nullptr},
    {79, "Bad light ID.", nullptr},
    {80, "Screen creation failed.", nullptr},
    {81, "Screen motion creation failed.", nullptr},
    {82, "Matrix stack was overflowed.", nullptr},
    {83, "Matrix stack was underflowed.", nullptr},
    {84, "Debug print stack failed.", nullptr},
    {85, "Debug print stack was underflowed.", nullptr},
    {86, "Debug print system find some remaining stack.", nullptr},
    {87, "Env creation failed.", nullptr},
    {88, "Env entry-buffer allocation failed.", nullptr},
    {89, "Env does not have any screen.", nullptr},
    {90, "Bad multi texture stage number.", nullptr},
    {91, "Duplicate use volume declarations.", nullptr},
    {92, "Use volume declarations was too much.(max 8)", nullptr},
    {93, "Render texture buffer setup failed.", nullptr},
    {94, "Render texture frame setup failed.", nullptr},
    {95, "Stencil volume buffer setup failed.", nullptr},
    {96, "Bad texture buffer for stencil volume.", nullptr},
    {97, "Color filter buffer setup failed.", nullptr},
    {98, "Glare filter buffer setup failed.", nullptr},
    {99, "Bad texture uv-set.", nullptr},
    {100, "Bad multi texture stage number.", nullptr},
    {101, "Object Attach failed.", nullptr},
    {102, "Primitive begin re-entered.", nullptr},
    {103, "Primitive end mismatched.", nullptr},
    {104, "Primitive begin is missing.", nullptr},
    {105, "Primitive type is not set.", nullptr},
    {106, "Bad primitive vertex type.", nullptr},
    {107, "Primitive function call was not correct.", nullptr},
    {108, "Unexpected system error.", nullptr},
    {109, "Bad BSP model chunk data.", nullptr},
    {110, "Bad BSP model data type.", nullptr},
    {111, "BSP model called bad method.", nullptr},
    {112, "Sprite creation failed.", nullptr},
    {113, "Sprite memory allocation failed.", nullptr},
    {114, "Bad LOD Level.", nullptr},
    {115, "Texture capturing memory allocation failed.", nullptr},
    {116, "Texture capture surface creation failed.", nullptr},
    {117, "Bad Texture Surface.", nullptr},
    {118, "Texture capture failed.", nullptr},
    {119, "Not implemented function.", nullptr},
    {kEndCode, nullptr, nullptr},
};

// Heads of the chains, which are linked through the next fields of gRecords; that is why the table
// is not const. They start as null, so a lookup before _qbInitNotify finds nothing.
QbNotifyRecord* gBuckets[kBuckets];
// Only stored and handed back here; QbNotify does not compare its level with it. It is 0 until
// _qbInitNotify sets 3.
int gTrapLevel;
// A single slot, null until a hook is set; setting another replaces it.
QbNotifyHook gHook;

// The cast to unsigned keeps the index in 0 to 31 for a negative code too: -1 becomes 4294967295
// and falls in bucket 31, where a signed remainder would give -1 and index before the array.
inline int Bucket(int code) { return static_cast<int>(static_cast<unsigned>(code) % kBuckets); }

}  // namespace

void _qbInitNotify() {
    // Clearing first makes a second call harmless. If old heads stayed, record 3 would be linked
    // in front of 99, whose chain already ends in 3, and a search for an absent code in that
    // bucket would go round for ever.
    std::memset(gBuckets, 0, sizeof gBuckets);
    for (QbNotifyRecord& r : gRecords) {
        if (r.code == kEndCode) break;
        // Each record goes to the front, so a chain runs from high code to low: bucket 3 reads 99,
        // 67, 35, 3.
        r.next = gBuckets[Bucket(r.code)];
        gBuckets[Bucket(r.code)] = &r;
    }
    gTrapLevel = 3;
}

// Only the heads are cleared. The next fields keep their old links until _qbInitNotify overwrites
// them; the hook and the trap level stay as they are.
void _qbFinishNotify() { std::memset(gBuckets, 0, sizeof gBuckets); }

// The result points into the static table, so it must not be freed, and it stays valid after
// _qbFinishNotify.
QbNotifyRecord* QbNotify(int level, int code) {
    // The hook runs before the lookup, so it also hears codes the table lacks and calls made while
    // the table is cleared; this is the one use of level.
    if (gHook) gHook(level, code);
    // The bucket alone does not identify a code. 67 starts at 99 and matches on the second step;
    // 131 also falls in bucket 3, passes its four records and ends as null.
    for (QbNotifyRecord* r = gBuckets[Bucket(code)]; r; r = r->next)
        if (r->code == code) return r;
    return nullptr;
}

// Null switches the hook off, as QbNotify tests it before the call.
void _qbNotifySetHook(QbNotifyHook hook) { gHook = hook; }

int QbNotifyGetTrapLevel() { return gTrapLevel; }
void QbNotifySetTrapLevel(int level) { gTrapLevel = level; }
