// The boss figure of the event scenes: a character article showing a boss model, posed by its
// motion with root travel, drawn with its reflections and shadows; character 9 wears the
// stage-1 boss's cloth on the same nodes as the boss's own rig.
#pragma once

#include "game/bosses/common/cloth.h"
#include "game/stage/article_base.h"

constexpr int kCBoss00ClothSlots = 32;
constexpr int kCBoss00ClothPieces = 14;
// The character number that wears the cloth.
constexpr int kCBoss00ClothChara = 9;

class CCBOSS00 : public CArticleCharacter {
public:
    CCBOSS00(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);
    ~CCBOSS00() override;
    CCBOSS00(const CCBOSS00&) = delete;
    CCBOSS00& operator=(const CCBOSS00&) = delete;

    void Main() override;
    void Draw() override;
    void Post() override {}

    // The boss node slot k hangs from.
    static const int msc_iSlotNode[kCBoss00ClothPieces];

    int m_bClothStarted;
    CClothBase* m_apCloth[kCBoss00ClothSlots];
    int m_iCharaNo;

private:
    // 0 for a shot without the cloth's nodes (one error line).
    int SlotMatrix(KfMatrixQXGL* out, int k);
    void PreCalcAll();
    int m_bShotReported;
};
