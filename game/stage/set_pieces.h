// Set pieces that carry riders or move with the stage: the crane with its hanging platform, the
// escalator, the two trains and the first train's door, the elevator.
#pragma once

#include "framework/zv_collision.h"
#include "game/combat/chara_collision.h"
#include "game/stage/door.h"
#include "game/stage/mount_obj.h"

class CTrunk;
class RykCordinateObject;

class CCRANE01 : public CMountObj, public CCharaCollision {
public:
    CCRANE01(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);
    ~CCRANE01() override;

    KfMatrixQXGL GetMountMatrix(int) override { return m_platform; }
    int IsReach(int) override { return m_reach; }
    int IsEnd() override { return m_end; }

    void Pre() override;
    void Main() override;
    void Draw() override;
    void Post() override;
    void Kill() override;
    void Message(int type, int value) override;
    void ColliHitMsg(HitMsgParam* param) override;

    void CalcCrane();
    void CtrlPointFix();
    // The load let go: it falls with its slings from now on.
    void Deatach();

    static constexpr int kPoints = 13;
    static constexpr float m_LiftUpHeight = 30.0f;
    static const KfVectorQXGL ControlPointInitialPos[kPoints];
    static const int ControlPointBind[15][2];

    ControlPointType m_point[kPoints];
    SControlSpring* m_pSpring;
    int m_springNum;
    KfVectorQXGL m_anchor, m_anchor0;
    ZvCollisionCapsule m_capsule;
    int m_hits;
    int m_attached;
    int m_kick;
    int m_sway;
    int m_lowering;
    int m_reach;
    int m_end;
    int m_sound;
    int m_link[6];
    KfMatrixQXGL m_hook, m_rope, m_platform;
    QbObject3D* m_pHookModel;
    QbObject3D* m_pRopeModel;
    CTrunk* m_pTrunk;

private:
    void ReleaseSound();
};

class CESCALATOR01 : public CMountObj {
public:
    CESCALATOR01(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);

    KfMatrixQXGL GetMountMatrix(int n) override;
    int GetMountNo(int n) override;
    int IsReach(int n) override;

    void Main() override;
    void Message(int type, int value) override;

    static constexpr int kSteps = 47;
    CIArticle_Motion m_motion;
    int m_variation;
    int m_step;  // belt loops so far

private:
    bool Rising() const { return m_variation == 3; }
};

class CTRAIN01 : public CMountObj {
public:
    CTRAIN01(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);
    ~CTRAIN01() override;

    KfMatrixQXGL GetMountMatrix(int n) override;
    int IsReach(int) override;

    void Pre() override;
    void Main() override;
    void Draw() override;
    void Post() override;
    void Kill() override;
    void Message(int type, int value) override;

    CIArticle_Motion m_motion;
    CTrunk* m_pTrunk;
    int m_variation;
    int m_running;
    QbObject3D* m_pMiddleCar;
    QbObject3D* m_pLastCar;
    int m_colliId;  // -1 none
    // The effect's placement: a coordinate object on the train's model answering with the
    // model's nodes as the motion slot poses them (one matrix per node).
    RykCordinateObject* m_pCoordinate = nullptr;
    KfMatrixQXGL* m_pCoordinateNodes = nullptr;

private:
    void MakeCoordinate();
    void FollowTrain();
    void ReleaseCoordinate();
};

class CTRAIN02 : public CMountObj {
public:
    CTRAIN02(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);

    KfMatrixQXGL GetMountMatrix(int) override;
    int IsReach(int) override { return m_running; }

    void Main() override;
    void Message(int type, int value) override;
    void GetParam(int kind, void* in, void* out) override;

    CIArticle_Motion m_motion;
    int m_variation;
    int m_running;
};

// The first train's door: a door drawn on the last car of the train carrier of id 181.
class CTRAIN01DOOR : public CDOOR01 {
public:
    CTRAIN01DOOR(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);
    void Draw() override;
};

class CELEVATOR01 : public CDOOR01 {
public:
    CELEVATOR01(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);
    ~CELEVATOR01() override;

    void Main() override;
    void Draw() override;
    void Message(int type, int value) override;
    KfMatrixQXGL QuadBase() const override;

    struct SParts {
        int bank, cage, second, effect, motionBank, motionIndex;
    };
    static const SParts m_ElevatorPartsTable[3];

    const SParts* m_pParts;
    QbObject3D* m_pCage;
    QbObject3D* m_pSecond;
    QbMotion* m_pCageMotion;
    float m_cageFrame;
    int m_moving;
};

// Node `node` of the article's object 0 placed by `base` (the base alone without the node).
KfMatrixQXGL ArticleNodeMatrix(CArticleBase* article, const KfMatrixQXGL& base, int node);
