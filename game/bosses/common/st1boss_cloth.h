// The stage-1 boss's cloth rig: its fourteen cloth pieces, each hung from a fixed node of the
// boss model, with a pre-pass, a solve and a draw in step with the boss's own frame.
#pragma once

#include "framework/kf_vorn/kf_types.h"
#include "game/bosses/common/cloth.h"

struct QbQxMatrixShot;

constexpr int kSt1BossClothPieces = 14;

class CST1BOSSCLOTH {
public:
    CST1BOSSCLOTH();
    virtual ~CST1BOSSCLOTH();
    CST1BOSSCLOTH(const CST1BOSSCLOTH&) = delete;
    CST1BOSSCLOTH& operator=(const CST1BOSSCLOTH&) = delete;

    // `first` 1 before the boss's own update of the frame, 0 after it: the pass runs once a
    // frame, after the update on the first frame and before it from then on.
    void ClothPreCalc(const KfVectorQXGL* pos, const KfRotationWIN* rot, const QbQxMatrixShot* shot, unsigned first);
    void ClothCalc(const KfVectorQXGL* pos, const KfRotationWIN* rot, const QbQxMatrixShot* shot);
    void ClothDraw();

    // Piece k in piece order.
    CClothBase* Piece(int k) const;

    static const int msc_iNodeNum[kSt1BossClothPieces];

    KfMatrixQXGL m_amtxNode[kSt1BossClothPieces];
    CCloth_Head00* m_pHead00;
    CCloth_Head01* m_pHead01;
    CCloth_L00* m_pL00;
    CCloth_L01* m_pL01;
    CCloth_S00* m_apS00[2];
    CCloth_Chain00* m_apChain00[6];
    CCloth_Pierce00* m_apPierce00[2];
    int m_bFirstFrame;

private:
    // 0 (after one error line) for a shot without the rig's nodes.
    int NodeMatrices(const KfVectorQXGL* pos, const KfRotationWIN* rot, const QbQxMatrixShot* shot);
    int m_bShotReported;
};
