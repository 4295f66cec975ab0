// Background collision sets: meshes read whole and checked against their block, placed once
// at build time, kept in the id-ordered registry; moving sets and per-frame quads.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "framework/zv_error.h"
#include "game/stage/bank_block.h"
#include "game/stage/bg_colli_mgr.h"

// Turns bank blocks into triangle sets and files them by id. The Create methods work out an id and
// a placement, BuildFrom fetches the block, ParseMesh reads it into cells, and BuildMesh adds the
// grid and inserts the finished set, so a refused block leaves the registry as it was. Lookups go
// through Lower, which needs ms_pList sorted by id. The list owns its sets except the quads, which
// belong to g_quads and are merely taken off the list. Registry and counters are static, so they
// do not belong to one manager object.
std::vector<std::pair<int, CBgColliSub*>> CBgColliMgr::ms_pList;
int CBgColliMgr::ms_iMoveBgCollisionIdx = 0;
int CBgColliMgr::ms_iMeshCollisionIdx = 0;
CBgColliMgr* CBgColliMgr::ms_pCBgColliMgr = nullptr;
KfVectorQXGL CBgColliMgr::sPosInter{};
KfVectorQXGL CBgColliMgr::sPosInterSphere{};
KfVectorQXGL CBgColliMgr::sColNorm{};
float CBgColliMgr::sLineIntersection = 0.0f;
int CBgColliMgr::sMaterialBG = 0;
CColliHitMsg* CBgColliMgr::spColliHitMsg = nullptr;

CBgColliSub::~CBgColliSub() {
    for (CMeshDevide* c : cells) delete c;
}

// Has to run again whenever tris changes, or tests would skip the cell by an outdated box. With no
// triangles the box stays inverted, minimum INT32_MAX and maximum INT32_MIN, and overlaps nothing.
void CMeshDevide::Fit() {
    for (int a = 0; a < 3; ++a) {
        boxMin[a] = INT32_MAX;
        boxMax[a] = INT32_MIN;
        for (const CTriData& t : tris) {
            boxMin[a] = std::min(boxMin[a], t.boxMin[a]);
            boxMax[a] = std::max(boxMax[a], t.boxMax[a]);
        }
    }
}

namespace {

constexpr int32_t kMeshMarker = -1;
// Static sets of this bank would take the ids of moving sets and quads.
constexpr int kMoveBank = 0x45;
// Bank 0x45 starts at id 0x450000, so indexes 0 to 0xFF fall on moving sets and 0x100 to 0x1FF on
// quads; indexes from 0x200 up stay open to static sets.
constexpr int kMoveBankIndexes = 0x200;

// The frame's quads live in a pool of their own: one cell of two triangles each, made once.
struct QuadPool {
    std::unique_ptr<CBgColliSub> sets[kBgQuadMax];
    CBgColliSub* Get(int n) {
        if (!sets[n]) {
            sets[n].reset(new CBgColliSub);
            CMeshDevide* cell = new CMeshDevide;
            cell->centre = {0.0f, 0.0f, 0.0f, 1.0f};
            cell->always = 1;
            // Clearing the vector keeps this capacity, so refilling the quad does not allocate.
            cell->tris.reserve(2);
            sets[n]->cells.push_back(cell);
        }
        return sets[n].get();
    }
};
QuadPool g_quads;

using Entry = std::pair<int, CBgColliSub*>;

std::vector<Entry>::iterator Lower(int id) {
    return std::lower_bound(CBgColliMgr::ms_pList.begin(), CBgColliMgr::ms_pList.end(), id,
                            [](const Entry& e, int v) { return e.first < v; });
}

bool Present(int id) {
    auto it = Lower(id);
    return it != CBgColliMgr::ms_pList.end() && it->first == id;
}

// Quad sets are left alive because the pool hands the same ones out again; deleting one here would
// leave the pool holding a dangling pointer.
void Release(const Entry& e) {
    if (!IsQuadId(e.first)) delete e.second;
}

// The list takes over the set, quads excepted. An id already listed has its old set released,
// unless it is the same pointer, which would otherwise be freed and then stored.
void Insert(int id, CBgColliSub* set) {
    auto it = Lower(id);
    if (it != CBgColliMgr::ms_pList.end() && it->first == id) {
        if (it->second != set) Release(*it);
        it->second = set;
        return;
    }
    CBgColliMgr::ms_pList.insert(it, {id, set});
}

void Erase(int id) {
    auto it = Lower(id);
    if (it == CBgColliMgr::ms_pList.end() || it->first != id) return;
    Release(*it);
    CBgColliMgr::ms_pList.erase(it);
}

// Reads the block strictly in sequence, never past its end.
class MeshReader {
public:
    // A null block counts as size 0, so the first read fails before the pointer is used.
    MeshReader(const void* block, size_t size) : m_b(static_cast<const uint8_t*>(block)), m_size(block ? size : 0) {}
    bool Word(int32_t* v) {
        if (m_at + 4 > m_size) return false;
        memcpy(v, m_b + m_at, 4);
        m_at += 4;
        return true;
    }
    bool Float(float* v) {
        int32_t w;
        if (!Word(&w)) return false;
        memcpy(v, &w, 4);
        return std::isfinite(*v);
    }
    bool Point(KfVectorQXGL* v) {
        v->w = 1.0f;
        return Float(&v->x) && Float(&v->y) && Float(&v->z);
    }
    bool Count(int32_t* v) { return Word(v) && *v >= 0; }
    bool Has(uint64_t bytes) const { return m_at + bytes <= m_size; }
    bool Peek(int32_t* v) const {
        if (m_at + 4 > m_size) return false;
        memcpy(v, m_b + m_at, 4);
        return true;
    }

private:
    const uint8_t* m_b;
    size_t m_size;
    size_t m_at = 0;
};

// The triangle's normal and box from its placed corners.
void FinishTri(CTriData* t) {
    ZvCollisionGetPlaneNormal2(&t->normal, &t->v[0], &t->v[1], &t->v[2]);
    KfNormalizeVector(&t->normal, &t->normal);
    t->normal.w = 1.0f;
    for (int a = 0; a < 3; ++a) {
        float lo = (&t->v[0].x)[a], hi = lo;
        for (int i = 1; i < 3; ++i) {
            lo = std::min(lo, (&t->v[i].x)[a]);
            hi = std::max(hi, (&t->v[i].x)[a]);
        }
        t->boxMin[a] = BgGridCoord(lo);
        t->boxMax[a] = BgGridCoord(hi);
    }
}

// The ring of the last three positions of a strip, and its triangles.
struct Ring {
    KfVectorQXGL r[3];
    void Push(const KfVectorQXGL& p) {
        r[0] = r[1];
        r[1] = r[2];
        r[2] = p;
    }
    // Swapping the first two corners of odd triangles keeps the winding constant along the strip:
    // positions A, B, C, D give A B C and then C B D.
    CTriData Tri(bool odd, int32_t material) const {
        CTriData t{};
        t.v[0] = odd ? r[1] : r[0];
        t.v[1] = odd ? r[0] : r[1];
        t.v[2] = r[2];
        t.material = material;
        FinishTri(&t);
        return t;
    }
};

KfVectorQXGL PlacePoint(const KfMatrixQXGL* m, const KfVectorQXGL& p) {
    KfVectorQXGL out;
    KfCalcPoint(&out, m, &p);
    return out;
}

int BuildFrom(int bank, int index, int id, const KfMatrixQXGL* placement, const CColliHitMsg* receiver, int moving) {
    uint32_t size = 0;
    const void* block = GetBankBlock(bank, index, &size);
    if (!block) {
        ZvErrorPrint("background collision (%d, %d) is not loaded", bank, index);
        return 0;
    }
    const char* why = "";
    if (!CBgColliMgr::BuildMesh(id, block, size, placement, receiver, moving, &why)) {
        ZvErrorPrint("background collision (%d, %d) refused: %s", bank, index, why);
        return 0;
    }
    return 1;
}

bool RefusedBank(int bank, int index) {
    if (bank == kMoveBank && index >= 0 && index < kMoveBankIndexes) {
        ZvErrorPrint("background collision (%d, %d) refused: its id is a moving set's or a quad's", bank, index);
        return true;
    }
    return false;
}

}  // namespace

// The block holds an offset, a radius and a node count; each node lists meshes, each mesh a
// material and groups, each group its strip entries. Counts need no upper limit: every counted
// item reads at least one word, so a false count runs into the end of the block. After a failure
// out may already hold some cells, which its owner must discard.
int CBgColliMgr::ParseMesh(const void* block, size_t size, const KfMatrixQXGL* p, CBgColliSub* out,
                           const char** why) {
    MeshReader r(block, size);
    int32_t first = 0;
    if (!r.Peek(&first)) {
        *why = "empty mesh";
        return 0;
    }
    // A leading -1 means that each cell brings its own centre and radius. Any other first word is
    // already the x of the offset, so it is consumed here only when it is the marker.
    out->plain = first != kMeshMarker;
    if (!out->plain) r.Word(&first);
    KfVectorQXGL offset;
    int32_t nodes = 0;
    if (!r.Point(&offset) || !r.Float(&out->radius) || !r.Count(&nodes)) {
        *why = "bad mesh header";
        return 0;
    }
    // Centres and corners are placed but radii are kept as read, so the placement must not scale.
    out->centre = PlacePoint(p, offset);
    // The ring is not cleared between groups. Each entry pushes at least one position, so from
    // entry 2 on all three held positions belong to the current group.
    Ring ring{};
    for (int32_t n = 0; n < nodes; ++n) {
        int32_t meshes = 0;
        if (!r.Count(&meshes)) {
            *why = "bad mesh count";
            return 0;
        }
        for (int32_t m = 0; m < meshes; ++m) {
            int32_t material = 0, groups = 0;
            std::unique_ptr<CMeshDevide> cell(new CMeshDevide);
            if (!r.Word(&material)) {
                *why = "mesh cut short";
                return 0;
            }
            if (out->plain) {
                cell->centre = {0.0f, 0.0f, 0.0f, 1.0f};
                cell->always = 1;
            } else {
                KfVectorQXGL c;
                if (!r.Point(&c) || !r.Float(&cell->radius)) {
                    *why = "bad cell record";
                    return 0;
                }
                cell->centre = PlacePoint(p, c);
            }
            if (!r.Count(&groups)) {
                *why = "bad group count";
                return 0;
            }
            for (int32_t g = 0; g < groups; ++g) {
                int32_t entries = 0;
                if (!r.Count(&entries)) {
                    *why = "bad entry count";
                    return 0;
                }
                for (int32_t i = 0; i < entries; ++i) {
                    int32_t k = 0;
                    // An entry has k + 1 positions of 12 bytes. Checking them together refuses a
                    // false k before it adds any triangle, and 64 bits keep the product from
                    // wrapping even for k = 0x7FFFFFFF.
                    if (!r.Count(&k) || !r.Has((uint64_t(k) + 1) * 12)) {
                        *why = "bad strip entry";
                        return 0;
                    }
                    for (int32_t j = 0; j <= k; ++j) {
                        KfVectorQXGL v;
                        if (!r.Point(&v)) {
                            *why = "bad position";
                            return 0;
                        }
                        ring.Push(PlacePoint(p, v));
                        // Winding follows the entry number i, not j, so all positions of one entry
                        // share it. Five entries with k = 0 make three triangles; k = 1 in the
                        // last one makes a fourth.
                        if (i >= 2) cell->tris.push_back(ring.Tri(((i - 2) & 1) != 0, material));
                    }
                }
            }
            cell->Fit();
            out->cells.push_back(cell.release());
        }
    }
    return 1;
}

// A moving set keeps its corners in mesh space and carries the placement in matrix, so MoveBg need
// not touch a triangle. A static set has the placement worked into its corners and a unit matrix.
// The placement must not be null.
int CBgColliMgr::BuildMesh(int id, const void* block, size_t size, const KfMatrixQXGL* placement,
                           const CColliHitMsg* receiver, int moving, const char** why) {
    std::unique_ptr<CBgColliSub> set(new CBgColliSub);
    KfMatrixQXGL unit;
    KfUnitMatrix(&unit);
    if (!ParseMesh(block, size, moving ? &unit : placement, set.get(), why)) return 0;
    set->grid.Build(set->cells);
    set->receiver = const_cast<CColliHitMsg*>(receiver);
    set->moving = moving;
    set->matrix = moving ? *placement : unit;
    Insert(id, set.release());
    return 1;
}

// The last two arguments are ignored: the set is only translated and has no receiver. An id
// already present is left as it is, not rebuilt.
void CBgColliMgr::CreateBgCollision(int bank, int index, const KfVectorQXGL* position, int, const CColliHitMsg*) {
    const int id = bank * kBgIdBankStep + index;
    if (Present(id) || RefusedBank(bank, index)) return;
    KfMatrixQXGL p;
    KfUnitMatrix(&p);
    if (position) KfTranslateMatrix(&p, &p, position);
    BuildFrom(bank, index, id, &p, nullptr, 0);
}

// Makes a further copy under the first free id: bank 2, index 3 tries 0x20003, 0x1020003,
// 0x2020003 and so on. The caller needs the returned id to destroy that copy; 0 reports failure.
int CBgColliMgr::CreateBgCollisionMulti(int bank, int index, const KfVectorQXGL* position, int angle,
                                        const CColliHitMsg* receiver) {
    if (RefusedBank(bank, index)) return 0;
    for (int k = 0; k < kBgMultiMax; ++k) {
        // Added as unsigned because the sum passes INT_MAX from k = 128 on; such ids come out
        // negative and sort to the front.
        const int id = int(uint32_t(bank * kBgIdBankStep + index) + uint32_t(k) * kBgIdMultiStep);
        if (Present(id)) continue;
        KfMatrixQXGL p;
        KfUnitMatrix(&p);
        if (position) KfTranslateMatrix(&p, &p, position);
        KfRotateMatrixY(&p, &p, angle);
        return BuildFrom(bank, index, id, &p, receiver, 0) ? id : 0;
    }
    return 0;
}

// Failure is -1 here, not 0. A null matrix stands for the unit matrix, and the receiver argument
// is ignored.
int CBgColliMgr::CreateMoveBgCollision(int bank, int index, const KfMatrixQXGL* matrix, const CColliHitMsg*) {
    // The first free number from the counter on, so no owner is handed another's set.
    for (int step = 0; step < kBgMoveMax; ++step) {
        const int n = (ms_iMoveBgCollisionIdx + step) % kBgMoveMax;
        const int id = kBgMoveIdFirst + n;
        if (Present(id)) continue;
        KfMatrixQXGL m;
        if (matrix)
            m = *matrix;
        else
            KfUnitMatrix(&m);
        if (!BuildFrom(bank, index, id, &m, nullptr, 1)) return -1;
        // After number 255 the search continues at 0. A failed build leaves the counter where it
        // was.
        ms_iMoveBgCollisionIdx = (n + 1) % kBgMoveMax;
        return id;
    }
    ZvErrorPrint("background collision (%d, %d): all %d moving sets are in use", bank, index, kBgMoveMax);
    return -1;
}

// Static sets are ignored, since their corners already contain their placement; unknown ids and
// null matrices are ignored too.
void CBgColliMgr::MoveBg(int id, const KfMatrixQXGL* matrix) {
    auto it = Lower(id);
    if (it == ms_pList.end() || it->first != id || !matrix || !it->second->moving) return;
    it->second->matrix = *matrix;
}

// Corners come in strip order, not round the edge: the triangles are 0 1 2 and 2 1 3, so corners 0
// and 3 must be opposite. PostOut drops the quad, so a lasting one has to be added again each
// frame.
int CBgColliMgr::QuadCollisionAdd(KfMatrixQXGL* matrix, ZvVectorXYZ* corners, eMATBG material,
                                  CColliHitMsg* receiver) {
    if (ms_iMeshCollisionIdx < 0 || ms_iMeshCollisionIdx >= kBgQuadMax) return 0;
    const int n = ms_iMeshCollisionIdx;
    KfVectorQXGL q[4];
    for (int i = 0; i < 4; ++i) q[i] = {corners[i].x, corners[i].y, corners[i].z, 1.0f};
    KfCalcPoints(q, matrix, q, 4);
    CBgColliSub* set = g_quads.Get(n);
    set->receiver = receiver;
    CMeshDevide* cell = set->cells[0];
    cell->tris.clear();
    Ring ring{};
    for (int i = 0; i < 4; ++i) {
        ring.Push(q[i]);
        if (i >= 2) cell->tris.push_back(ring.Tri(((i - 2) & 1) != 0, material));
    }
    cell->Fit();
    Insert(kBgQuadIdFirst + n, set);
    ++ms_iMeshCollisionIdx;
    return 1;
}

// Removes only the set at the base id; further copies from CreateBgCollisionMulti go by the id it
// returned.
void CBgColliMgr::DestroyBgCollision(int bank, int index) { Erase(bank * kBgIdBankStep + index); }
void CBgColliMgr::DestroyBgCollisionMulti(int id) { Erase(id); }

void CBgColliMgr::DestroyBgCollisionAll() {
    for (const Entry& e : ms_pList) Release(e);
    ms_pList.clear();
}

void CBgColliMgr::ForgetReceiver(const CColliHitMsg* receiver) {
    for (Entry& e : ms_pList)
        if (e.second->receiver == receiver) e.second->receiver = nullptr;
}

const CBgColliSub* CBgColliMgr::Find(int id) {
    auto it = Lower(id);
    return it != ms_pList.end() && it->first == id ? it->second : nullptr;
}

CBgColliMgr::CBgColliMgr(MlTask* parent) : MlTask(parent) {
    ms_iMoveBgCollisionIdx = 0;
    ms_iMeshCollisionIdx = 0;
    ms_pCBgColliMgr = this;
}

CBgColliMgr::~CBgColliMgr() {
    DestroyBgCollisionAll();
    if (ms_pCBgColliMgr == this) ms_pCBgColliMgr = nullptr;
}

void CBgColliMgr::PostOut() {
    // The quads are one run of ids in the ordered registry.
    auto first = Lower(kBgQuadIdFirst);
    auto last = Lower(kBgQuadIdFirst + kBgQuadMax);
    // Release is not called, since the pool keeps these sets for reuse. With no quads the range is
    // empty.
    ms_pList.erase(first, last);
    ms_iMeshCollisionIdx = 0;
}

MlTask* new_BgColliMgr(MlTask* parent) { return new CBgColliMgr(parent); }
