// Render environments: life cycle and the environment list, recording, the matrix stack, the
// copy-on-write attribute and light pack with their stacks, the GL state caches, the scene
// kernel coupling and the frame-end clean-up.
#include "renderer/qb_env.h"

#include <GL/gl.h>

#include <cstring>
#include <new>

#include "framework/kf_vorn/kf_context.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "qxlib/DrawPrim/qxprim.h"
#include "qxlib/Material/qxmaterial.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_kernel_link.h"
#include "renderer/qb_model.h"
#include "renderer/qb_notify.h"
#include "renderer/qb_screen.h"
#include "renderer/qb_system.h"
#include "renderer/qb_texture.h"

// Records draw entries into two fixed lists and keeps the state that drawing them needs. TakeEntry
// claims a slot, stamps it with the current matrix, control word and sort key, and leaves data and
// func for the caller. The attribute and light pack in force are reached through pointers that
// move from the env's own record to copies in entry work, so records already handed out keep their
// values. While drawing, the _setup methods compare record addresses with the last ones sent and
// skip repeats. _cleanupEntry ends the frame by folding the current records back into the env and
// emptying both lists.
QbEnv* _qb_env_top;
// The destructor clears this pointer and the next one when they name the env being destroyed, so
// neither is left dangling.
QbEnv* _qb_env_current;
QbEnv* _qb_env_render;

namespace {

// Null until a link is set. _initEnv reads it once per env, so an env built before the link is set
// has no kernel env, and its SetRyk calls do nothing.
const QbKernelLink* gKernel;

template <class T>
using StackUnit = QbEnvStackUnit<T>;

// Appends a byte copy of the record to the last unit of the chain, adding a unit when there is
// none or the last is full. It returns false only when the heap gives no unit, and the stack is
// then unchanged.
template <class T>
bool StackPush(StackUnit<T>*& head, const T& record) {
    StackUnit<T>* last = head;
    while (last && last->next) last = last->next;
    if (!last || last->count == StackUnit<T>::kRecords) {
        auto* unit = static_cast<StackUnit<T>*>(QbSystemHeapAlloc(int(sizeof(StackUnit<T>))));
        if (!unit) return false;
        unit->next = nullptr;
        unit->count = 0;
        if (last)
            last->next = unit;
        else
            head = unit;
        last = unit;
    }
    std::memcpy(&last->records[last->count++], &record, sizeof record);
    return true;
}

// Takes the newest record, which sits in the last unit. False means the stack was empty and out is
// untouched.
template <class T>
bool StackPop(StackUnit<T>*& head, T* out) {
    StackUnit<T>* prev = nullptr;
    StackUnit<T>* last = head;
    while (last && last->next) {
        prev = last;
        last = last->next;
    }
    if (!last || last->count == 0) return false;
    std::memcpy(out, &last->records[--last->count], sizeof *out);
    // The first unit stays allocated even when empty, so a stack that swings between zero and one
    // record does not go to the heap each time. With kRecords + 1 records, one pop frees the
    // second unit and leaves the first full.
    if (last->count == 0 && prev) {  // an emptied unit behind the first is given back
        prev->next = nullptr;
        QbSystemHeapFree(last);
    }
    return true;
}

// StackPop frees later units as they empty, so a second unit means records remain, and only a lone
// first unit can have a count of zero.
template <class T>
bool StackEmpty(const StackUnit<T>* head) {
    return !head || (head->count == 0 && !head->next);
}

template <class T>
void StackFree(StackUnit<T>*& head) {
    while (head) {
        StackUnit<T>* next = head->next;
        QbSystemHeapFree(head);
        head = next;
    }
}

}  // namespace

void QbEnvSetKernelLink(const QbKernelLink* link) { gKernel = link; }
const QbKernelLink* QbEnvGetKernelLink() { return gKernel; }

// Maps a view depth to a 40-bit integer that never falls as d rises, so depths can be compared as
// plain integers. Bit 39 marks positive depths. Beyond 1 in size the reciprocal is used, which
// gives near depths more steps than far ones: 2.0 gives 67108863 << 12 with bit 39, 0.5 gives 2047
// with bit 39, -0.5 gives 2048 << 27, and -2.0 gives 67108864. The result fits the low 40 bits
// that TakeEntry leaves zero in the key.
uint64_t QbEnvDistanceCode(float d) {
    if (d > 1.0f) return uint64_t(134217727u - uint32_t(134217728.0f / d)) << 12 | 1ull << 39;
    if (d > 0.0f) return uint64_t(uint32_t(d * 4095.0f)) | 1ull << 39;
    if (d > -1.0f) return uint64_t(4095u - uint32_t(-d * 4095.0f)) << 27;
    return uint64_t(uint32_t(134217728.0f / -d));
}

// Without bounds, data or a model object, the depth is that of the matrix origin. Otherwise it is
// that of the object's centre, moved by the radius for types 1 and 2: a centre at z -10 with
// radius 2 gives -8 for type 1, -12 for type 2 and -10 for other types. A set bounds flag means
// that data starts with a QbEnvEntryModelHead, because it is cast to one here.
float QbEnvEntryWork::GetDistance(const KfMatrixQXGL* cameraSpace, unsigned type) const {
    const QbModel* model = bounds && data ? static_cast<const QbEnvEntryModelHead*>(data)->model : nullptr;
    const QXS_OBJECT* object = model ? model->GetQxObject() : nullptr;
    if (!object) return cameraSpace->m[14];
    const KfVectorQXGL centre = {object->center.x, object->center.y, object->center.z, 1.0f};
    KfVectorQXGL p;
    KfCalcPoint(&p, cameraSpace, &centre);
    if (type == 1) return p.z + object->radius;
    if (type == 2) return p.z - object->radius;
    return p.z;
}

// ---- life cycle -----------------------------------------------------------------------------

QbEnv::QbEnv() { _initEnv(); }

QbEnv::QbEnv(int capacity, int kernelCapacity) {
    // Create begins with Destroy, which frees whatever the stack and list members hold, so they
    // have to be nulled first.
    _initEnv();
    Create(capacity, kernelCapacity);
}

void QbEnv::_initEnv() {
    m_type = kQbTagEnv;
    m_prev = nullptr;
    // The env goes in at the head of the global list, which _qbEnvSystemCleanupAll walks at frame
    // end.
    m_next = _qb_env_top;
    if (m_next) m_next->m_prev = this;
    _qb_env_top = this;
    m_texture = nullptr;
    m_textureIndex = -1;
    m_textureUnit = nullptr;
    m_matrixStack = nullptr;
    m_attrStack = nullptr;
    m_lightStack = nullptr;
    m_main = List();
    m_kernel = List();
    std::memset(m_volumes, 0, sizeof m_volumes);
    m_targetColour = m_targetDepth = nullptr;
    m_copyMode = 0;
    m_pbuffer = 0;
    m_pbufferContext = nullptr;
    m_kernelEnv = gKernel ? gKernel->createEnv() : nullptr;
    m_distanceType = 0;
    m_renderedEmpty = 0;
    m_bufferFullReported = 0;
    _initParameter();
}

// Points the env back at its own attribute and light pack and forgets what was last sent. The own
// light pack is cleared, but the contents of the own attribute are left as they are.
void QbEnv::_initParameter() {
    m_attr = &m_ownAttr;
    m_attrShared = 0;
    m_lastModelState = m_lastModelPart = m_lastPrimitivePart = nullptr;
    std::memset(&m_ownLight, 0, sizeof m_ownLight);
    m_ownLight.lightMask = kQbLightMaskAll;
    m_light = &m_ownLight;
    m_lightShared = 0;
    m_lastLight = nullptr;
    m_lastLightMask = kQbLightMaskAll;
    std::memset(&m_kernelLight, 0, sizeof m_kernelLight);
    m_kernelLight.lightMask = kQbLightMaskAll;
    m_camera = nullptr;
    m_screen = nullptr;
    KfUnitMatrix(&m_cameraMatrix);
    m_drawControlIndex = 1;
    std::memset(m_drawControl, 0, sizeof m_drawControl);
}

// On failure the list is left untouched, and the caller frees whatever else it had already built.
bool QbEnv::AllocList(List& list, int capacity) {
    if (capacity < 0) return false;
    // Entries, works and matrix pairs in one block; the matrices 64-byte aligned.
    const size_t entries = sizeof(QbEnvEntry) * size_t(capacity), works = sizeof(QbEnvEntryWork) * size_t(capacity);
    const size_t matrices = 2 * sizeof(KfMatrixQXGL) * size_t(capacity);
    // The slack covers the three alignment steps, which can move the pointers by at most 15 + 15 +
    // 63 = 93 bytes.
    const size_t bytes = entries + works + matrices + 3 * 64;
    // The heap call takes an int, so a larger size would be cut short by the cast.
    if (bytes > 0x7FFFFFFF) return false;
    auto* block = static_cast<uint8_t*>(QbSystemHeapAlloc(int(bytes)));
    if (!block) return false;
    auto align = [](uint8_t* p, uintptr_t a) { return reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(p) + a - 1) & ~(a - 1)); };
    uint8_t* e = align(block, 16);
    uint8_t* w = align(e + entries, 16);
    uint8_t* m = align(w + works, 64);
    // The unaligned address is kept because it is the one to give back to the heap; entries may
    // start a few bytes later.
    list.block = block;
    list.capacity = capacity;
    list.entries = reinterpret_cast<QbEnvEntry*>(e);
    list.works = reinterpret_cast<QbEnvEntryWork*>(w);
    list.matrices = reinterpret_cast<KfMatrixQXGL*>(m);
    list.count = 0;
    return true;
}

void QbEnv::FreeList(List& list) {
    if (list.block) QbSystemHeapFree(list.block);
    list = List();
}

// Drops the previous stacks and lists, then builds new ones, so entries taken earlier are invalid
// afterwards. A negative kernelCapacity means the same as capacity. If one allocation fails, those
// that succeeded are released, the error bit is set and 0 is returned; after the constructor, that
// bit is the only sign of failure.
int QbEnv::Create(int capacity, int kernelCapacity) {
    m_status &= ~kZvStatusError;
    Destroy();
    if (kernelCapacity < 0) kernelCapacity = capacity;
    m_matrixStack = new (std::nothrow) QbMatrixStack(kQbEnvMatrixDepth, QbSystemHeapGet());
    if (!m_matrixStack || !m_matrixStack->Top() || !AllocList(m_main, capacity) || !AllocList(m_kernel, kernelCapacity)) {
        QbNotify(3, 87);
        m_status |= kZvStatusError;
        Destroy();
        return 0;
    }
    _initParameter();
    return 1;
}

// Each pointer is nulled once freed, so a repeated call finds nothing to release. Create relies on
// this both at its start and on failure.
int QbEnv::Destroy() {
    StackFree(m_attrStack);
    StackFree(m_lightStack);
    delete m_matrixStack;
    m_matrixStack = nullptr;
    FreeList(m_main);
    FreeList(m_kernel);
    return 1;
}

QbEnv::~QbEnv() {
    _setRenderTextureSurface(nullptr, nullptr, 0);
    Destroy();
    if (m_prev)
        m_prev->m_next = m_next;
    else if (_qb_env_top == this)
        _qb_env_top = m_next;
    if (m_next) m_next->m_prev = m_prev;
    if (_qb_env_current == this) _qb_env_current = nullptr;
    if (_qb_env_render == this) _qb_env_render = nullptr;
    if (m_kernelEnv && gKernel) gKernel->deleteEnv(m_kernelEnv);
    m_kernelEnv = nullptr;
    m_type = ZvTag("DEAD");
}

// ---- recording ------------------------------------------------------------------------------

QbEnvEntry* QbEnv::TakeEntry(List& list, unsigned kind, unsigned sub) {
    // A full list yields a notice and a null entry, which the caller has to check for.
    if (list.count >= list.capacity) return QbNotify(3, 88), nullptr;
    const int i = list.count++;
    QbEnvEntry* e = list.entries + i;
    e->work = list.works + i;
    // Each entry owns two matrices, so entry 3 uses matrices 6 and 7. The model matrix is copied
    // from the stack top, so later changes to the stack do not reach the entry.
    e->matrices = list.matrices + 2 * i;
    if (m_matrixStack && m_matrixStack->Top())
        *e->Model() = *m_matrixStack->Top();
    else
        KfUnitMatrix(e->Model());
    // An entry whose data stays null is passed over by the model and volume draw functions, which
    // return at once.
    e->work->data = nullptr;
    e->work->func = nullptr;
    e->work->control = m_attr->control;
    e->work->bounds = 0;
    // Kind is the strongest part of the key, then sort group, then the low four bits of sub. Kind
    // 1, group 2 and sub 3 give 0x10002300 here and a key of 0x1000230000000000.
    const uint32_t high = uint32_t(kind) << 28 | uint32_t(m_attr->sortGroup) << 12 | (sub & 15) << 8;
    e->key = uint64_t(high) << 32;
    return e;
}

QbEnvEntry* QbEnv::_getEntryEx(unsigned kind, unsigned sub) { return TakeEntry(m_main, kind, sub); }
QbEnvEntry* QbEnv::_getRykEntryEx(unsigned kind, unsigned sub) { return TakeEntry(m_kernel, kind, sub); }

KfMatrixQXGL* QbEnv::PushMatrix() { return m_matrixStack ? m_matrixStack->Push() : nullptr; }
KfMatrixQXGL* QbEnv::PopMatrix() { return m_matrixStack ? m_matrixStack->Pop() : nullptr; }
KfMatrixQXGL* QbEnv::GetCurrentMatrix() { return m_matrixStack ? m_matrixStack->Top() : nullptr; }
void QbEnv::SetCurrentMatrix(const KfMatrixQXGL* m) {
    if (KfMatrixQXGL* top = GetCurrentMatrix()) *top = *m;
}

// ---- attribute and light pack ---------------------------------------------------------------

void QbEnv::BufferFull() {
    // One message per frame is enough; _cleanupEntry arms it again.
    if (m_bufferFullReported) return;
    m_bufferFullReported = 1;
    ErrorPrint("prim buffer full.");
}

// A shared record is copied into entry work before it is written; without entry work it is
// written in place.
template <class T>
T* QbEnv::StackCopy(T*& current, int& shared) {
    if (shared) {
        auto* copy = static_cast<T*>(QbSystemGetEntryWork(sizeof(T)));
        if (!copy) {
            BufferFull();
            return current;
        }
        // Clearing the shared mark lets later writes go straight into this copy until the record
        // is shared again. When no entry work is left the mark stays set, so the next write tries
        // again.
        std::memcpy(copy, current, sizeof *copy);
        current = copy;
        shared = 0;
    }
    return current;
}

// The pushed record is never written again: the next write copies it first.
template <class T>
int QbEnv::StackPushRecord(QbEnvStackUnit<T>*& stack, T*& current, int& shared, const char* over) {
    if (!StackPush(stack, *current)) {
        ErrorPrint("%s", over);
        return 0;
    }
    // The stack holds its own bytes, so this does not protect the saved value. It moves the env to
    // a copy at a new address, leaving the old record unchanged for whoever still points at it.
    shared = 1;
    StackCopy(current, shared);
    return 1;
}

template <class T>
int QbEnv::StackPopRecord(QbEnvStackUnit<T>*& stack, T*& current, int& shared, const char* under) {
    T saved;
    if (!StackPop(stack, &saved)) {
        ErrorPrint("%s", under);
        return 0;
    }
    // The saved values are written through StackCopy, so a record still shared is replaced by a
    // copy and not overwritten.
    std::memcpy(StackCopy(current, shared), &saved, sizeof saved);
    return 1;
}

QbAttribute* QbEnv::_stackAttribute() { return StackCopy(m_attr, m_attrShared); }
int QbEnv::PushAttribute() { return StackPushRecord(m_attrStack, m_attr, m_attrShared, "attr stack over."); }
int QbEnv::PopAttribute() { return StackPopRecord(m_attrStack, m_attr, m_attrShared, "attr stack under."); }
QbLightPack* QbEnv::_stackLight() { return StackCopy(m_light, m_lightShared); }
int QbEnv::PushLight() { return StackPushRecord(m_lightStack, m_light, m_lightShared, "light stack over."); }
int QbEnv::PopLight() { return StackPopRecord(m_lightStack, m_light, m_lightShared, "light stack under."); }

// ---- textures -------------------------------------------------------------------------------

void QbEnv::SetTexture(QbTexture* texture, int index) {
    m_texture = texture;
    m_textureIndex = index;
    m_textureUnit = texture ? texture->GetUnit(index) : nullptr;
}

// Replaces only the unit; the texture and index from SetTexture stay as they were.
void QbEnv::SetTextureSurface(QbTextureSurface* surface) { m_textureUnit = surface ? surface->GetUnit() : nullptr; }
int QbEnv::_setupTexture(QbTexture* texture) { return texture ? texture->_setup(1) : 0; }
int QbEnv::_setupTextureUnit(QbTextureUnit* unit) { return unit ? unit->_setup(1) : 0; }

// ---- GL state caches ------------------------------------------------------------------------

void QbEnv::_setupAttributeModel(const QbAttribute* a) {
    if (a != m_lastModelState) {
        m_lastModelState = a;
        a->_setupFogMode();
        a->_setupBufferMode();
        a->_setupStencil();
        a->_setupMaterialCallBack();
        a->_setupTextureLODBias();
        a->_setupTextureDisable();
        a->_setupShaderUserProfile();
        a->_setupUser4ReflectVector();
    }
    // Model and primitive parts set texture mode and blending in different ways, so setting one
    // forgets the other. Model, primitive, model with the same attribute therefore runs this part
    // twice, while the state part above runs once.
    if (a != m_lastModelPart) {
        m_lastModelPart = a;
        m_lastPrimitivePart = nullptr;
        a->_setupTextureMode();
        a->_setupBlendModeModel();
        a->_setupControlModel();
    }
}

void QbEnv::_setupAttributePrimitive(const QbAttribute* a) {
    if (a != m_lastModelState) {
        m_lastModelState = a;
        a->_setupFogMode();
        a->_setupBufferMode();
        a->_setupStencil();
        a->_setupTextureLODBias();
        a->_setupUser4ReflectVector();
    }
    if (a != m_lastPrimitivePart) {
        m_lastPrimitivePart = a;
        m_lastModelPart = nullptr;
        a->_setupTextureModePrimitive();
        a->_setupBlendModePrimitive();
        a->_setupParameterPrimitive();
    }
}

// Sets only the common state part and leaves the model and primitive marks alone.
void QbEnv::_setupAttributeUlfrex(const QbAttribute* a) {
    if (a == m_lastModelState) return;
    m_lastModelState = a;
    a->_setupFogMode();
    a->_setupBufferMode();
    a->_setupStencil();
    a->_setupMaterialCallBack();
    a->_setupTextureLODBias();
    a->_setupTextureDisable();
    a->_setupShaderUserProfile();
    a->_setupUser4ReflectVector();
}

// A new pack is set up in full, under the camera matrix or a unit matrix when no camera is set;
// the same pack with another mask only has its mask changed. A chain of records sharing pack and
// mask thus costs one setup.
void QbEnv::_setupLight(QbLightPack* pack, unsigned mask) {
    if (pack != m_lastLight) {
        m_lastLight = pack;
        m_lastLightMask = mask;
        KfMatrixQXGL unit;
        KfUnitMatrix(&unit);
        pack->_setup(m_camera ? &m_cameraMatrix : &unit, mask);
    } else if (mask != m_lastLightMask) {
        m_lastLightMask = mask;
        pack->_setupLightMask(mask);
    }
}

// ---- scene kernel ---------------------------------------------------------------------------

int QbEnv::SetRykCamera() {
    if (!m_kernelEnv || !m_camera || !gKernel) return 0;
    QbKernelCamera c;
    m_camera->GetPosition(&c.position);
    m_camera->GetTarget(&c.target);
    m_camera->GetUpVector(&c.up);
    c.fovy = m_camera->GetQXFovy();
    c.nearZ = m_camera->GetQXZNear();
    c.farZ = m_camera->GetQXZFar();
    c.aspect = m_camera->GetQXAspect();
    gKernel->setApplicationCamera(m_kernelEnv, &c);
    return 1;
}

void QbEnv::SetRykDrawShadowMap(unsigned on) {
    if (m_kernelEnv && gKernel) gKernel->setShadowMapDraw(m_kernelEnv, on ? 1 : 0);
}
void QbEnv::SetRykMapShadowMap(unsigned map) {
    if (m_kernelEnv && gKernel) gKernel->setShadowMap(m_kernelEnv, map);
}
void QbEnv::SetRykDrawShadowPolygonOffset(float factor, float units) {
    if (m_kernelEnv && gKernel) gKernel->setShadowPolygonOffset(m_kernelEnv, factor, units);
}

void QbEnv::_setUpRykFog() {
    m_kernelAttr._setupFogMode();
    KfSendContextSystemFog();
    // The fog just sent belongs to the kernel's attribute, so all three marks are dropped and the
    // next entry sends its own state in full.
    m_lastModelState = m_lastModelPart = m_lastPrimitivePart = nullptr;
}

void QbEnv::_setUpRykAttribute() {
    _setUpRykFog();
    if (gKernel && gKernel->popCurrentTexParameter) gKernel->popCurrentTexParameter();
    // Offsets and bias left by earlier entries would otherwise carry over into the kernel's
    // drawing, as would the colour mask and depth settings reset below.
    for (int stage = 0; stage < kQxStageKindIndexCount; ++stage) {
        qxSetMaterialControlTextureOffsetGL(stage, 0, 0.0f, 0.0f);
        qxSetMaterialControlTextureLodBiasGL(stage, 0, 0.0f);
    }
    glColorMask(1, 1, 1, 1);
    glEnable(GL_DEPTH_TEST);
    qxSetPrimitive2DDepthMaskGL(GL_TRUE);
    qxSetPrimitive3DDepthMaskGL(GL_TRUE);
    qxSetPrimitive2DDepthFuncGL(GL_LEQUAL);
    qxSetPrimitive3DDepthFuncGL(GL_LEQUAL);
    m_lastModelState = nullptr;
}

void QbEnv::_setUpRykLight() {
    KfMatrixQXGL view;
    if (!gKernel || !gKernel->currentViewMatrix(&view)) KfUnitMatrix(&view);
    // Recording the kernel's pack as the last one makes the next entry's pack differ, so
    // _setupLight sets it up in full.
    m_lastLight = &m_kernelLight;
    m_kernelLight._updateLightSlot();
    m_kernelLight._setup(&view, kQbLightMaskAll);
    KfSendContextLight();
}

// ---- frame end ------------------------------------------------------------------------------

int QbEnv::_cleanupEntry() {
    // The current record may lie in entry work, which serves one frame, so its values are brought
    // home before the pointer is reset. This is how settings carry over to the next frame. The
    // test also avoids a memcpy of a record onto itself.
    if (m_attr != &m_ownAttr) std::memcpy(&m_ownAttr, m_attr, sizeof m_ownAttr);
    m_attr = &m_ownAttr;
    m_attrShared = 0;
    if (m_light != &m_ownLight) std::memcpy(&m_ownLight, m_light, sizeof m_ownLight);
    m_light = &m_ownLight;
    m_lightShared = 0;
    // Unbalanced pushes are only reported; the records stay on the stack and a later pop will
    // still return them.
    if (!StackEmpty(m_attrStack)) ErrorPrint("Attr stack was left.");
    if (!StackEmpty(m_lightStack)) ErrorPrint("Light stack was left.");
    // Only the counts are reset. The blocks are kept, and the next frame overwrites the same
    // slots, so entry pointers must not be held past this point.
    m_main.count = 0;
    m_kernel.count = 0;
    std::memset(m_volumes, 0, sizeof m_volumes);
    m_bufferFullReported = 0;
    return 1;
}

int _qbEnvSystemOpenLibrary() {
    _qb_env_current = nullptr;
    _qb_env_top = nullptr;
    return 1;
}

// Lets go of the list without destroying the envs on it; each is still freed by its own
// destructor.
int _qbEnvSystemCloseLibrary() {
    _qb_env_current = nullptr;
    _qb_env_top = nullptr;
    return 1;
}

void _qbEnvSystemCleanupAll() {
    for (QbEnv* e = _qb_env_top; e; e = e->m_next) e->_cleanupEntry();
}

QbScreen* _qbEnvGetCurrentScreen() { return _qb_env_current ? _qb_env_current->GetScreen() : nullptr; }
