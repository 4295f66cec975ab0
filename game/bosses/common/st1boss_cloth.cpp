// The stage-1 boss's cloth rig: the pieces in piece order on their boss nodes, the first-frame
// gate of the pre-pass, the solve after the joint bodies are placed, and the draws.
#include "game/bosses/common/st1boss_cloth.h"

#include <new>

#include "framework/kf_vorn/kf_matrix.h"
#include "game/combat/attack_colli_mgr.h"
#include "renderer/qb_matrixshot.h"

// The table is indexed by piece number, so its order must match Piece(): chain piece 6, for
// example, hangs from node 137. Each frame NodeMatrices turns these model nodes into m_amtxNode,
// and the pre-pass, the solve and the draw hand entry k to piece k.
const int CST1BOSSCLOTH::msc_iNodeNum[kSt1BossClothPieces] = {125, 126, 160, 161, 162, 163, 137,
                                                                57,  85,  31,  19,  11,  127, 128};

namespace {

// The rig's wind: up to 0.03 along +x and along -z each frame.
constexpr KfVectorQXGL kRigWind = {0.03f, 0.0f, -0.03f, 1.0f};

}  // namespace

CST1BOSSCLOTH::CST1BOSSCLOTH()
    : m_amtxNode(),
      m_pHead00(new CCloth_Head00),
      m_pHead01(new CCloth_Head01),
      m_pL00(new CCloth_L00),
      m_pL01(new CCloth_L01),
      m_apS00{new CCloth_S00, new CCloth_S00},
      m_apChain00{new CCloth_Chain00, new CCloth_Chain00, new CCloth_Chain00,
                  new CCloth_Chain00, new CCloth_Chain00, new CCloth_Chain00},
      m_apPierce00{new CCloth_Pierce00, new CCloth_Pierce00},
      m_bFirstFrame(1),
      m_bShotReported(0) {
    for (int k = 0; k < kSt1BossClothPieces; ++k) {
        KfUnitMatrix(&m_amtxNode[k]);
        // Piece() can be used here because the member initialisers above have already created the
        // pieces.
        Piece(k)->m_vWind = kRigWind;
    }
}

CST1BOSSCLOTH::~CST1BOSSCLOTH() {
    delete m_pHead00;
    delete m_pHead01;
    delete m_pL00;
    delete m_pL01;
    for (CCloth_S00* p : m_apS00) delete p;
    for (CCloth_Chain00* p : m_apChain00) delete p;
    for (CCloth_Pierce00* p : m_apPierce00) delete p;
}

// Returns null outside 0 to 13. The loops in this class use the result unchecked, so
// kSt1BossClothPieces must not grow without a case here.
CClothBase* CST1BOSSCLOTH::Piece(int k) const {
    switch (k) {
    case 0: return m_pHead00;
    case 1: return m_pHead01;
    case 2: return m_pL00;
    case 3: return m_pL01;
    case 4: case 5: return m_apS00[k - 4];
    case 12: case 13: return m_apPierce00[k - 12];
    default: return k >= 6 && k < 12 ? m_apChain00[k - 6] : nullptr;
    }
}

int CST1BOSSCLOTH::NodeMatrices(const KfVectorQXGL* pos, const KfRotationWIN* rot, const QbQxMatrixShot* shot) {
    // A refused shot returns before the first matrix is written, so m_amtxNode keeps its previous
    // contents.
    if (!ClothShotHoldsRig(shot, &m_bShotReported, "CST1BOSSCLOTH")) return 0;
    QbQxMatrixShot* s = const_cast<QbQxMatrixShot*>(shot);
    for (int k = 0; k < kSt1BossClothPieces; ++k) ClothNodeMatrix(&m_amtxNode[k], pos, rot, &s->Matrices()[msc_iNodeNum[k]]);
    return 1;
}

void CST1BOSSCLOTH::ClothPreCalc(const KfVectorQXGL* pos, const KfRotationWIN* rot, const QbQxMatrixShot* shot,
                                 unsigned first) {
    if (first) {
        if (m_bFirstFrame) return;
    } else {
        if (!m_bFirstFrame) return;
        // The flag is cleared before the shot is checked, so a refused shot still uses up the
        // first frame and later passes run on the `first` call.
        m_bFirstFrame = 0;
    }
    if (!NodeMatrices(pos, rot, shot)) return;
    for (int k = 0; k < kSt1BossClothPieces; ++k) Piece(k)->PreCalc(&m_amtxNode[k]);
}

void CST1BOSSCLOTH::ClothCalc(const KfVectorQXGL* pos, const KfRotationWIN* rot, const QbQxMatrixShot* shot) {
    // This step comes before the shot check, so it runs even when the shot is refused.
    AttackColliMgr_PreCalcVsJoint();
    if (!NodeMatrices(pos, rot, shot)) return;
    for (int k = 0; k < kSt1BossClothPieces; ++k) Piece(k)->Calc(&m_amtxNode[k]);
}

void CST1BOSSCLOTH::ClothDraw() {
    // NodeMatrices hands this flag to the shot check; once it is set, nothing is drawn.
    if (m_bShotReported) return;
    for (int k = 0; k < kSt1BossClothPieces; ++k) Piece(k)->Draw(&m_amtxNode[k], 0);
}
