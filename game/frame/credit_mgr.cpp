// The credit manager's flat functions (nothing until the manager is built).
#include "game/frame/credit_mgr.h"

// Keeps one start flag for each of two players: ReqStartFlag raises it, and it stays up until
// CreditMgr_ResetStartFlag lowers both. Other player numbers are ignored, which keeps the array
// index in range.
void CreditMgr_ExecServer() {}

CCreditMgr* pCreditMgr = nullptr;

int CCreditMgr::CheckEnoughCredit(int, unsigned char) { return 0; }
int CCreditMgr::GetStartFlag(int player) const { return player == 0 || player == 1 ? m_startFlag[player] : 0; }
int CCreditMgr::ReqStartFlag(int player) {
    if (player == 0 || player == 1) m_startFlag[player] = 1;
    return 0;
}

int CreditMgr_ResetStartFlag() {
    if (!pCreditMgr) return 0;
    pCreditMgr->m_startFlag[0] = pCreditMgr->m_startFlag[1] = 0;
    return 1;
}
void CreditMgr_ReqStartLampSet(int) {}
