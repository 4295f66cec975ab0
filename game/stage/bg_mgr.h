// The background manager: up to 256 placed background models drawn into the game scene and
// again into the reflections, up to 32 background effects of one effect data set, the shared UV
// scroll of the water, the cross-fade between scenes, and the background sets that lay out a
// whole arena block of models, collision sets, breakable parts and effect plays at once.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/kf_vorn/kf_types.h"
#include "framework/task/ml_task.h"

class CAvpDiamante;
class CTrunk;

constexpr int kBgModelSlots = 256;
constexpr int kBgTrunkSlots = 32;
constexpr unsigned kBgModelSortGroup = 127;
constexpr unsigned kBgUfrSortGroup = 128;
constexpr float kBgTextureLODBias = -2.0f;

class CBgMgr : public MlTask {
public:
    // A model slot, as the event script also writes it.
    struct BgModelData {
        int32_t used;
        int32_t bank;
        int32_t index;
        int32_t reflect;  // 1: drawn only into the reflection scenes
        int32_t old;      // 1: left from before the cross-fade, not drawn
        KfVectorQXGL pos;
        KfRotationWIN rot;
        int32_t uvScroll;
    };
    static_assert(sizeof(BgModelData) == 56, "fourteen words");
    struct BgTrunkData {
        int id;
        CTrunk* trunk;  // owned; null when the slot is free
        KfMatrixQXGL matrix;
    };

    explicit CBgMgr(MlTask* parent);
    ~CBgMgr() override;

    void Main() override;
    void Draw() override;
    void Post() override;

    int AddBgSet(int row, KfVectorQXGL* base, int pass, int id, unsigned int unused);
    int AddChangeTexBgModel(int bank, int index, int texture, int renderTexture, KfVectorQXGL* position,
                            KfRotationWIN* rotation, float uSpeed, float vSpeed);
    int SetUlfrexiaData(int bank, int nativeIndex, int resourceIndex);
    int SetBgSortGroup(unsigned group);
    int SetBgUfrSortGroup(unsigned group);
    void DrawProc(int env, unsigned reflect);

    // The first free slot filled as the event script adds a model; null when all are used.
    BgModelData* AddModel(int bank, int index, const KfVectorQXGL* position, const KfRotationWIN* rotation,
                          int reflect, int uvScroll);

    BgModelData m_model[kBgModelSlots];
    float m_u, m_v;
    float m_uSpeed, m_vSpeed;
    float m_textureBias;
    CAvpDiamante* m_pDiamante;  // owned
    BgTrunkData m_trunk[kBgTrunkSlots];
    unsigned m_sortGroup;
    unsigned m_ufrSortGroup;
};

extern CBgMgr* pBgMgr;
// The collision ids the background sets made, in creation order.
extern std::vector<int> AddBgList;

MlTask* new_BgMgr(MlTask* parent);
int BgMgr_AddBgModel(int bank, int index, KfVectorQXGL* position, KfRotationWIN* rotation, float uSpeed, float vSpeed);
int BgMgr_AddBgUlfrexia(int id, int trunk, KfVectorQXGL* position, KfRotationWIN* rotation);
int BgMgr_ClearBgUlfrexia(int id);
int BgMgr_SetUlfrexiaData(int bank, int nativeIndex, int resourceIndex);
int BgMgr_SetBgSortGroup(unsigned int group);
void BgMgr_SetBgTextureLODBiasParam(float bias);
int BgMgr_StartCrossFade();
int BgMgr_FinishCrossFade();
int BgMgr_SetBgClear();

// One entry of a background set: fourteen little-endian words.
struct BgSetEntry {
    int32_t type;     // 0..6
    int32_t bank;     // model, collision mesh or article model
    int32_t index;
    int32_t article;  // type 4: article type code
    int32_t variation;
    int32_t effectSlot;  // type 6: the boss manager's effect data slot
    int32_t trunk;
    float offset[3];
    int32_t rot[3];
    int32_t pad;
};
static_assert(sizeof(BgSetEntry) == 56, "fourteen words");

struct BgSetTable {
    const BgSetEntry* entries;
    int count;
};
constexpr int kBgSetRows = 27;
extern const BgSetTable BgSetTableList[kBgSetRows];
