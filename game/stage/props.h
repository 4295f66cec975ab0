// Small stage props: the effect trigger that plays the article effect sets at its place, the
// lever animated by its motions, and the handle turned about its X axis.
#pragma once

#include "game/stage/article_base.h"

class CTrunk;

class CUFRTRIGGER01 : public CArticleBase {
public:
    CUFRTRIGGER01(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);
    ~CUFRTRIGGER01() override;

    void Main() override;
    void Draw() override;
    void Post() override;
    void Kill() override;
    void Message(int type, int value) override;
    // The breaking door of the third stage: its effect above the scene's other entries, the
    // screen-space effect of slot 1 in the 2D layer.
    void Draw_ST3_STARTBREAKDOOR();

    static constexpr int kSlots = 2;
    CTrunk* m_pTrunk[kSlots];  // slot 0 may be filled by a derived type
    int m_variation;
};

class CLEVER01 : public CArticleBase {
public:
    CLEVER01(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);

    void Main() override;
    void Draw() override;
    void Message(int type, int value) override;

    CIArticle_Motion m_motion;
    int m_idle;
    int m_tug;
    int m_pull;
};

class CHANDLE01 : public CArticleBase {
public:
    CHANDLE01(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);

    void Main() override;
    void Draw() override;
    void Message(int type, int value) override;

    int m_target;   // binary angles, counting past a full turn
    int m_current;
};

// The prop draw: the background light scene, the game scene, the model under `matrix`.
void PropDraw(QbObject3D* model, const KfMatrixQXGL& matrix);
