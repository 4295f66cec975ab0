// Kf shape and morph handles over the renderer's "QVIF" resolution.
#include "framework/kf_vorn/kf_shape.h"

#include <cstring>

#include "framework/kf_vorn/kf_notify.h"
#include "framework/vorn/zv_renderer_link.h"
#include "qxlib/Node/qxmotion.h"

namespace {

constexpr int kKfNotifyBadMorphData = 56;

bool IsQvif(const void* chunk) { return chunk && std::memcmp(chunk, "QVIF", 4) == 0; }

// The chunk's first record, or null (notified with `code`) when it is not data the renderer
// accepts.
void* Resolve(void* chunk, int code) {
    void* record = IsQvif(chunk) ? ZvRendererLinkBinResolvePointer(chunk) : nullptr;
    if (!record) KfNotify(3, code);
    return record;
}

}  // namespace

int KfmCreateShapeHandle(void** h, void* chunk) {
    void* record = Resolve(chunk, kKfNotifyBadShapeData);
    if (!record) return 0;
    *h = record;
    return 1;
}

void KfmDestroyShapeHandle(void** h) { *h = nullptr; }
int KfmMoveShapeChunk() { return 1; }
int KfmMoveMorphChunk() { return 1; }

int KfmCreateMorphHandle(KfMorphHandle* h) {
    *h = {};
    return 1;
}

int KfmCreateMorphChunkHandle(KfMorphHandle* h, void* chunk) {
    void* record = Resolve(chunk, kKfNotifyBadMorphData);
    if (!record) return 0;
    *h = {};
    h->motion = static_cast<QXS_MOTION*>(record);
    return 1;
}

void KfmDestroyMorphHandle(KfMorphHandle* h) { *h = {}; }

float KfmGetMaxMorphMotionFrame(const KfMorphHandle* h) { return h->motion ? h->motion->end : 0.0f; }

float KfmSetMorphBlendRate(KfMorphHandle* h, int, int index, float rate) {
    if (!h->rates) return 0.0f;
    const float previous = h->rates[index];
    h->rates[index] = rate;
    return previous;
}

float KfmGetMorphBlendRate(const KfMorphHandle* h, int, int index) { return h->rates ? h->rates[index] : 0.0f; }
