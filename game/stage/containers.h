// Breakable containers whose destruction chooses the route: the stage-1 container that gives
// way after ten hits, and the stage-2 branch container whose shootable part opens it.
#pragma once

#include "framework/zv_collision.h"
#include "game/combat/chara_collision.h"
#include "game/stage/article_base.h"

class CTrunk;

class CST1CTR01 : public CArticleBase, public CCharaCollision {
public:
    CST1CTR01(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);
    ~CST1CTR01() override;

    void Main() override;
    void Draw() override;
    void Post() override;
    void Kill() override;
    void Message(int type, int value) override;
    void ColliHitMsg(HitMsgParam* param) override;

    CTrunk* m_pTrunk;
    ZvCollisionCapsule m_capsule;
    int m_lastPlayer;
    int m_hitsLeft;
};

class CCONTAINER_ST2BRANCH : public CCharaCollision, public CArticleBase {
public:
    CCONTAINER_ST2BRANCH(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);
    ~CCONTAINER_ST2BRANCH() override;

    // Object 1 is the shootable part.
    QbObject3D* GetObj(int n) override { return n == 1 ? m_pPart : CArticleBase::GetObj(n); }
    int GetNumObjs() override { return 2; }

    void Pre() override;
    void Main() override;
    void Draw() override;
    void Post() override;
    void Kill() override;
    void Message(int type, int value) override;
    void ColliHitMsg(HitMsgParam* param) override;
    void Open();

    CIArticle_Motion m_motion;  // 0 the container, 1 the part
    CTrunk* m_pTrunk;
    int m_openRequest, m_hitRequest, m_hitPlaying, m_hitCount;
    QbObject3D* m_pPart;
    ZvCollisionSphere m_sphere;
    ZvCollisionCapsule m_capsule;
    KfMatrixQXGL m_partMatrix;
};
