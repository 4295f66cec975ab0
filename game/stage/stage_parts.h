// Breakable stage parts: scenery with its own background collision set that breaks on a boss's
// touch or a script message (with reflection and day/night variants), a small object that
// turns into an effect when hit, and the long structure of up to 146 parts laid out from a
// fixed table, each its own collision body.
#pragma once

#include "framework/zv_collision.h"
#include "game/combat/chara_collision.h"
#include "game/stage/article_base.h"

class CTrunk;

class CSTAGEPARTS00 : public CArticleBase, public CColliHitMsg {
public:
    CSTAGEPARTS00(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);
    ~CSTAGEPARTS00() override;

    void Main() override;
    void Draw() override;
    void Post() override;
    void Kill() override;
    void Message(int type, int value) override;
    void ColliHitMsg(HitMsgParam* param) override;

    int m_variation;
    CTrunk* m_pTrunk;
    int m_broken;
    int m_ownsCollision;
    int m_colliBank, m_colliIndex;
    int m_reflectPlane;
    int m_colliId;

private:
    void MakeCollision();
    void ChangePartModel(int index);
    void StartBossTrunk(int number);
};

class CSTAGEPARTS01 : public CArticleBase, public CCharaCollision {
public:
    CSTAGEPARTS01(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);
    ~CSTAGEPARTS01() override;

    void Main() override;
    void Draw() override;
    void Post() override;
    void Kill() override;
    void ColliHitMsg(HitMsgParam* param) override;

    KfVectorQXGL m_center;
    float m_size;
    ZvCollisionCapsule m_capsule;
    KfMatrixQXGL m_matrix;
    int m_variation;
    CTrunk* m_pTrunk;
    int m_trunkNumber;
};

class CSTAGEPARTS02;

// Attribute bits of a part kind.
constexpr int kPartStrongOnly = 0x1;     // breaks only from explosions and capsule contacts
constexpr int kPartMirrorKeepsY = 0x2;   // the mirrored copy keeps its Y angle
constexpr int kPartMirrorNegatesZ = 0x4; // the mirrored copy negates its Z angle
constexpr int kPartKinds = 15;
constexpr int kPartPositions = 73;

struct SPartsAttribute {
    int bits;
    int sortGroup;
};

class CSTAGEPARTS02_Parts : public CCharaCollision {
public:
    CSTAGEPARTS02_Parts(CSTAGEPARTS02* owner, int variation, int kind, float x, float y, float z, int ax, int ay,
                        int az);
    ~CSTAGEPARTS02_Parts() override;

    void Kill();
    void ColliHitMsg(HitMsgParam* param) override;
    void ColliHitCore(unsigned strong);

    KfVectorQXGL m_pos;
    float m_size;
    ZvCollisionCapsule m_capsule;
    QbObject3D* m_pModel;  // owned
    int m_trunkNumber;
    int m_hits;
    int m_variation;
    KfMatrixQXGL m_matrix;
    int m_kind;
    CTrunk* m_pTrunk;

    static const SPartsAttribute m_PartsAttributeTable[kPartKinds];
};

// One placement of the structure's layout: its first copy and (x negated) its mirrored one.
struct SPartsPosition {
    int kind;
    int skip;  // bits 0/1, 2/3, 4/5, 6/7: drop the first/mirrored copy in variation 15/16/17/18
    float x, y, z;
    int ax, ay, az;
    int pad;
};
static_assert(sizeof(SPartsPosition) == 36, "nine words");
extern const SPartsPosition PositionData[kPartPositions];

class CSTAGEPARTS02 : public CArticleBase {
public:
    CSTAGEPARTS02(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);
    ~CSTAGEPARTS02() override;

    void Pre() override;
    void Main() override;
    void Draw() override;
    void Post() override;
    void Kill() override;
    void Message(int type, int value) override;
    void GetBaseMatrix(KfMatrixQXGL* out) const { *out = m_baseMatrix; }

    CSTAGEPARTS02_Parts** m_ppParts;  // owned, with the parts
    KfMatrixQXGL m_baseMatrix;
    int m_variation;
    int m_partsNum;
};
