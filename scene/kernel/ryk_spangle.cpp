// Spangle base, the spangle object base of the QX model kind, and the spangle server.
#include "scene/kernel/ryk_spangle.h"

#include <new>

#include "scene/kernel/ryk_camera.h"
#include "scene/kernel/ryk_math.h"
#include "scene/kernel/ryk_server.h"
#include "scene/kernel/ryk_sort.h"

namespace {

// Gives spangles a neutral default for nearly every virtual, so callers such as the sort manager
// can use a spangle through its base pointer without knowing its kind. The object class below
// replaces some of these defaults with stored motion frames, link values and a surface number. The
// server keeps factories by kind and owns the sort manager, and this pointer holds the one server
// that the free functions at the end share. It is set once and must be erased before another
// server can take its place.
RykSpangleServer* _ryk_default_spangle_server = nullptr;

// Spangles start with blend mode 3, the kinds' normal blending.
constexpr int kDefaultBlendMode = 3;

// The 0 reports that no node was found, yet the output is still a usable unit matrix.
int Identity(RyMatrix* out) {
    RykMatrixUnit(out);
    return 0;
}

// Works on all four channels, alpha included, and does not clamp: adding 0.5 to 0.75 leaves 1.25.
// A mode outside the four leaves the colour unchanged.
void Combine(RyColorReal* c, RYK_COLOR_BLEND_MODE mode, const RyColorReal* k) {
    switch (mode) {
        case RYK_COLOR_BLEND_MUL:
            *c = {c->r * k->r, c->g * k->g, c->b * k->b, c->a * k->a};
            break;
        case RYK_COLOR_BLEND_ADD:
            *c = {c->r + k->r, c->g + k->g, c->b + k->b, c->a + k->a};
            break;
        case RYK_COLOR_BLEND_SUB:
            *c = {c->r - k->r, c->g - k->g, c->b - k->b, c->a - k->a};
            break;
        case RYK_COLOR_BLEND_SET:
            *c = *k;
            break;
    }
}

}  // namespace

// Both colours start at zero, so a multiply has no effect until a set, add or subtract has changed
// them. With attribute 0, the by-material flag puts a new spangle in the opaque pass only.
RykSpangleBase::RykSpangleBase()
    : m_materialColor{0, 0, 0, 0},
      m_generalColor{0, 0, 0, 0},
      m_blendMode(kDefaultBlendMode),
      m_priority(0),
      m_drawFlags(kRykDrawByMaterial),
      m_attribute(0) {
    m_type = ZvTag("RYSB");
    RykMatrixUnit(&m_matrix);
}

RykSpangleBase::~RykSpangleBase() {}

// The sort still uses this -1: at priority 0 the key is -1, at priority 1 it is -1000001.
float RykSpangleBase::GetDistanceToCamera(RykCamera*) { return -1.0f; }

// No root is taken, so a limit compared with the result must be squared too: translation (3, 4, 0)
// against the origin gives 25, not 5.
float RykSpangleBase::GetDistanceToCamera(RyVector* point) {
    const float dx = m_matrix.m[12] - point->x, dy = m_matrix.m[13] - point->y, dz = m_matrix.m[14] - point->z;
    return dx * dx + dy * dy + dz * dz;
}

float RykSpangleBase::GetZDistanceToCamera(RykCamera*) { return -1.0f; }
int RykSpangleBase::GetNodeMatrix(RyMatrix* out, unsigned) { return Identity(out); }
int RykSpangleBase::GetNodeConverted(RyMatrix* out, const RyMatrix*, int) { return Identity(out); }
int RykSpangleBase::GetNodeMatrix(RyMatrix* out, char*) { return Identity(out); }
int RykSpangleBase::GetNodeConverted(RyMatrix* out, const RyMatrix*, char*) { return Identity(out); }
// Unlike the node queries above, this returns 1 and leaves the output matrix unwritten.
int RykSpangleBase::GetCalculateMotionMoved(RyMatrix*, unsigned, float) { return 1; }
void RykSpangleBase::ServerPreExec() {}
void RykSpangleBase::ServerExec() {}
void RykSpangleBase::ServerDraw(unsigned char) {}
void RykSpangleBase::ServerPostExec() {}
void RykSpangleBase::SetUV(unsigned, float, float) {}
void RykSpangleBase::SetUV(unsigned, float, float, float, float) {}
void RykSpangleBase::ClearUV() {}
void RykSpangleBase::AddUV(unsigned, float, float) {}
void RykSpangleBase::AddUV(unsigned, float, float, float, float) {}
void RykSpangleBase::SetMotionFrame(float) {}
void RykSpangleBase::SetMotionFrame(unsigned, float) {}
float RykSpangleBase::GetMotionFrame(unsigned) { return 0.0f; }
void RykSpangleBase::SetZeroZedozoActionNo(unsigned) {}
RykEssenceBase* RykSpangleBase::GetTexture() { return nullptr; }
void RykSpangleBase::SetTextureSurfaceNumber(unsigned) {}
int RykSpangleBase::GetTextureSurfaceNumber() { return -1; }
float RykSpangleBase::GetMotionLinkFrame() { return 0.0f; }
float RykSpangleBase::GetMotionLinkRate() { return 0.0f; }
void RykSpangleBase::SetMotionLinkFrame(float, float) {}
float RykSpangleBase::GetZeroZedozoMotionMaxFrame() { return 0.0f; }
int RykSpangleBase::InitMultiDrawObject(int, RyMatrix*) { return 0; }
void RykSpangleBase::DirectDrawInitial(RyMatrix*) {}

void RykSpangleBase::CtrlMaterialColor(RYK_COLOR_BLEND_MODE mode, const RyColorReal* color) {
    Combine(&m_materialColor, mode, color);
}

void RykSpangleBase::CtrlGeneralColor(RYK_COLOR_BLEND_MODE mode, const RyColorReal* color) {
    Combine(&m_generalColor, mode, color);
}

RykSpangleObject::RykSpangleObject() : m_frames{0, 0, 0}, m_linkFrame(0), m_linkRate(0), m_surface(-1) {
    // Runs after the base constructor and so replaces the tag set there.
    m_type = ZvTag("RBPM");
}

RykSpangleObject::~RykSpangleObject() {}

int RykSpangleObject::AttachResource(RykEssenceBase*) { return 0; }
void RykSpangleObject::ServerDraw(unsigned char) {}
void RykSpangleObject::SetMotionFrame(float frame) { m_frames[0] = frame; }
// Slots past the three frames are ignored (read as 0).
void RykSpangleObject::SetMotionFrame(unsigned slot, float frame) {
    // The slot is unsigned, so a negative argument turns into a huge value and is ignored as well.
    if (slot < 3) m_frames[slot] = frame;
}
float RykSpangleObject::GetMotionFrame(unsigned slot) { return slot < 3 ? m_frames[slot] : 0.0f; }
void RykSpangleObject::SetTextureSurfaceNumber(unsigned surface) { m_surface = static_cast<int>(surface); }
int RykSpangleObject::GetTextureSurfaceNumber() { return m_surface; }
float RykSpangleObject::GetMotionLinkFrame() { return m_linkFrame; }
float RykSpangleObject::GetMotionLinkRate() { return m_linkRate; }
void RykSpangleObject::SetMotionLinkFrame(float frame, float rate) {
    m_linkFrame = frame;
    m_linkRate = rate;
}
void RykSpangleObject::DirectDrawInitial(RyMatrix*) {}

RykSpangleServer::RykSpangleServer(unsigned capacity) : m_pSortManager(nullptr), m_buckets{} {
    m_type = ZvTag("RSGS");
    m_state &= ~kRykStateServerClear;
    // The sort manager counts in int, so a capacity above 0x7FFFFFFF gets no manager, just as 0
    // does; users of the pointer must allow for null.
    if (capacity && capacity <= 0x7FFFFFFFu) m_pSortManager = new RykSpangleSortManager(static_cast<int>(capacity));
}

RykSpangleServer::~RykSpangleServer() {
    // Frees only the registry nodes; spangles made by the factories are not tracked here.
    _rykServerClear(m_buckets);
    delete m_pSortManager;
}

// Returns 0 for a null argument, an id already present or a failed allocation. The id function is
// called twice, so it should give the same answer each time. Kinds 0 and 5 share bucket 0 and are
// told apart by the stored id.
int RykSpangleServer::AttachSpangle(RykSpangleSetupFunc factory, RykMatchingIdFunc id) {
    return _rykServerAttach(m_buckets, factory, id);
}

// Hands back the factory without calling it, or null for an unregistered kind.
RykSpangleSetupFunc RykSpangleServer::_GetSpangleSetup(unsigned kind) const { return _rykServerFind(m_buckets, kind); }

RykSpangleServer* _rykGetDefaultSpangleServer() { return _ryk_default_spangle_server; }

int RykSetDefaultSpangleServer(RykSpangleServer* server) {
    // The first server stays: a second call returns 0 and changes nothing.
    if (_ryk_default_spangle_server) return 0;
    _ryk_default_spangle_server = server;
    return 1;
}

// Only forgets the pointer; deleting the server remains the caller's task.
void RykEraseDefaultSpangleServer() { _ryk_default_spangle_server = nullptr; }
