// Cars: carriers that drive along path motions with a moving collision set; the trailer with a
// window that shots break; the player car locked to the camera motion, with its ram sphere and
// windscreen.
#pragma once

#include "framework/zv_collision.h"
#include "game/combat/chara_collision.h"
#include "game/stage/mount_obj.h"

class CTrunk;

class CCAR01 : public CMountObj {
public:
    CCAR01(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);
    ~CCAR01() override;

    KfMatrixQXGL GetMountMatrix(int) override { return m_draw; }

    void Pre() override;
    void Main() override;
    void Draw() override;
    void Post() override;
    void Kill() override;
    void Message(int type, int value) override;
    // The car's own frame advance inside the drawing-matrix step.
    virtual void CalcFrame();
    void MakeDrawMatrix();

    enum { kIntact, kBreaking, kBroken };
    CIArticle_Motion m_motion;  // 0 the path, 1 the looping local motion, 2 an extra local motion
    CTrunk* m_pTrunk;
    int m_variation;
    KfMatrixQXGL m_draw;
    int m_colliId;  // -1 none
    QbObject3D* m_pWindow[3];
    int m_broken, m_finished;
    QbMotion* m_pWindowMotion;
    float m_windowFrame;

protected:
    bool Placed() const { return m_variation == 11 || m_variation == 12; }
    // The breaking window plays motion (161, entry); 0 without a breaking window.
    int StartWindowBreak(int entry);
};

class CTRAILER01 : public CCAR01, public CCharaCollision {
public:
    CTRAILER01(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);
    void Pre() override;
    void ColliHitMsg(HitMsgParam* param) override;

    ZvCollisionCapsule m_capsule;
};

class CPLAYERCAR01 : public CCAR01, public CCharaCollision {
public:
    CPLAYERCAR01(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);

    void CalcFrame() override;
    void RideOn() override { ++m_rideNum; }
    void Pre() override;
    void Message(int type, int value) override;
    void ColliHitMsg(HitMsgParam* param) override;
    void GetParam(int kind, void* in, void* out) override;
    void BreakGlass();

    int m_ram;
    ZvCollisionSphere m_ramSphere;
    ZvCollisionCapsule m_capsule;
};
