// The 60-bone skinned body the posing benchmarks pose: depth-first order (spine and head,
// two arms with hands and fingers, two legs, twist bones), with inverse binds of its rest
// pose and two motions (translation, 16-bit-angle slerp rotation and scale on every bone),
// and the per-character buffers a pose is made into.
#pragma once

#include <cmath>
#include <cstring>

#include "bench/qxlib/qx_bench_support.h"
#include "qxlib/Node/qxnode.h"

namespace qxbench {

constexpr int kBones = 60;
constexpr int kFrames = 40;

// A body in depth-first order: spine and head, then two arms with hands and fingers, then two
// legs. Each limb is a chain under the node given.
struct Body {
    QXS_OBJECT* object;
    QXS_NODE* nodes;
    QXS_MOTION* walk;
    QXS_MOTION* run;
    int count = 0;

    int Add(int parent, float along) {
        QXS_NODE& n = nodes[count];
        n.parent = static_cast<int16_t>(parent);
        n.child = n.sibling = -1;
        n.matrix = static_cast<int16_t>(count);
        n.translation = {along, parent < 0 ? 1.0f : 0.1f, 0.0f};
        n.rotation[2] = 0x0400 * (count % 5);
        n.scale = {1.0f, 1.0f, 1.0f};
        n.boundRadius = 0.2f;
        if (parent >= 0) {
            // Append to the parent's child chain (children are added in index order).
            int16_t* c = &nodes[parent].child;
            while (*c >= 0) c = &nodes[*c].sibling;
            *c = static_cast<int16_t>(count);
        } else if (count > 0) {
            int16_t* c = &nodes[0].sibling;
            while (*c >= 0) c = &nodes[*c].sibling;
            *c = static_cast<int16_t>(count);
        }
        return count++;
    }
    int Chain(int parent, int length, float along) {
        for (int i = 0; i < length; ++i) parent = Add(parent, along);
        return parent;
    }

    Body() {
        object = QxBenchArray<QXS_OBJECT>(1);
        nodes = QxBenchArray<QXS_NODE>(kBones);
        const int hips = Add(-1, 0.0f);
        const int chest = Chain(hips, 4, 0.25f);
        Chain(chest, 3, 0.1f);  // neck and head
        for (int side = 0; side < 2; ++side) {
            const int hand = Chain(chest, 4, 0.3f);  // shoulder, upper arm, forearm, hand
            for (int f = 0; f < 5; ++f) Chain(hand, f == 0 ? 2 : 3, 0.03f);  // 14 finger bones
        }
        for (int side = 0; side < 2; ++side) Chain(hips, 4, -0.4f);  // thigh, shin, foot, toe
        // 1 + 4 + 3 + 2 * (4 + 14) + 2 * 4 = 52; eight more spine-side twist bones.
        Chain(hips, kBones - count, 0.05f);
        object->nodeCount = count;
        object->nodes = nodes;
        object->matrixCount = count;
        object->radius = 2.0f;
        // Inverse binds of the rest pose.
        QXS_MATRIX* world = QxBenchArray<QXS_MATRIX>(kBones);
        qxCalcMatrixList(world, object, nullptr);
        for (int i = 0; i < count; ++i) qxInvertMatrix(&nodes[i].invBind, &world[i]);
        ZvArenaFree(world);
        walk = Motion(0.0f);
        run = Motion(1.3f);
    }

    // Translation, rotation (16-bit angles, slerp) and scale tracks on every bone.
    QXS_MOTION* Motion(float phase) {
        QXS_MOTION* m = QxBenchArray<QXS_MOTION>(1);
        QXS_SUBMOTION* subs = QxBenchArray<QXS_SUBMOTION>(count * 3);
        for (int i = 0; i < count; ++i) {
            QXS_KEY_F3* t = QxBenchArray<QXS_KEY_F3>(kFrames);
            QXS_KEY_A16_3* r = QxBenchArray<QXS_KEY_A16_3>(kFrames);
            QXS_KEY_F3* s = QxBenchArray<QXS_KEY_F3>(kFrames);
            for (int k = 0; k < kFrames; ++k) {
                const float f = static_cast<float>(k);
                t[k] = {f, {nodes[i].translation.x, nodes[i].translation.y + 0.01f * std::sin(f + phase), 0.0f}};
                r[k].frame = static_cast<int16_t>(k);
                for (int a = 0; a < 3; ++a)
                    r[k].angle[a] = static_cast<int16_t>(2000.0f * std::sin(0.3f * f + phase + a + 0.1f * i));
                s[k] = {f, {1.0f, 1.0f, 1.0f + 0.001f * k}};
            }
            const uint32_t flags[3] = {kQxTrackTranslate, kQxTrackRotate | kQxTrackValue16, kQxTrackScale};
            const uint32_t kinds[3] = {kQxInterpLinear, kQxInterpSlerp, kQxInterpLinear};
            void* keys[3] = {t, r, s};
            for (int j = 0; j < 3; ++j) QxBenchTrack(&subs[i * 3 + j], flags[j], kinds[j], i, keys[j], kFrames);
        }
        m->flags = kQxMotionNode | kQxPlayRepeat;
        m->end = static_cast<float>(kFrames - 1);
        m->subMotionCount = count * 3;
        m->subMotions = subs;
        return m;
    }
};

inline Body& Shared() {
    static Body b;
    return b;
}

struct Pose {
    QXS_MATRIX* palette = QxBenchArray<QXS_MATRIX>(kBones);
    uint32_t* status = QxBenchArray<uint32_t>(kBones);
    QXS_MATRIX* stackArray = QxBenchArray<QXS_MATRIX>(kBones + 1);
    QXS_MATRIXSTACK stack;
    QXS_MATRIX base;
    Pose() {
        qxSetUpMatrixStack(&stack, stackArray, kBones);
        qxMakeTranslateMatrix(&base, 0.0f, -1.0f, -6.0f);
    }
    Pose(const Pose&) = delete;
    Pose& operator=(const Pose&) = delete;
    ~Pose() {
        ZvArenaFree(palette);
        ZvArenaFree(status);
        ZvArenaFree(stackArray);
    }
};

inline float NextFrame(float f) {
    f += 0.37f;
    return f > 200.0f ? 0.0f : f;
}

}  // namespace qxbench
