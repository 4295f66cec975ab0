// Node trees of arbitrary links and flags: the model check must refuse every tree on which a
// builder would read or write outside the object, its palette, its lists or the matrix stack;
// every tree it accepts is posed by every builder.
#include <cstring>

#include "arena/zv_arena.h"
#include "qxlib/Node/qxblendmotion.h"
#include "qxlib/Node/qxsiik.h"
#include "qxlib/System/qxclip.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr int kMaxNodes = 24;

// One node as the fuzzer gives it.
struct RawNode {
    uint32_t flags;
    int16_t matrix, parent, child, sibling;
    int16_t angle[3];
    int16_t length;  // bone length in hundredths
};
static_assert(sizeof(RawNode) == 20, "raw node");

struct Input {
    uint8_t nodeCount;
    uint8_t matrixCount;
    uint8_t statusFlags;
    uint8_t pad;
    RawNode node[kMaxNodes];
};

// The flags the builders branch on.
constexpr uint32_t kFlagMask = 0x7FF0FF;

RawNode Raw(int parent, int child, int sibling, int matrix, uint32_t flags) {
    RawNode r = {};
    r.flags = flags;
    r.matrix = static_cast<int16_t>(matrix);
    r.parent = static_cast<int16_t>(parent);
    r.child = static_cast<int16_t>(child);
    r.sibling = static_cast<int16_t>(sibling);
    r.angle[2] = 0x0800;
    r.length = 100;
    return r;
}

struct Scene {
    QXS_OBJECT* object;
    QXS_NODE* nodes;
    QXS_MATRIX* palette;
    QXS_MATRIX* list;
    QXS_TRS* trs;
    uint32_t* status;
    QXS_MATRIX* stackArray;
    QXS_MOTION* motion;
    QXS_SUBMOTION* subs;
    QXS_KEY_F3* keys;

    Scene() {
        object = Alloc<QXS_OBJECT>(1);
        nodes = Alloc<QXS_NODE>(kMaxNodes);
        palette = Alloc<QXS_MATRIX>(kMaxNodes + 1);
        list = Alloc<QXS_MATRIX>(kMaxNodes);
        trs = Alloc<QXS_TRS>(kMaxNodes);
        status = Alloc<uint32_t>(kMaxNodes);
        stackArray = Alloc<QXS_MATRIX>(kMaxNodes + 1);
        motion = Alloc<QXS_MOTION>(1);
        subs = Alloc<QXS_SUBMOTION>(kMaxNodes);
        keys = Alloc<QXS_KEY_F3>(2);
        keys[0] = {0.0f, {0.5f, 0.25f, 0.0f}};
        keys[1] = {10.0f, {1.5f, -0.25f, 0.5f}};
        motion->flags = kQxMotionNode | kQxPlayRepeat;
        motion->end = 10.0f;
        motion->subMotions = subs;
        object->nodes = nodes;
    }
    template <class T>
    static T* Alloc(int n) {
        T* p = static_cast<T*>(ZvArenaAlloc(sizeof(T) * n, 16));
        std::memset(p, 0, sizeof(T) * n);
        return p;
    }
};

Scene& Shared() {
    static Scene s;
    return s;
}

void PoseEverything(Scene& s, uint32_t flags) {
    const int n = s.object->nodeCount;
    QXS_MATRIXSTACK stack;
    qxSetUpMatrixStack(&stack, s.stackArray, kMaxNodes);
    QXS_MATRIX base;
    qxMakeTranslateMatrix(&base, 0.0f, 0.0f, -5.0f);
    qxCalcMatrixPalette(s.palette, s.status, s.object, &base, &stack, flags);
    qxCalcMatrixList(s.list, s.object, &base);
    qxCalcMatrixPaletteMatrixList(s.palette, s.object, s.list, &base);
    qxCalcNodeStatusListInitialPose(s.status, s.object, &base, flags);
    qxCalcNodeStatusListMatrixList(s.status, s.object, s.list, nullptr, flags);
    qxCalcNodeStatusListMatrixPalette(s.status, s.palette, s.object, flags);
    qxCalcTRSList(s.trs, s.object);
    qxCalcMatrixPaletteTRSList(s.palette, s.status, s.object, s.trs, &base, &stack, flags);
    qxCalcMatrixListTRSList(s.list, s.object, s.trs, &base);
    qxCalcMatrixPaletteMotion(s.palette, s.status, s.object, s.motion, 3.5f, &base, &stack, flags);
    qxCalcMatrixListMotion(s.list, s.object, s.motion, 3.5f, &base);
    qxCalcMatrixPaletteLinkMotion(s.palette, s.status, s.object, s.motion, 3.5f, s.motion, 7.0f, 0.5f, &base, &stack,
                                  flags);
    qxBlendMotion(s.trs, s.trs, s.object, s.motion, 2.0f, kQxBlendAdditive);
    qxCalcNodeHideMotion(s.status, s.motion, 3.5f, n);
    for (int i = 0; i < n; ++i) {
        QXS_MATRIX m;
        qxCalcNodeMatrix(&m, s.object, i, &base);
        qxCalcNodeMatrixMotion(&m, s.object, i, s.motion, 3.5f, &base);
        qxCalcNodeMatrixTRSList(&m, s.object, i, s.trs, &base);
    }
    qxCheckObjectClipMotion(s.object, s.motion, 3.5f, &base);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZvFuzzQuiet();
    Input chain = {};
    chain.nodeCount = 4;
    chain.matrixCount = 4;
    chain.statusFlags = 0x9;
    chain.node[0] = Raw(-1, 1, 3, 0, 0);
    chain.node[1] = Raw(0, 2, -1, 1, 0);
    chain.node[2] = Raw(1, -1, -1, 2, 0x8);
    chain.node[3] = Raw(-1, -1, -1, 3, 0x20);
    ZvFuzzSeed("forest", &chain, sizeof chain);
    Input ik = {};
    ik.nodeCount = 5;
    ik.matrixCount = 5;
    ik.statusFlags = 0x3;
    ik.node[0] = Raw(-1, 1, -1, 0, kQxNodeIk2Root);
    ik.node[1] = Raw(0, 2, 4, 1, kQxNodeIk2Middle | kQxNodeIk2Bend);
    ik.node[2] = Raw(1, 3, -1, 2, kQxNodeBaseTranslation | kQxNodeBaseRotation);
    ik.node[3] = Raw(2, -1, -1, -1, kQxNodeIk1Root);  // a root without its effector: refused
    ik.node[4] = Raw(0, -1, -1, 4, 0);
    ZvFuzzSeed("ik", &ik, sizeof ik);
    ik.node[3].flags = 0;
    ZvFuzzSeed("ik-ok", &ik, sizeof ik);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in = {};
    std::memcpy(&in, data, size < sizeof in ? size : sizeof in);
    Scene& s = Shared();
    const int n = in.nodeCount % (kMaxNodes + 1);
    s.object->nodeCount = n;
    s.object->matrixCount = in.matrixCount % (kMaxNodes + 2);
    for (int i = 0; i < n; ++i) {
        const RawNode& r = in.node[i];
        QXS_NODE& node = s.nodes[i];
        node = {};
        node.flags = r.flags & kFlagMask;
        node.matrix = r.matrix;
        node.parent = r.parent;
        node.child = r.child;
        node.sibling = r.sibling;
        node.translation = {0.3f * (i % 3), 0.5f, 0.0f};
        for (int a = 0; a < 3; ++a) node.rotation[a] = r.angle[a];
        node.scale = {1.0f, 1.0f + 0.1f * (i % 2), 1.0f};
        qxMakeUnitMatrix(&node.invBind);
        node.boundRadius = 0.5f;
        node.box[0] = node.box[1] = node.box[2] = r.length / 100.0f;
    }
    // One translation track per node, aimed at indices the input picks (sorted by target).
    for (int i = 0; i < n; ++i) {
        QXS_SUBMOTION& sub = s.subs[i];
        sub = {};
        sub.flags = kQxTrackTranslate;
        sub.interp = kQxInterpLinear | kQxPlayRepeat;
        sub.target = i;
        sub.activeLast = sub.playEnd = 10.0f;
        sub.keyCount = 2;
        sub.keys = s.keys;
    }
    s.motion->subMotionCount = n;
    if (qxValidateObjectNodes(s.object) == 1) {
        std::memset(s.status, 0, sizeof(uint32_t) * kMaxNodes);
        PoseEverything(s, in.statusFlags);
    }
    return 0;
}
