// The texture system with its deferred uploads, texture units, texture containers and
// texture surfaces.
#include "renderer/qb_texture.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>
#include <new>

#include "framework/zv_heap.h"
#include "renderer/qb_notify.h"
#include "renderer/qb_qxtexture.h"

namespace {

QbTextureSystem* _qb_texture_current_system;

bool Tag(const uint8_t* p, const char* t) { return std::memcmp(p, t, 4) == 0; }

uint32_t Read32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

uint16_t Read16(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

// The next chunk after the one at `at`: its start + 8 + its size rounded down to 4.
uint64_t ChunkStep(const uint8_t* data, uint64_t at) { return at + 8 + (Read32(data + at + 4) & ~3u); }

bool IsImageChunk(const uint8_t* p) { return Tag(p, "DSCK") || Tag(p, "PVRT"); }

// The bytes an image chunk spans inside `available`: a head and its size word, or (a plain
// "DDS " image) everything that is left.
uint64_t ImageExtent(const uint8_t* p, uint64_t available) {
    if (available >= 8 && IsImageChunk(p)) {
        // The 64-bit sum keeps a size word near 4 GB from wrapping to a small extent. A chunk that
        // claims more than is left yields 0, which Next reports as failure.
        const uint64_t extent = 8 + uint64_t(Read32(p + 4));
        return extent <= available ? extent : 0;
    }
    return available;
}

// Drops one reference, deletes the unit when it was the last, and clears the holder's slot. Units
// start with no references and each holder adds its own, so a slot must have been counted before
// it is released here.
void Release(QbTextureUnit*& unit) {
    if (unit && --unit->m_refs <= 0) delete unit;
    unit = nullptr;
}

// Neither filter uses mipmaps: the targets have a single level, and OpenGL's default minifying
// filter would treat such a texture as incomplete.
void SetTargetFilters(GLint filter, GLint wrap) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// The null data allocates storage without filling it. The border depth of 1 makes lookups outside
// the map pass the less-or-equal comparison for reference depths up to 1. With compare off the
// stored depth itself is read, unfiltered and as luminance.
void MakeDepthTarget(unsigned w, unsigned h, bool compare) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, GLsizei(w), GLsizei(h), 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    SetTargetFilters(compare ? GL_LINEAR : GL_NEAREST, GL_CLAMP_TO_BORDER);
    const float border[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, compare ? GL_COMPARE_R_TO_TEXTURE : GL_NONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glTexParameteri(GL_TEXTURE_2D, GL_DEPTH_TEXTURE_MODE, GL_LUMINANCE);
}

}  // namespace

// ---- chunk reading --------------------------------------------------------------------------

QbTextureChunkWalk::QbTextureChunkWalk(const void* chunk, unsigned size)
    : m_data(static_cast<const uint8_t*>(chunk)), m_size(size), m_at(0), m_count(-1) {
    // The count starts at -1, meaning data that was not recognised, and the early returns leave it
    // there, except that an empty container sets it to 0.
    const uint8_t* d = m_data;
    if (!d || size < 4) return;
    bool container = true;
    int count = 1;
    if (Tag(d, "DDM ") || Tag(d, "PVMH")) {
        if (size < 12) return;
        // The DDM count is unsigned and the PVMH count signed: 0xFFFF means 65535 images in the
        // first and -1 in the second, which is then handled as empty.
        count = Tag(d, "DDM ") ? int(Read16(d + 10)) : int(int16_t(Read16(d + 10)));
    } else if (Tag(d, "DDS ") || Tag(d, "DSCK") || Tag(d, "PVRT")) {
        container = false;
    } else if (!Tag(d, "GBIX")) {
        return;
    }
    // Settled before any image is looked for, because an empty container need not have an image
    // chunk behind its heads.
    if (count <= 0) {
        m_count = 0;
        return;
    }
    if (container) {
        // Container heads are stepped over up to the first image.
        while (m_at + 8 <= m_size && (Tag(d + m_at, "DDM ") || Tag(d + m_at, "DSFN") || Tag(d + m_at, "GBIX") ||
                                      Tag(d + m_at, "PVMH")))
            m_at = ChunkStep(d, m_at);
        // Data that ends within the heads, or goes on with something other than an image chunk,
        // keeps the count at -1. Each step of the loop above moves at least 8 bytes, so it comes
        // to an end.
        if (m_at + 8 > m_size || !IsImageChunk(d + m_at)) return;
    }
    m_count = count;
}

// Does not count the images it hands out, so callers stop after Count() calls; after a plain DDS
// image the position would lie inside that image's own data. On failure the outputs and the
// position are unchanged.
bool QbTextureChunkWalk::Next(const uint8_t** image, size_t* extent) {
    if (m_count <= 0 || m_at >= m_size) return false;
    const uint64_t e = ImageExtent(m_data + m_at, m_size - m_at);
    if (!e) return false;
    *image = m_data + m_at;
    *extent = size_t(e);
    // A size word of 14 advances by 8 + 12 = 20 bytes. Where not even a head fits, the walk jumps
    // to its end.
    m_at = m_at + 8 <= m_size ? ChunkStep(m_data, m_at) : m_size;
    return true;
}

int QbTextureTableRead(const void* table, unsigned size, uint32_t* count, const uint8_t** entries) {
    const auto* d = static_cast<const uint8_t*>(table);
    if (!d || size < 12 || !Tag(d, "QTTB")) return 0;
    const uint64_t offset = Read32(d + 8);
    if (offset + 4 > size) return 0;
    const uint32_t n = Read32(d + offset);
    // The product is formed in 64 bits, so no count can wrap it. An offset of 16 with 3 entries
    // needs 16 + 4 + 12 = 32 bytes. The outputs are written only once this has passed.
    if (offset + 4 + 4 * uint64_t(n) > size) return 0;
    *count = n;
    *entries = d + offset + 4;
    return 1;
}

// ---- system ---------------------------------------------------------------------------------

QbTextureSystem::QbTextureSystem(ZvHeap* heap)
    : m_heap(heap),
      m_managed(nullptr),
      m_unitCount(0),
      m_loaded(nullptr),
      m_pendingHead(nullptr),
      m_pendingTail(nullptr),
      m_loadBackGround(0),
      m_loadBackGroundCopy(1) {
    // The initial flags make uploads immediate. Once background loading is switched on, images are
    // copied unless the copy flag is cleared as well.
    m_type = kQbTagTextureSystem;
}

QbTextureSystem::~QbTextureSystem() {
    if (m_managed) QbNotify(2, 25);
    // Units left alive must not reach the system that is gone.
    for (QbTextureUnit* u = m_managed; u; u = u->m_nextManage) u->m_system = nullptr;
    m_type = ZvTag("DEAD");
}

// Unit 0 is the newest, because _addManage inserts at the head, so an index shifts as units are
// made and deleted. The list can also hold failed units that m_unitCount leaves out. An index past
// the end gives null.
QbTextureUnit* QbTextureSystem::_getTextureUnit(unsigned n) const {
    QbTextureUnit* u = m_managed;
    for (unsigned i = 0; u && i < n; ++i) u = u->m_nextManage;
    return u;
}

void* QbTextureSystem::_allocTextureBuffer(unsigned size) {
    return m_heap ? m_heap->Alloc(size, 0) : ZvHeapAlign(size, 4, 0);
}

void QbTextureSystem::_freeTextureBuffer(void* p) { ZvHeapFree(p, 0); }

int _qbTextureSystemOpenLibrary() {
    _qb_texture_current_system = nullptr;
    return 1;
}

int _qbTextureSystemCloseLibrary() { return 1; }

int _qbTextureSystemInitQXGL(ZvHeap* heap, int) {
    int result = 1;
    if (_qb_texture_current_system) {
        QbNotify(3, 22);
        result = 0;
    } else if (!(_qb_texture_current_system = new (std::nothrow) QbTextureSystem(heap))) {
        QbNotify(4, 23);
        result = 0;
    }
    QbQxGenerateDummyTexture();
    return result;
}

int _qbTextureSystemFinishQXGL() {
    delete _qb_texture_current_system;
    _qb_texture_current_system = nullptr;
    QbQxReleaseDummyTexture();
    return 1;
}

QbTextureSystem* _qbTextureSystemGet() { return _qb_texture_current_system; }

int _qbTextureSystemGetTextureCount() {
    return _qb_texture_current_system ? _qb_texture_current_system->m_unitCount : 0;
}

QbTextureUnit* _qbTextureSystemGetTextureUnit(unsigned n) {
    return _qb_texture_current_system ? _qb_texture_current_system->_getTextureUnit(n) : nullptr;
}

// The value is looked at when a unit is made, so units already queued stay queued after a change.
// With 0, QbTextureSystemGetServerBusy answers 0 even while units wait and the flush leaves them
// alone; QbTextureSystemServerExecute still takes them.
void QbTextureSystemSetLoadBackGroundEnable(uint32_t value) {
    if (_qb_texture_current_system) _qb_texture_current_system->m_loadBackGround = value;
}
uint32_t QbTextureSystemGetLoadBackGroundEnable() {
    return _qb_texture_current_system ? _qb_texture_current_system->m_loadBackGround : 0;
}
void QbTextureSystemSetLoadBackGroundCopy(uint32_t value) {
    if (_qb_texture_current_system) _qb_texture_current_system->m_loadBackGroundCopy = value;
}
uint32_t QbTextureSystemGetLoadBackGroundCopy() {
    return _qb_texture_current_system ? _qb_texture_current_system->m_loadBackGroundCopy : 0;
}

int QbTextureSystemServerExecute() {
    QbTextureSystem* s = _qb_texture_current_system;
    if (!s) return QbNotify(3, 24), 0;
    // Uploads one unit per call, the longest waiting first, so a long queue is spread over many
    // calls.
    if (s->m_pendingHead) s->m_pendingHead->ExecLoad();
    return 1;
}

int QbTextureSystemGetServerBusy() {
    const QbTextureSystem* s = _qb_texture_current_system;
    return s && s->m_pendingHead && s->m_loadBackGround ? 1 : 0;
}

// Comes to an end because ExecLoad on the queue's head takes that unit off the queue on each pass.
int QbTextureSystemLoadBackGroundFlush() {
    while (QbTextureSystemGetServerBusy()) _qb_texture_current_system->m_pendingHead->ExecLoad();
    return 1;
}

ZvHeap* QbTextureSystemHeapGet() { return _qb_texture_current_system ? _qb_texture_current_system->m_heap : nullptr; }

void* QbTextureSystemHeapAlloc(unsigned size) {
    ZvHeap* h = QbTextureSystemHeapGet();
    return h ? h->Alloc(size, 0) : ZvHeapAlloc(size, 0);
}

void QbTextureSystemHeapFree(void* p) { ZvHeapFree(p, 0); }

int QbTextureSystemGetHeapStatus(ZvHeapStatus* status) {
    ZvHeap* h = QbTextureSystemHeapGet();
    if (!h) return QbNotify(3, 26), 0;
    h->GetStatus(status, 0);
    return 1;
}

int QbTextureSystemCollectGarbage() { return 1; }

// ---- unit -----------------------------------------------------------------------------------

void QbTextureUnit::_initParam() {
    m_type = kQbTagTextureUnit;
    m_surface = nullptr;
    m_nextManage = m_prevManage = nullptr;
    m_refs = 0;
    m_format = 0;
    m_pending = nullptr;
    m_pendingSize = 0;
    m_pendingOwned = 0;
    m_uploaded = 0;
    m_nextLoad = m_prevLoad = nullptr;
}

void QbTextureUnit::_addManage() {
    if (!m_system) return;
    m_prevManage = nullptr;
    m_nextManage = m_system->m_managed;
    if (m_nextManage) m_nextManage->m_prevManage = this;
    m_system->m_managed = this;
}

void QbTextureUnit::_removeManage() {
    if (!m_system) return;
    // A unit without a predecessor is either the head or not in the list at all; the comparison
    // keeps the second case from overwriting m_managed.
    if (m_prevManage)
        m_prevManage->m_nextManage = m_nextManage;
    else if (m_system->m_managed == this)
        m_system->m_managed = m_nextManage;
    if (m_nextManage) m_nextManage->m_prevManage = m_prevManage;
    m_nextManage = m_prevManage = nullptr;
}

// Appends at the tail, so uploads happen in the order the units were made. Needs a system, which
// both constructors check before they call _setDDSTexture.
void QbTextureUnit::_addLoad() {
    m_nextLoad = nullptr;
    m_prevLoad = m_system->m_pendingTail;
    if (m_prevLoad)
        m_prevLoad->m_nextLoad = this;
    else
        m_system->m_pendingHead = this;
    m_system->m_pendingTail = this;
}

// The same two links serve the pending queue and the loaded list, and a unit is on at most one of
// them. Comparing with the heads and the tail finds the one to repair. Deleting a unit that is
// still queued drops its image without an upload.
void QbTextureUnit::_removeLoad() {
    if (m_system) {
        QbTextureSystem* s = m_system;
        if (m_prevLoad) m_prevLoad->m_nextLoad = m_nextLoad;
        if (m_nextLoad) m_nextLoad->m_prevLoad = m_prevLoad;
        if (s->m_pendingHead == this) s->m_pendingHead = m_nextLoad;
        if (s->m_pendingTail == this) s->m_pendingTail = m_prevLoad;
        if (s->m_loaded == this) s->m_loaded = m_nextLoad;
    }
    m_nextLoad = m_prevLoad = nullptr;
    // Only a copy of our own is freed: a caller's image (a bank's memory) is only forgotten.
    if (m_pending && m_pendingOwned) ZvHeapFree(const_cast<void*>(m_pending), 0);
    m_pending = nullptr;
    m_pendingOwned = 0;
}

void QbTextureUnit::_loaded() {
    m_prevLoad = nullptr;
    m_nextLoad = m_system->m_loaded;
    if (m_nextLoad) m_nextLoad->m_prevLoad = this;
    m_system->m_loaded = this;
}

// Cuts the image down to its DDS part, then uploads it at once or queues it, depending on
// m_loadBackGround. After a failure the surface and a copied image may remain in the unit; its
// destructor clears them up.
int QbTextureUnit::_setDDSTexture(const void* image, size_t size, QXS_TEXINFO* info) {
    size_t ddsSize = 0;
    const uint8_t* dds = QbQxSkipTexSurfaceHeader(image, size, &ddsSize);
    const uint32_t bytes = dds ? QbQxGetDDSSize(dds, ddsSize) : 0;
    if (!bytes || bytes > ddsSize) return 0;
    m_surface = new (std::nothrow) QbQxTextureSurface();
    if (!m_surface) return 0;
    if (m_system->m_loadBackGround) {
        if (m_system->m_loadBackGroundCopy) {
            void* copy = m_system->_allocTextureBuffer((bytes + 3) & ~3u);
            if (!copy) {
                QbNotify(3, 32);
                return 0;
            }
            std::memcpy(copy, dds, bytes);
            m_pending = copy;
            m_pendingOwned = 1;
        } else {
            // Points straight into the caller's image, which has to stay valid until ExecLoad has
            // run or the unit is deleted.
            m_pending = dds;
            m_pendingOwned = 0;
        }
        m_pendingSize = bytes;
        if (!m_surface->SetupReq(m_pending, m_pendingSize, info)) return 0;
        // Queued only after SetupReq has succeeded, so the server does not meet a unit whose
        // surface was not prepared.
        _addLoad();
        return 1;
    }
    if (!m_surface->Setup(dds, bytes, info, 1, 1)) return 0;
    m_uploaded = 1;
    return 1;
}

QbTextureUnit::QbTextureUnit(QbTextureSystem* system, const void* image, size_t size, QXS_TEXINFO* info, unsigned) {
    _initParam();
    m_system = system;
    // Linked before the set-up can fail, so a failed unit is in the managed list too until it is
    // deleted. The creator has to check Failed() and delete it; m_unitCount never includes it.
    _addManage();
    if (!system || !_setDDSTexture(image, size, info)) {
        QbNotify(3, 36);
        m_status |= kZvStatusError;
        return;
    }
    m_status |= kQbUnitMade;
    ++system->m_unitCount;
}

QbTextureUnit::QbTextureUnit(QbTextureSystem* system, QXS_TEXINFO* info, unsigned width, unsigned height,
                             unsigned format, const void* image, size_t size) {
    _initParam();
    m_system = system;
    m_format = format;
    _addManage();
    bool ok = system != nullptr;
    // The top byte selects the kind: a format of 0x12000034 gives 0x12000000. The whole value is
    // kept in m_format.
    const uint32_t kind = format & 0xFF000000u;
    if (ok && kind == kQbTexNone) {
        // This kind has no surface, so _getTexInfo gives null and the width and height read as 0.
        // It counts as uploaded so that it does not hold back the list in QbTexture::_setup.
        m_uploaded = 1;
    } else if (ok && (kind == kQbTexColorTarget || kind == kQbTexDepthCompareTarget || kind == kQbTexDepthTarget ||
                      kind == kQbTexNameOnly)) {
        m_surface = new (std::nothrow) QbQxTextureSurface();
        ok = m_surface && m_surface->SetupNullTexture(info, width, height, 1, 1);
        if (ok) {
            // The calls below act on whatever is bound to GL_TEXTURE_2D, so the unit's own texture
            // goes there first, and the binding is left changed. A kQbTexNameOnly unit gets no
            // storage in this constructor.
            glBindTexture(GL_TEXTURE_2D, info->texture);
            if (kind == kQbTexColorTarget) {
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, GLsizei(width), GLsizei(height), 0, GL_LUMINANCE,
                             GL_UNSIGNED_BYTE, nullptr);
                SetTargetFilters(GL_LINEAR, GL_CLAMP);
            } else if (kind == kQbTexDepthCompareTarget || kind == kQbTexDepthTarget) {
                MakeDepthTarget(width, height, kind == kQbTexDepthCompareTarget);
            }
            m_uploaded = 1;
        }
    } else if (ok) {
        // Every other kind is taken as an image: width and height play no part, and the upload may
        // be deferred.
        ok = _setDDSTexture(image, size, info) != 0;
    }
    if (!ok) {
        QbNotify(3, 36);
        m_status |= kZvStatusError;
        return;
    }
    m_status |= kQbUnitMade;
    ++system->m_unitCount;
}

QbTextureUnit::~QbTextureUnit() {
    // When the system was destroyed first, m_system is null: both list steps are skipped, but an
    // owned image copy is still freed here.
    _removeLoad();
    _removeManage();
    delete m_surface;
    m_surface = nullptr;
    if (m_system && Made()) --m_system->m_unitCount;
    m_type = ZvTag("DEAD");
}

int QbTextureUnit::ExecLoad() {
    if (m_pending) {
        if (m_surface) m_surface->SetupExec(m_pending, m_pendingSize);
        if (m_pendingOwned) ZvHeapFree(const_cast<void*>(m_pending), 0);
        // Cleared before the list handling, because _removeLoad frees an owned m_pending and would
        // otherwise free the same copy again.
        m_pending = nullptr;
        m_pendingOwned = 0;
        m_uploaded = 1;
    }
    // The head of the queue moves on to the loaded list; its successor is read first, since
    // _loaded overwrites the links. A unit further back, reached when _reload forces its upload,
    // is only unlinked and joins no other list.
    if (m_system && m_system->m_pendingHead == this) {
        m_system->m_pendingHead = m_nextLoad;
        if (m_nextLoad)
            m_nextLoad->m_prevLoad = nullptr;
        else
            m_system->m_pendingTail = nullptr;
        _loaded();
    } else {
        _removeLoad();
    }
    return 1;
}

int QbTextureUnit::_reload(QXS_TEXINFO* info, const void* image, size_t size) {
    // A waiting image is uploaded first; left in the queue, it would later be written over the new
    // one.
    if (m_pending) ExecLoad();
    if (!m_surface) return QbNotify(3, 37), 0;
    if (info && m_uploaded && m_surface->GetTextureInfo()) *info = *m_surface->GetTextureInfo();
    m_surface->Reload(image, size, m_surface->GetTextureInfo());
    return 1;
}

const QXS_TEXINFO* QbTextureUnit::_getTexInfo() const { return m_surface ? m_surface->GetTextureInfo() : nullptr; }
uint32_t QbTextureUnit::_getWidth() const { return m_surface ? m_surface->m_width : 0; }
uint32_t QbTextureUnit::_getHeight() const { return m_surface ? m_surface->m_height : 0; }

// ---- texture container ----------------------------------------------------------------------

void QbTexture::Init() {
    m_type = kQbTagTexture;
    m_count = 0;
    m_units = nullptr;
    m_list = nullptr;
    m_listComplete = 0;
}

// Leaves either both arrays or neither, so code that has found a unit in a container can use its
// m_list without another test. The count must be above 0, which each constructor checks
// beforehand.
bool QbTexture::AllocateLists(int count) {
    m_units = static_cast<QbTextureUnit**>(ZvHeapAlloc(unsigned(count) * sizeof(QbTextureUnit*), 0));
    m_list = static_cast<QXS_TEXLIST*>(ZvHeapAlloc(unsigned(qxEstimateTexlistSize(count)), 0));
    if (!m_units || !m_list) {
        if (m_units) ZvHeapFree(m_units, 0);
        if (m_list) ZvHeapFree(m_list, 0);
        m_units = nullptr;
        m_list = nullptr;
        QbNotify(3, 32);
        m_status |= kZvStatusError;
        return false;
    }
    // Null slots let the destructor and GetUnit cope with a container that was filled only in
    // part.
    std::memset(m_units, 0, unsigned(count) * sizeof(QbTextureUnit*));
    qxSetUpTexlist(&m_list, count, m_list);
    m_count = count;
    return true;
}

QbTexture::QbTexture(const void* chunk, unsigned size, unsigned) : QbContainer(nullptr, 0) {
    Init();
    if (!Failed()) _qbTextureCnkCore(chunk, size);
}

void QbTexture::_qbTextureCnkCore(const void* chunk, unsigned size) {
    QbTextureChunkWalk walk(chunk, size);
    if (walk.Count() < 0) {
        QbNotify(3, 28);
        m_status |= kZvStatusError;
        return;
    }
    if (walk.Count() == 0) {
        QbNotify(1, 37);  // empty: neither done nor in error
        return;
    }
    const int count = walk.Count();
    if (!AllocateLists(count)) return;
    for (int i = 0; i < count; ++i) {
        const uint8_t* image = nullptr;
        size_t extent = 0;
        if (!walk.Next(&image, &extent)) {
            QbNotify(3, 28);  // the chunk ends before its images do
            m_status |= kZvStatusError;
            return;
        }
        auto* unit = new (std::nothrow) QbTextureUnit(_qb_texture_current_system, image, extent, &m_list->entries[i]);
        if (!unit) {
            QbNotify(3, 33);
            m_status |= kZvStatusError;
            return;
        }
        if (unit->Failed()) {
            QbNotify(3, 36);
            // Nobody holds the unit yet, so it is deleted directly and not through Release. Units
            // of earlier images stay in m_units and are released with the container.
            delete unit;
            m_status |= kZvStatusError;
            return;
        }
        ++unit->m_refs;
        m_units[i] = unit;
    }
    m_delayCount = 0;
    m_status |= kZvStatusDone;
}

// Makes no textures of its own: each slot shares a unit of base or of one of the containers
// through the reference count, so the units live on when those are deleted.
QbTexture::QbTexture(const void* table, unsigned size, QbTexture* base, QbTexture* const* containers,
                     int containerCount)
    : QbContainer(nullptr, 0) {
    Init();
    if (Failed()) return;
    if (!base && !containers) {
        QbNotify(3, 48);
        m_status |= kZvStatusError;
        return;
    }
    uint32_t n = 0;
    const uint8_t* entries = nullptr;
    if (!QbTextureTableRead(table, size, &n, &entries)) {
        QbNotify(3, 28);
        m_status |= kZvStatusError;
        return;
    }
    if (n == 0) return;
    // Without containers, a table longer than base is turned away with neither the done nor the
    // error bit set. An empty table ends the same way, without a notification.
    if (!containers && (!base || uint32_t(base->m_count) < n)) {
        QbNotify(1, 47);
        return;
    }
    if (!AllocateLists(int(n))) return;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t entry = Read32(entries + 4 * i);
        const QbTexture* from = nullptr;
        int index = 0;
        // Below 0x1000000 an entry is an index into base. From there on, bits 16 to 23 choose the
        // container and the low 16 bits the unit: 0x01020003 means unit 3 of containers[2]. A
        // container number that is out of range or null falls back to unit 0 of the first
        // container.
        if (entry < 0x1000000) {
            from = base;
            index = int(entry & 0xFFFFFF);
        } else {
            const int c = int((entry >> 16) & 0xFF);
            index = int(entry & 0xFFFF);
            if (containers && c < containerCount && containers[c]) {
                from = containers[c];
            } else {
                from = containers ? containers[0] : nullptr;
                index = 0;
            }
        }
        QbTextureUnit* unit = from ? from->GetUnit(index) : nullptr;
        if (!unit) {
            QbNotify(3, 29);
            m_status |= kZvStatusError;
            // The loop goes on, so a container with a bad entry keeps its good units and ends up
            // with both the error and the done bit.
            continue;
        }
        m_list->entries[i] = from->m_list->entries[index];
        ++unit->m_refs;
        m_units[i] = unit;
    }
    m_delayCount = 0;
    m_status |= kZvStatusDone;
}

QbTexture::QbTexture(const QbTextureSurface* const* surfaces, int count) : QbContainer(nullptr, 0) {
    Init();
    if (Failed() || count <= 0 || !surfaces) return;
    if (!AllocateLists(count)) return;
    for (int i = 0; i < count; ++i) {
        QbTextureUnit* unit = surfaces[i] ? surfaces[i]->GetUnit() : nullptr;
        if (!unit) {
            QbNotify(3, 49);
            m_status |= kZvStatusError;
            continue;
        }
        if (const QXS_TEXINFO* info = unit->_getTexInfo()) m_list->entries[i] = *info;
        ++unit->m_refs;
        m_units[i] = unit;
    }
    m_delayCount = 0;
    m_status |= kZvStatusDone;
}

QbTexture::~QbTexture() {
    for (int i = 0; m_units && i < m_count; ++i) Release(m_units[i]);
    if (m_units) ZvHeapFree(m_units, 0);
    if (m_list) ZvHeapFree(m_list, 0);
    m_units = nullptr;
    m_list = nullptr;
}

QbTextureUnit* QbTexture::GetUnit(int index) const {
    return m_units && index >= 0 && index < m_count ? m_units[index] : nullptr;
}

QXS_TEXINFO* QbTexture::GetTextureInfo(int index) {
    return m_list && index >= 0 && index < m_count ? &m_list->entries[index] : nullptr;
}

int QbTexture::_setup(unsigned) {
    if (!m_units) return QbNotify(3, 48), 0;
    // The values are copied again on each call until every unit has been uploaded, since a
    // deferred upload can supply them late. An empty slot keeps the list incomplete until
    // ChangeTextureBySurface fills it.
    if (!m_listComplete) {
        bool all = true;
        for (int i = 0; i < m_count; ++i) {
            const QbTextureUnit* u = m_units[i];
            if (u && u->m_uploaded) {
                if (const QXS_TEXINFO* info = u->_getTexInfo()) m_list->entries[i] = *info;
            } else {
                all = false;
            }
        }
        if (all) m_listComplete = 1;
    }
    qxSetTextureList(m_list);
    return 1;
}

int QbTexture::ChangeTextureBySurface(QbTextureSurface* surface, int index) {
    if (index < 0 || index >= m_count || !m_units) return 0;
    QbTextureUnit* unit = surface ? surface->GetUnit() : nullptr;
    if (!unit) {
        QbNotify(3, 49);
        m_status |= kZvStatusError;
        return 0;
    }
    if (m_units[index] == unit) return 1;
    Release(m_units[index]);
    m_units[index] = unit;
    ++unit->m_refs;
    if (const QXS_TEXINFO* info = unit->_getTexInfo()) m_list->entries[index] = *info;
    // The new unit may still be waiting for its upload, so _setup has to gather the values again.
    m_listComplete = 0;
    return 1;
}

// ---- texture surface ------------------------------------------------------------------------

void QbTextureSurface::Adopt(QbTextureUnit* unit) {
    // Takes over a unit the constructor has just made; null means the allocation failed. A failed
    // unit has no holder and is deleted here, which leaves m_unit null.
    if (!unit) {
        QbNotify(3, 36);
        m_status |= kZvStatusError;
        return;
    }
    if (unit->Failed()) {
        QbNotify(3, 36);
        delete unit;
        m_status |= kZvStatusError;
        return;
    }
    m_unit = unit;
    ++unit->m_refs;
    m_delayCount = 0;
    m_status |= kZvStatusDone;
}

QbTextureSurface::QbTextureSurface(const void* image, unsigned size)
    : QbContainer(nullptr, 0), m_unit(nullptr), m_ownTarget(0), m_info() {
    m_type = kQbTagTextureSurface;
    if (Failed()) return;
    if (!_qb_texture_current_system) {
        QbNotify(3, 24);
        m_status |= kZvStatusError;
        return;
    }
    Adopt(new (std::nothrow) QbTextureUnit(_qb_texture_current_system, image, size, &m_info));
}

QbTextureSurface::QbTextureSurface(const QbTexture* texture, int index)
    : QbContainer(nullptr, 0), m_unit(nullptr), m_ownTarget(0), m_info() {
    m_type = kQbTagTextureSurface;
    if (Failed()) return;
    if (!texture || index < 0 || index >= texture->m_count) {
        QbNotify(3, 47);
        m_status |= kZvStatusError;
        return;
    }
    QbTextureUnit* unit = texture->GetUnit(index);
    if (!unit) {
        QbNotify(3, 48);
        m_status |= kZvStatusError;
        return;
    }
    m_unit = unit;
    // The surface becomes one more holder of the same unit, so it can outlive the texture it was
    // taken from.
    ++unit->m_refs;
    if (const QXS_TEXINFO* info = unit->_getTexInfo()) m_info = *info;
    m_delayCount = 0;
    m_status |= kZvStatusDone;
}

QbTextureSurface::QbTextureSurface(unsigned width, unsigned height, unsigned format, const void* image, size_t size)
    : QbContainer(nullptr, 0), m_unit(nullptr), m_ownTarget(1), m_info() {
    m_type = kQbTagTextureSurface;
    if (Failed()) return;
    if (!_qb_texture_current_system) {
        QbNotify(3, 24);
        m_status |= kZvStatusError;
        return;
    }
    Adopt(new (std::nothrow) QbTextureUnit(_qb_texture_current_system, &m_info, width, height, format, image, size));
}

QbTextureSurface::~QbTextureSurface() { Release(m_unit); }

int QbTextureSurface::_setup(unsigned flags) {
    if (!m_unit) return QbNotify(3, 49), 0;
    return m_unit->_setup(flags);
}
