// Light and QX primitive spangles.
#include "scene/qx/ryk_light_spangle.h"

#include <cstring>

#include "scene/kernel/ryk_env.h"
#include "scene/kernel/ryk_heap.h"
#include "scene/qx/ryk_qx_essence.h"

namespace {

// Light types (low bits under this mask): 1 parallel, 2 point.
constexpr uint32_t kLightTypeMask = 0x1003F;
constexpr uint32_t kLightParallel = 1, kLightPoint = 2;

// Word i starts at byte 4 * i, so word 6 covers bytes 24 to 27. The copy avoids reading the record
// through a pointer of another type.
float Word(const QXS_LIGHTPTR* l, int i) {
    float v;
    memcpy(&v, static_cast<const uint8_t*>(l->light.get()) + 4 * i, 4);
    return v;
}

// The first free record of the current environment, colour and intensity filled.
_rykSpangleLightData* Claim(const QXS_LIGHTPTR* l, uint32_t kind) {
    // Without an environment or a free record the light is dropped for this call. The caller fills
    // in the rest and sets m_inUse last.
    _rykSpangleLightData* d = _gpCurrentEnv ? _gpCurrentEnv->GetEmptyLightData() : nullptr;
    if (!d) return nullptr;
    d->m_kind = kind;
    d->m_color = {Word(l, 1), Word(l, 2), Word(l, 3), Word(l, 4)};
    d->m_intensity = Word(l, 5);
    return d;
}

}  // namespace

// A failed allocation is tolerated: ServerExec then skips a light with a motion but can still emit
// one without.
RykSpangleLight::RykSpangleLight() : m_pLight(nullptr), m_pMotion(nullptr), m_pWork(nullptr) {
    m_type = ZvTag("RBLT");
    m_pWork = static_cast<QXS_LIGHTPTR*>(RykHeapAlloc(kRykLightWorkBytes, 0));
}

RykSpangleLight::~RykSpangleLight() {
    if (m_pWork) RykHeapFree(m_pWork, 0);
}

RykSpangleBase* RykSpangleLight::SetUp() { return new RykSpangleLight; }

// The light and motion are borrowed from the essence, which must outlive their use here. A null or
// different essence changes nothing, yet 1 is returned.
int RykSpangleLight::AttachResource(RykEssenceBase* essence) {
    if (!essence || essence->m_type != kRykTypeLightData) return 1;
    const RykEssenceLightData* e = static_cast<const RykEssenceLightData*>(essence);
    m_pLight = e->m_pLight;
    m_pMotion = e->m_pMotion;
    return 1;
}

void RykSpangleLight::ServerExec() {
    if (!m_pLight && !m_pMotion) return;
    QXS_LIGHTPTR* source = m_pLight;
    if (m_pMotion) {
        // A motion moves a copy of the light; with no light there is nothing to move.
        if (!m_pLight || !m_pWork || qxEstimateLightBufferSize(m_pLight->type) + sizeof(QXS_LIGHTPTR) > kRykLightWorkBytes)
            return;
        // Writes the moved light into the work buffer and leaves the essence's light untouched, so
        // each call starts from the same base values.
        qxCalcLightMotion(m_pWork, m_pLight, m_pMotion, GetMotionFrame(0));
        source = m_pWork;
    }
    // The mask keeps bits 0 to 5 and bit 16. Type 0x101 becomes 1 and counts as parallel; 0x10001
    // keeps bit 16, matches no case and emits nothing.
    switch (source->type & kLightTypeMask) {
        case kLightParallel:
            SetParallelLight(source);
            break;
        case kLightPoint:
            SetPointLight(source);
            break;
        default:
            break;
    }
}

void RykSpangleLight::SetParallelLight(QXS_LIGHTPTR* light) {
    _rykSpangleLightData* d = Claim(light, kRykLightParallel);
    if (!d) return;
    // For a parallel light words 6 to 8 are a direction; a point light holds its position in the
    // same words, followed by two range values.
    d->m_direction.Set(Word(light, 6), Word(light, 7), Word(light, 8));
    d->m_inUse = 1;
}

void RykSpangleLight::SetPointLight(QXS_LIGHTPTR* light) {
    _rykSpangleLightData* d = Claim(light, kRykLightPoint);
    if (!d) return;
    d->m_position.Set(Word(light, 6), Word(light, 7), Word(light, 8));
    d->m_range[0] = Word(light, 9);
    d->m_range[1] = Word(light, 10);
    d->m_inUse = 1;
}

namespace {
// The kernel heap takes a 32-bit size. Without the test a request of 0x100000010 bytes would be
// cut to 16 and succeed with far too small a block.
void* KernelAlloc(size_t bytes) { return bytes <= 0xFFFFFFFFu ? RykHeapAlloc(unsigned(bytes), 0) : nullptr; }
void KernelFree(void* p) {
    if (p) RykHeapFree(p, 0);
}
}  // namespace

// The spangle server's capacity: as many as the renderer sorts in a frame.
ML_POOLED_DEFINE_OVER(RykQXSpanglePrimitive, 4096, KernelAlloc, KernelFree)

RykQXSpanglePrimitive::RykQXSpanglePrimitive() { m_type = ZvTag("RBPM"); }
RykQXSpanglePrimitive::~RykQXSpanglePrimitive() {}
int RykQXSpanglePrimitive::AttachResource(RykEssenceBase* texture) { return RykSpanglePrimitive::AttachResource(texture); }
// The new expression goes through the class's pool.
RykSpangleBase* RykQXSpanglePrimitive::SetUp() { return new RykQXSpanglePrimitive; }
