// The zombie body-parts tables: the bone tables that map display nodes to skeleton nodes (or
// accessories), the damage-parts tables that map a hit node to a body part, the damage meshes
// each part shows by grade, and the mirror pairs; the part grades, the node visibility of the
// part models and the copying of the pose into every body model.
#include "game/enemy/zako_base.h"

#include <cstring>

#include "framework/kf_vorn/kf_matrix.h"
#include "framework/zv_heap.h"
#include "renderer/qb_matrixshot.h"
#include "renderer/qb_object3d.h"

namespace {

// Picks one row of constant tables per zombie type and uses it to turn hit damage into visible
// wounds and the skeleton's pose into the matrices of the display models. InitPartsTable selects
// the row and allocates the two per-part arrays; InitNodeTables then reads that row, so it has to
// come second. Accumulated damage becomes a grade in UpdatePartGrades, and SetPartVisibility turns
// the grade into hidden and shown mesh nodes, so the grades must be refreshed first. ConvertMotion
// fills one matrix buffer that the body models share and read later. A zombie without a row gets
// identity node tables and no damage meshes.
const int BoneTable_General[39] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
    20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38,
};

// The index is the display node and the value the skeleton node. Accessories inserted in the
// middle shift everything behind them: 1001 and 1002 sit at 32 and 33, so skeleton node 32 is
// display node 34.
const int BoneTable_Zn01[41] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
    20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 1001, 1002, 32, 33, 34, 35, 36, 37,
    38,
};

const int BoneTable_Zn03[40] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
    20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 1005, 32, 33, 34, 35, 36, 37, 38,
};

const int BoneTable_Zs02[52] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
    20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 1006, 1007, 1008, 1009, 1010, 1011, 1012, 1013,
    1014, 1015, 1016, 1017, 1018, 32, 33, 34, 35, 36, 37, 38,
};

const int BoneTable_Zt02[43] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
    20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 1001, 1002, 32, 33, 34, 35, 36, 37,
    38, 1003, 1004,
};

// Skeleton nodes 4 to 17 are absent, so a lookup of them gives -1, and display node 4 is already
// skeleton node 18.
const int BoneTable_Zh05[25] = {
    0, 1, 2, 3, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33,
    34, 35, 36, 37, 38,
};

const int DamagePartsTable_General[39] = {
    -1, -1, -1, 1, -1, 7, 6, -1, 4, -1, 4, -1, 13, 12, -1, 10, -1, 10, -1, 14,
    15, -1, 2, -1, 2, 3, -1, 5, -1, 0, -1, 0, -1, 8, -1, 8, 9, -1, 11,
};

const int DamagePartsTable_Zn00[39] = {
    -1, -1, -1, 1, -1, 5, 4, -1, -1, -1, -1, -1, 9, 8, -1, -1, -1, -1, -1, 10,
    11, -1, -1, -1, 2, 3, -1, -1, -1, -1, -1, 0, -1, -1, -1, 6, 7, -1, -1,
};

// Indexed by display node, so it has to follow the shifts of its bone table: skeleton node 35 is
// part 6 here at index 37, while the unshifted table has it at index 35. An entry of -1 is a node
// that belongs to no part.
const int DamagePartsTable_Zn01[41] = {
    -1, -1, -1, 1, -1, 5, 4, -1, -1, -1, -1, -1, 9, 8, -1, -1, -1, -1, -1, 10,
    11, -1, -1, -1, 2, 3, -1, -1, -1, -1, -1, 0, -1, -1, -1, -1, -1, 6, 7, -1,
    -1,
};

const int DamagePartsTable_Zn03[40] = {
    -1, -1, -1, 1, -1, 5, 4, -1, -1, -1, -1, -1, 9, 8, -1, -1, -1, -1, -1, 10,
    11, -1, -1, -1, 2, 3, -1, -1, -1, -1, -1, 0, -1, -1, -1, -1, 6, 7, -1, -1,
};

const int DamagePartsTable_Zs02[52] = {
    -1, -1, -1, 1, -1, 5, 4, -1, -1, -1, -1, -1, 9, 8, -1, -1, -1, -1, -1, 10,
    11, -1, -1, -1, 6, 3, -1, -1, -1, -1, -1, 0, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, 2, 7, -1, -1,
};

const int DamagePartsTable_Zt02[43] = {
    -1, -1, -1, 1, -1, 5, 4, -1, -1, -1, -1, -1, 9, 8, -1, -1, -1, -1, -1, 10,
    11, -1, -1, -1, 2, 3, -1, -1, -1, -1, -1, 0, -1, -1, -1, -1, -1, 6, 7, -1,
    -1, -1, -1,
};

const int DamagePartsTable_Zh05[25] = {
    -1, -1, -1, 1, -1, 6, 7, -1, -1, -1, 2, 3, -1, -1, -1, -1, -1, 0, -1, -1,
    -1, 4, 5, -1, -1,
};

// Three slots for each part, read at 3 * part + k, with -1 for an unused slot. Part 2 therefore
// starts at index 6 and owns node 41.
const int DamageMeshTable_General0[48] = {
    39, -1, -1, 40, -1, -1, 41, -1, -1, 42, -1, -1,
    43, -1, -1, 44, -1, -1, 45, -1, -1, 46, -1, -1,
    47, -1, -1, 48, -1, -1, 49, -1, -1, 50, -1, -1,
    51, -1, -1, 52, -1, -1, 53, -1, -1, 54, -1, -1,
};

const int DamageMeshTable_Zn00[36] = {
    39, -1, -1, 40, -1, -1, 41, -1, -1, 42, -1, -1,
    43, -1, -1, 44, -1, -1, 45, -1, -1, 46, -1, -1,
    47, -1, -1, 48, -1, -1, 49, -1, -1, 50, -1, -1,
};

const int DamageMeshTable_Zn01[36] = {
    41, -1, -1, 42, -1, -1, 43, -1, -1, 44, -1, -1,
    45, -1, -1, 46, -1, -1, 47, -1, -1, 48, -1, -1,
    49, -1, -1, 50, -1, -1, 51, -1, -1, 52, -1, -1,
};

const int DamageMeshTable_Zn03[36] = {
    40, -1, -1, 41, -1, -1, 42, -1, -1, 43, -1, -1,
    44, -1, -1, 45, -1, -1, 46, -1, -1, 47, -1, -1,
    48, -1, -1, 49, -1, -1, 50, -1, -1, 51, -1, -1,
};

const int DamageMeshTable_Zs02[36] = {
    52, -1, -1, 53, -1, -1, 54, -1, -1, 55, -1, -1,
    56, -1, -1, 57, -1, -1, 58, -1, -1, 59, -1, -1,
    60, -1, -1, 61, -1, -1, 62, -1, -1, 63, -1, -1,
};

// Some parts own two meshes, which show and hide together: part 4 reads slots 12 to 14 and gets
// nodes 46 and 45.
const int DamageMeshTable_Zt01[36] = {
    41, -1, -1, 42, -1, -1, 43, 48, -1, 44, -1, -1,
    46, 45, -1, 47, -1, -1, 49, 54, -1, 50, -1, -1,
    52, 51, -1, 53, -1, -1, 55, -1, -1, 56, -1, -1,
};

const int DamageMeshTable_Zt02[36] = {
    43, -1, -1, 44, -1, -1, 45, 50, -1, 46, -1, -1,
    48, 47, -1, 49, -1, -1, 51, 56, -1, 52, -1, -1,
    54, 53, -1, 55, -1, -1, 57, -1, -1, 58, -1, -1,
};

const int DamageMeshTable_Zh05[24] = {
    25, -1, -1, 26, -1, -1, 27, 50, -1, 28, -1, -1,
    29, 56, -1, 30, -1, -1, 31, -1, -1, 32, -1, -1,
};

}  // namespace

// The sizes come from sizeof, so the arguments must be the arrays themselves; a pointer would give
// a wrong count without an error.
#define ZAKO_PARTS(bone, parts, mesh, count, first, end) \
    {bone, int(sizeof(bone) / sizeof(int)), parts, parts ? int(sizeof(parts) / sizeof(int)) : 0, mesh, count, first, end}
// A null mesh table makes SetPartVisibility hide the part models completely before it looks at the
// mesh range, and a part count of 0 means no damage arrays are allocated.
#define ZAKO_PLAIN(bone) {bone, int(sizeof(bone) / sizeof(int)), nullptr, 0, nullptr, 0, 39, 58}

// The position is the row number given to InitPartsTable, so rows can't be reordered freely. The
// last two numbers are the first damage mesh node and the one past the last: 16 parts with nodes
// 39 to 54 give 39 and 55.
const SZakoPartsRow EnemyPartsTable[kZakoPartsRows] = {
    ZAKO_PLAIN(BoneTable_General),
    ZAKO_PARTS(BoneTable_General, DamagePartsTable_Zn00, DamageMeshTable_Zn00, 12, 39, 51),
    ZAKO_PARTS(BoneTable_Zn01, DamagePartsTable_Zn01, DamageMeshTable_Zn01, 12, 41, 53),
    ZAKO_PARTS(BoneTable_General, DamagePartsTable_Zn00, DamageMeshTable_Zn00, 12, 39, 51),
    ZAKO_PARTS(BoneTable_Zn03, DamagePartsTable_Zn03, DamageMeshTable_Zn03, 12, 40, 52),
    ZAKO_PARTS(BoneTable_Zn01, DamagePartsTable_Zn01, DamageMeshTable_Zn01, 12, 41, 53),
    ZAKO_PLAIN(BoneTable_General),
    ZAKO_PARTS(BoneTable_General, DamagePartsTable_General, DamageMeshTable_General0, 16, 39, 55),
    ZAKO_PARTS(BoneTable_Zs02, DamagePartsTable_Zs02, DamageMeshTable_Zs02, 12, 52, 64),
    ZAKO_PARTS(BoneTable_General, DamagePartsTable_General, DamageMeshTable_General0, 16, 39, 55),
    ZAKO_PARTS(BoneTable_General, DamagePartsTable_General, DamageMeshTable_General0, 16, 39, 55),
    ZAKO_PLAIN(BoneTable_General),
    ZAKO_PARTS(BoneTable_Zn01, DamagePartsTable_Zn01, DamageMeshTable_Zt01, 12, 41, 57),
    ZAKO_PARTS(BoneTable_Zt02, DamagePartsTable_Zt02, DamageMeshTable_Zt02, 12, 43, 59),
    ZAKO_PLAIN(BoneTable_General),
    ZAKO_PARTS(BoneTable_Zh05, DamagePartsTable_Zh05, DamageMeshTable_Zh05, 8, 25, 33),
    ZAKO_PLAIN(BoneTable_Zn01),
};

// Written in skeleton nodes and converted to display nodes by InitNodeTables. A second entry of -1
// marks a node without a partner on the other side.
const int flip_table[kZakoFlipPairs][2] = {
    {1, -1}, {3, -1}, {19, -1}, {20, -1}, {29, -1}, {31, -1}, {5, 12},
    {6, 13}, {8, 15}, {10, 17}, {22, 33}, {24, 35}, {25, 36}, {27, 38},
};

namespace {

// The first display node of skeleton node `node` in the row's bone table, -1 when absent.
int PositionInBones(const SZakoPartsRow& row, int node) {
    // Lets the -1 of an unpaired mirror entry pass through unchanged.
    if (node < 0) return node;
    for (int i = 0; i < row.boneCount; ++i)
        if (row.bone[i] == node) return i;
    return -1;
}

}  // namespace

// The row isn't range checked and must be below kZakoPartsRows. A row with parts overwrites both
// array pointers, so arrays from an earlier call have to be released with FinalizePartsTable
// first.
void CZakoBase::InitPartsTable(int row) {
    partsRow = &EnemyPartsTable[row];
    partCount = partsRow->partCount;
    if (partCount) {
        const unsigned bytes = unsigned(sizeof(int)) * unsigned(partCount);
        partDamage = static_cast<int*>(ZvHeapAlloc(bytes, 0));
        partGrade = static_cast<int*>(ZvHeapAlloc(bytes, 0));
        // Zero damage and grade 0 are the unhurt state, so a new zombie shows its intact meshes.
        if (partDamage) std::memset(partDamage, 0, bytes);
        if (partGrade) std::memset(partGrade, 0, bytes);
        // Without both arrays no part can be damaged.
        if (!partDamage || !partGrade) {
            if (partDamage) ZvHeapFree(partDamage, 0);
            if (partGrade) ZvHeapFree(partGrade, 0);
            partDamage = partGrade = nullptr;
            // With a count of 0 the grade loops do nothing and GetDmgLV answers 0, while the bone
            // table of the row stays in use.
            partCount = 0;
        }
    }
    SetRemapTable(partsRow->bone, partsRow->boneCount);
}

void CZakoBase::FinalizePartsTable() {
    if (partDamage) ZvHeapFree(partDamage, 0);
    if (partGrade) ZvHeapFree(partGrade, 0);
    partDamage = partGrade = nullptr;
    partsRow = nullptr;
    partCount = 0;
}

// The mirror pairs and the node index table of the row; the identity without one.
void CZakoBase::InitNodeTables() {
    if (!partsRow) {
        for (int i = 0; i < kZakoSkeletonNodes; ++i) nodeIndex[i] = i;
        return;
    }
    // When no pair array is returned, the mirror pairs are skipped but the node index table below
    // is still filled.
    if (int* pairs = AllocMirrorPairs(kZakoFlipPairs)) {
        for (int i = 0; i < kZakoFlipPairs; ++i) {
            pairs[2 * i] = PositionInBones(*partsRow, flip_table[i][0]);
            pairs[2 * i + 1] = PositionInBones(*partsRow, flip_table[i][1]);
        }
    }
    // The inverse of the bone table, from skeleton node to display node, with -1 for a node the
    // model lacks. With BoneTable_Zh05, node 31 gives 17 and node 5 gives -1.
    for (int i = 0; i < kZakoSkeletonNodes; ++i) nodeIndex[i] = PositionInBones(*partsRow, i);
}

int CZakoBase::GetDmgLV(int part) {
    if (!partDamage || part < 0 || part >= partCount || !damageTable) return 0;
    const int d = partDamage[part];
    // The higher threshold is tested first, because damage that reaches grade 2 would normally
    // pass the grade 1 test as well. Both thresholds are inclusive.
    if (d >= damageTable[0].grade2) return 2;
    if (d >= damageTable[0].grade1) return 1;
    return 0;
}

// Violence level 0 forces each grade to 0 but leaves the accumulated damage alone, so the wounds
// come back on the next update if the level is raised.
void CZakoBase::UpdatePartGrades() {
    if (!partGrade) return;
    const int violence = ZakoWorld().violenceLevel();
    for (int p = 0; p < partCount; ++p) partGrade[p] = violence == 0 ? 0 : GetDmgLV(p);
}

int CZakoBase::AnyPartDamaged() const {
    for (int p = 0; partGrade && p < partCount; ++p)
        if (partGrade[p] > 0) return 1;
    return 0;
}

// The argument is ignored; the base class is told whether a part has a grade above 0.
void CZakoBase::DrawObjDisp(int) { CMotionUnion::DrawObjDisp(AnyPartDamaged()); }

// Accessories show in the first part model only; each part's damage meshes show in the part
// model of its grade.
void CZakoBase::SetPartVisibility() {
    // Everything is hidden first and then the matching meshes are revealed, so a part that changes
    // grade leaves no mesh behind in its former model.
    const bool meshes = partsRow && partsRow->damageMesh;
    for (int m = 0; m < kMotionPartModels; ++m) {
        QbObject3D* model = m_partModel[m];
        if (!model) continue;
        const int n = model->GetNodeCount();
        if (!meshes) {
            for (int i = 0; i < n; ++i) model->SetNodeHide(i, 1);
            continue;
        }
        if (m > 0)
            for (int i = 0; i < n && i < partsRow->boneCount; ++i)
                if (partsRow->bone[i] >= kZakoAccessoryFirst) model->SetNodeHide(i, 1);
        // Clears the damage meshes of each part model, the first included, since grade 0 has its
        // own mesh to reveal there.
        for (int i = partsRow->meshFirst; i < partsRow->meshEnd && i < n; ++i) model->SetNodeHide(i, 1);
    }
    if (!meshes || !partGrade) return;
    for (int p = 0; p < partCount; ++p) {
        const int grade = partGrade[p];
        // The grade is the index of the model: a part of grade 1 shows its meshes in
        // m_partModel[1]. A missing model is skipped.
        QbObject3D* model = grade >= 0 && grade < kMotionPartModels ? m_partModel[grade] : nullptr;
        if (!model) continue;
        for (int k = 0; k < 3; ++k) {
            const int node = partsRow->damageMesh[3 * p + k];
            if (node >= 0 && node < model->GetNodeCount()) model->SetNodeHide(node, 0);
        }
    }
}

// ---- the pose into every body model ---------------------------------------------------------

KfMatrixQXGL* CZakoBase::ConvertBuffer(int count) {
    // The buffer never shrinks. Growing frees the old matrices without copying them, so whoever
    // still reads the old buffer must be finished before this call.
    if (count <= m_convertCapacity) return m_convert;
    delete[] m_convert;
    m_convert = new KfMatrixQXGL[size_t(count)];
    m_convertCapacity = count;
    return m_convert;
}

void CZakoBase::ConvertMotion() {
    if (!m_matShot) return;
    const KfMatrixQXGL* shot = m_matShot->Matrices();
    const int shotCount = m_matShot->nodeCount;
    KfMatrixQXGL unit;
    KfUnitMatrix(&unit);
    // Node i of the shot, or a unit matrix past its end.
    auto shotMatrix = [&](int i) -> const KfMatrixQXGL& { return i >= 0 && i < shotCount ? shot[i] : unit; };
    QbObject3D* first = m_partModel[0];
    const bool bones = partsRow && partsRow->bone;
    int targets = kMotionPartModels;
    int count = 0;
    // When the first part model is also the display model, the whole models receive the pose too.
    // They stand last in the models array, so raising the target count is enough to include them.
    if (bones && first && first == m_dispModel) {
        count = first->GetNodeCount();
        targets = kMotionPartModels + kMotionWholeModels;
    } else if (bones && first) {
        count = first->GetNodeCount();
    } else if (m_dispModel) {
        count = m_dispModel->GetNodeCount();
    }
    if (count <= 0) return;
    QbObject3D* models[kMotionPartModels + kMotionWholeModels] = {m_partModel[0], m_partModel[1], m_partModel[2],
                                                                  m_wholeModel[0], m_wholeModel[1]};
    // The models take the buffer when they read it: those not handed all their pending nodes
    // again take last frame's now, before the buffer changes (all of them when it grows).
    int counts[kMotionPartModels + kMotionWholeModels];
    for (int i = 0; i < targets; ++i) {
        const int n = models[i] ? models[i]->GetNodeCount() : 0;
        // A model gets no more matrices than it has nodes or than the buffer holds; a missing
        // model counts as 0.
        counts[i] = count < n ? count : n;
    }
    // Has to stay ahead of ConvertBuffer, which may delete the matrices that models with pending
    // nodes still have to read.
    m_nodeShare.Settle(models, counts, count > m_convertCapacity ? 0 : targets);
    KfMatrixQXGL* out = ConvertBuffer(count);
    // Here the shot is read directly by display node; the bone table serves just to find the
    // accessories, whose matrices CalcAccessory then adjusts.
    if (bones && first && first == m_dispModel) {
        for (int i = 0; i < count; ++i) {
            out[i] = shotMatrix(i);
            if (i < partsRow->boneCount && partsRow->bone[i] >= kZakoAccessoryFirst) CalcAccessory(partsRow->bone[i], &out[i]);
        }
    } else if (bones && first) {
        // Here the shot is read by skeleton node, so each display node goes through the bone
        // table. With BoneTable_Zn01, display node 34 takes shot matrix 32. Nodes past the table,
        // such as damage meshes, get a unit matrix.
        for (int i = 0; i < count; ++i) {
            if (i >= partsRow->boneCount) {
                out[i] = unit;
                continue;
            }
            const int entry = partsRow->bone[i];
            out[i] = shotMatrix(entry);
            if (entry >= kZakoAccessoryFirst) CalcAccessory(entry, &out[i]);
        }
    } else {
        for (int i = 0; i < count; ++i) out[i] = shotMatrix(i);
    }
    for (int i = 0; i < targets; ++i)
        if (models[i]) models[i]->ShareNodeMatrix(&m_nodeShare, out, counts[i]);
}
