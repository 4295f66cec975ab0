// Scene environments, their matrix stacks and light records.
#include "scene/kernel/ryk_env.h"

#include <new>

#include "scene/kernel/ryk_heap.h"
#include "scene/kernel/ryk_math.h"
#include "scene/kernel/ryk_util.h"

// Builds an environment from a matrix stack, a camera and a pool of light records, and tolerates
// the absence of each part. Binding the application camera starts a frame: it frees the light
// records and rebuilds the view without leaving a change reported. The screen test then projects
// with that view, the field of view and the screen size.
RykEnv* _gpCurrentEnv = nullptr;

namespace {

constexpr int kDefaultStackSize = 64;

}  // namespace

_rykMatrixStack::_rykMatrixStack(int capacity) : m_pArray(nullptr), m_pCurrent(nullptr), m_capacity(0), m_depth(0) {
    m_type = ZvTag("RYMS");
    void* p = capacity > 0 && static_cast<uint64_t>(capacity) * sizeof(RyMatrix) <= 0xFFFFFFFFu
                  ? RykHeapAlloc(static_cast<unsigned>(capacity * sizeof(RyMatrix)), 0)
                  : nullptr;
    if (!p) {
        // A constructor cannot return an error, so the state bit and the null m_pArray tell the
        // owner; Push and Pop then return null.
        m_state |= kRykStateNoMemory;
        return;
    }
    m_pArray = static_cast<RyMatrix*>(p);
    m_pCurrent = m_pArray;
    m_capacity = capacity;
    // Only the base needs a value, as Push fills a higher slot before making it current.
    RykMatrixUnit(m_pArray);
}

_rykMatrixStack::~_rykMatrixStack() {
    if (m_pArray) RykHeapFree(m_pArray, 0);
}

RyMatrix* _rykMatrixStack::Push() {
    // The base takes one slot, so a capacity of 64 allows 63 pushes.
    if (!m_pArray || m_depth + 1 >= m_capacity) return nullptr;
    m_pArray[m_depth + 1] = m_pArray[m_depth];
    m_pCurrent = &m_pArray[++m_depth];
    return m_pCurrent;
}

RyMatrix* _rykMatrixStack::Pop() {
    if (!m_pArray || m_depth == 0) return nullptr;
    m_pCurrent = &m_pArray[--m_depth];
    return m_pCurrent;
}

RykEnv::RykEnv(int stackSize, unsigned lightCount)
    : m_pStack(nullptr),
      m_pCamera(nullptr),
      m_lightCount(0),
      m_pLights(nullptr),
      m_fogSwitch(0),
      m_fogColor{0.0f, 0.0f, 0.0f, 0.0f},
      m_fogNear(300.0f),
      m_fogFar(1000.0f),
      m_screenWidth(1024),
      m_screenHeight(768),
      m_shadowMapDraw(0),
      m_shadowMap(0),
      m_shadowOffsetFactor(0.0f),
      m_shadowOffsetUnits(0.0f),
      m_backgroundColor(0),
      m_ambient{0.0f, 0.0f, 0.0f, 0.0f} {
    m_type = ZvTag("RYSB");
    RykMatrixUnit(&m_projection);
    m_pStack = new _rykMatrixStack(stackSize < 0 ? kDefaultStackSize : stackSize);
    // A stack without its array is dropped, so the other methods need to test only m_pStack.
    if (m_pStack && !m_pStack->m_pArray) {
        delete m_pStack;
        m_pStack = nullptr;
    }
    m_pCamera = new RykCamera;
    if (!m_pStack || !m_pCamera) m_state |= kRykStateNoMemory;
    // Dividing keeps the size from overflowing: at 72 bytes a record, up to 59652323 records fit
    // in 32 bits. Failing to get the lights leaves the count at 0 and does not set the no-memory
    // bit.
    if (lightCount && lightCount <= 0xFFFFFFFFu / sizeof(_rykSpangleLightData)) {
        void* p = RykHeapAlloc(static_cast<unsigned>(lightCount * sizeof(_rykSpangleLightData)), 0);
        if (p) {
            m_pLights = static_cast<_rykSpangleLightData*>(p);
            m_lightCount = lightCount;
            for (unsigned i = 0; i < lightCount; ++i) new (&m_pLights[i]) _rykSpangleLightData;
            // Needed because the record constructor leaves memory as found, and a stray in-use
            // value would hide a record from GetEmptyLightData.
            ReleaseLightData();
        }
    }
}

RykEnv::~RykEnv() {
    delete m_pStack;
    delete m_pCamera;
    if (m_pLights) RykHeapFree(m_pLights, 0);
}

int RykEnv::PushMatrix() { return m_pStack && m_pStack->Push() ? 1 : 0; }
int RykEnv::PopMatrix() { return m_pStack && m_pStack->Pop() ? 1 : 0; }
RyMatrix* RykEnv::GetCurrentMatrix() { return m_pStack ? m_pStack->m_pCurrent : nullptr; }

void RykEnv::SetCurrentMatrix(const RyMatrix* m) {
    if (RyMatrix* c = GetCurrentMatrix()) *c = *m;
}

void RykEnv::SetApplicationCamera(RyVector* position, RyVector* target, RyVector* up, int fovy, float nearZ,
                                  float farZ, float aspect) {
    // Comes before the camera test so that the records are freed even without a camera.
    ReleaseLightData();
    if (!m_pCamera) return;
    m_pCamera->SetPosition(position);
    m_pCamera->SetTarget(target);
    m_pCamera->SetUpVector(up);
    m_pCamera->m_perspective = fovy;
    m_pCamera->m_near = nearZ;
    m_pCamera->m_far = farZ;
    m_pCamera->m_aspect = aspect;
    m_pCamera->UpdateMatrix();
    // The setters raised the flag; clearing it keeps this move from being taken for one made by
    // kernel code.
    m_pCamera->m_changed = 0;
}

void RykEnv::SetApplicationCamera(RyVector* position, RyVector* target, int fovy, float nearZ, float farZ,
                                  float aspect, int roll) {
    ReleaseLightData();
    if (!m_pCamera) return;
    m_pCamera->SetPosition(position);
    m_pCamera->SetTarget(target);
    m_pCamera->m_perspective = fovy;
    m_pCamera->m_near = nearZ;
    m_pCamera->m_far = farZ;
    m_pCamera->m_aspect = aspect;
    // Must follow the position, target and lens values, because SetRoll computes the up vector
    // from a record filled with them.
    m_pCamera->SetRoll(roll);
    m_pCamera->UpdateMatrix();
    m_pCamera->m_changed = 0;
}

// Does not claim the record: until the caller sets m_inUse, the next call returns the same one.
_rykSpangleLightData* RykEnv::GetEmptyLightData() {
    for (unsigned i = 0; i < m_lightCount; ++i)
        if (m_pLights[i].m_inUse == 0) return &m_pLights[i];
    return nullptr;
}

void RykEnv::ReleaseLightData() {
    for (unsigned i = 0; i < m_lightCount; ++i) m_pLights[i].m_inUse = 0;
}

void RykEnv::SetCurentFogParam() {
    RykFogSetSwitch(m_fogSwitch);
    RykFogSetColor(&m_fogColor);
    RykFogSetRange(m_fogNear, m_fogFar);
}

int RykEnv::CheckInnerScreen(RyVector* point, float radius, float* outX, float* outY) {
    if (!m_pCamera) return 0;
    const float w = static_cast<float>(m_screenWidth), h = static_cast<float>(m_screenHeight);
    const float t = RykTan(static_cast<int>(static_cast<float>(m_pCamera->m_perspective) * 0.5f));
    // Scale from view units to pixels at depth 1: a height of 768 and the default field of view
    // give about 927.
    const float s = h / (2.0f * t);
    RyVector q;
    RykMatrixCalcPoint(&q, m_pCamera->GetMatrix(), point);
    // View z is negative ahead of the camera, so radius - q.z is the depth of the sphere's far
    // side, and k is its inverse.
    const float k = -1.0f / (q.z - radius);
    // Screen y grows downward, hence the minus in a. For radius 0 at q (10, 10, -200), b is about
    // 4.64 and the point lands near (558, 338).
    const float a = -s * k, b = s * k;
    // As a is negative, q.y - radius gives the sphere's lower edge on screen; it is outside when
    // that edge is above the top or the upper edge is below the bottom.
    if ((q.y - radius) * a + h * 0.5f < 0.0f || (q.y + radius) * a + h * 0.5f > h) return 0;
    if ((q.x + radius) * b + w * 0.5f < 0.0f || (q.x - radius) * b + w * 0.5f > w) return 0;
    if (outX) *outX = w * 0.5f + q.x * b;
    if (outY) *outY = h * 0.5f + q.y * a;
    return 1;
}
