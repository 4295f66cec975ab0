// Background collision: triangle meshes of the stage's static and moving scenery and the
// per-frame quads of doors and lifts, kept under integer ids in one ordered registry, and the
// line, sphere and height tests that leave their hit in one shared record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "framework/kf_vorn/kf_types.h"
#include "framework/task/ml_task.h"
#include "framework/zv_collision.h"

class CColliHitMsg;

// Triangle material; 5 is water.
typedef int eMATBG;
constexpr eMATBG kMatWater = 5;

// Material filter of a test.
enum eColOrder : int {
    eColOrder_0 = 0, eColOrder_1, eColOrder_2, eColOrder_3, eColOrder_4, eColOrder_5, eColOrder_6,
    eColOrder_7, eColOrder_8, eColOrder_9, eColOrder_10, eColOrder_11,
};
// Whether the filter tests a triangle of that material.
bool ColOrderTests(eColOrder order, eMATBG material);

// Id ranges.
constexpr int kBgIdBankStep = 0x10000;
constexpr int kBgIdMultiStep = 0x1000000;
constexpr int kBgMultiMax = 256;
constexpr int kBgMoveIdFirst = 0x450000;
constexpr int kBgMoveMax = 256;
constexpr int kBgQuadIdFirst = 0x450100;
constexpr int kBgQuadMax = 256;
inline bool IsQuadId(int id) { return id >= kBgQuadIdFirst && id < kBgQuadIdFirst + kBgQuadMax; }

// The boxes' grid: half units truncated toward zero, held inside the int range (NaN gives 0).
inline int32_t BgGridCoord(float v) {
    const float h = v * 0.5f;
    if (!(h == h)) return 0;
    if (h >= 2147483520.0f) return INT32_MAX;
    if (h <= -2147483648.0f) return INT32_MIN;
    return int32_t(h);
}

struct ZvVectorXYZ {
    float x, y, z;
};

struct CTriData {
    KfVectorQXGL v[3];
    KfVectorQXGL normal;
    int32_t boxMin[3];
    int32_t boxMax[3];
    int32_t material;
};

struct CMeshDevide {
    KfVectorQXGL centre;
    float radius = 0.0f;
    std::vector<CTriData> tris;
    int always = 0;
    // The union of the triangles' boxes, so a test whose box misses it skips the cell; until
    // Fit is called it holds everything.
    int32_t boxMin[3] = {INT32_MIN, INT32_MIN, INT32_MIN};
    int32_t boxMax[3] = {INT32_MAX, INT32_MAX, INT32_MAX};
    void Fit();
};

// Which cells of a set a test can reach: each cell listed in the buckets of a grid over x and z
// that its sphere's box covers, so a test visits the buckets under its own box instead of
// sphere-testing every cell. Marked cells are then visited in cell order with the same tests as
// before, so the grid changes only how many cells are looked at.
struct CBgCellGrid {
    static constexpr int kMaxCells = 4096;
    static constexpr int kWords = kMaxCells / 64;
    static constexpr int kMaxSide = 64;
    int nx = 0, nz = 0;  // 0: no grid (few or too many cells), every cell is visited
    int words = 0;       // the words of a mark that the set's cells use
    float x0 = 0.0f, z0 = 0.0f, sx = 1.0f, sz = 1.0f;
    std::vector<uint32_t> start;  // the first id of each bucket, and the end
    std::vector<uint16_t> ids;
    // Cells every test visits: flagged so, without a finite place, or spanning much of the grid.
    uint64_t always[kWords] = {};

    void Build(const std::vector<CMeshDevide*>& cells);
    // Marks in bits (its first `words` words, the only ones written) the cells listed in the
    // buckets the box [xlo, xhi] x [zlo, zhi] covers, and the always cells; false (nothing
    // marked) when there is no grid or the box is not finite: the caller then visits every cell.
    bool Mark(float xlo, float xhi, float zlo, float zhi, uint64_t* bits) const;
};

struct CBgColliSub {
    CBgColliSub() = default;
    ~CBgColliSub();
    CBgColliSub(const CBgColliSub&) = delete;
    CBgColliSub& operator=(const CBgColliSub&) = delete;

    std::vector<CMeshDevide*> cells;
    KfVectorQXGL centre{};
    float radius = 0.0f;
    CColliHitMsg* receiver = nullptr;
    KfMatrixQXGL matrix{};
    int moving = 0;
    int plain = 0;
    CBgCellGrid grid;
};

class CBgCollisionUtil {
public:
    static int CalcCrossPoint(const ZvCollisionLine* line, const KfVectorQXGL* point, const KfVectorQXGL* normal,
                              KfVectorQXGL* cross, float* t);
    static int IsTriangleInside(const CTriData* tri, const KfVectorQXGL* p, const KfVectorQXGL* normal);
    static void GetNormalVector(KfVectorQXGL* out, const KfVectorQXGL* a, const KfVectorQXGL* p,
                                const KfVectorQXGL* b);
    static int CheckTriSphere(const ZvCollisionSphere* sphere, const KfVectorQXGL* ref, const CTriData* tri,
                              float* t, unsigned bothSides, unsigned frontOnly);
    static KfVectorQXGL GetNormCollision();
};

class CBgColliMgr : public MlTask {
public:
    explicit CBgColliMgr(MlTask* parent);
    ~CBgColliMgr() override;
    void PostOut() override;

    static void CreateBgCollision(int bank, int index, const KfVectorQXGL* position, int angle,
                                  const CColliHitMsg* receiver);
    static int CreateBgCollisionMulti(int bank, int index, const KfVectorQXGL* position, int angle,
                                      const CColliHitMsg* receiver);
    static int CreateMoveBgCollision(int bank, int index, const KfMatrixQXGL* matrix, const CColliHitMsg* receiver);
    static void MoveBg(int id, const KfMatrixQXGL* matrix);
    // 0 when the frame's 256 quads are used up.
    static int QuadCollisionAdd(KfMatrixQXGL* matrix, ZvVectorXYZ* corners, eMATBG material, CColliHitMsg* receiver);
    static void DestroyBgCollision(int bank, int index);
    static void DestroyBgCollisionMulti(int id);
    static void DestroyBgCollisionAll();
    // Sets that outlive the object they report to no longer name it.
    static void ForgetReceiver(const CColliHitMsg* receiver);

    // Builds a set from a mesh block under the id, placed by `placement`: 0 and a reason for a
    // malformed block (nothing is kept).
    static int BuildMesh(int id, const void* block, size_t size, const KfMatrixQXGL* placement,
                         const CColliHitMsg* receiver, int moving, const char** why);
    // Parses a mesh block whole into `out` (the fuzz target's door).
    static int ParseMesh(const void* block, size_t size, const KfMatrixQXGL* placement, CBgColliSub* out,
                         const char** why);

    static int CheckCollision(ZvCollisionLine* line, unsigned flip, eColOrder order, unsigned frontOnly);
    static int CheckCollision(ZvCollisionSphere* sphere, KfVectorQXGL* ref, unsigned bothSides,
                              KfVectorQXGL* nearest, eColOrder order, unsigned frontOnly);
    static int GetHeight(float* height, const KfVectorQXGL* position, eColOrder order);

    static KfVectorQXGL GetInterPos() { return sPosInter; }
    static KfVectorQXGL GetPosSphere() { return sPosInterSphere; }
    static KfVectorQXGL GetNorm() { return sColNorm; }
    static const CBgColliSub* Find(int id);
    static size_t Count() { return ms_pList.size(); }

    // Id-ordered registry: a sorted array, so quads come and go without allocating.
    static std::vector<std::pair<int, CBgColliSub*>> ms_pList;
    static int ms_iMoveBgCollisionIdx;
    static int ms_iMeshCollisionIdx;
    static CBgColliMgr* ms_pCBgColliMgr;

    static KfVectorQXGL sPosInter;
    static KfVectorQXGL sPosInterSphere;
    static KfVectorQXGL sColNorm;
    static float sLineIntersection;
    static int sMaterialBG;
    static CColliHitMsg* spColliHitMsg;
};

MlTask* new_BgColliMgr(MlTask* parent);
