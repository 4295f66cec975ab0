// The credit manager: coin sounds, the credit display, start lamps and game starts.
#pragma once

void CreditMgr_ExecServer();

// What the players and the player manager ask of it; none of it exists until the manager is
// built (no credit, no start flag).
class CCreditMgr {
public:
    // 1 when starting is enabled and the player's credit suffices for the cost (0 start,
    // 1 continue), which it takes.
    int CheckEnoughCredit(int player, unsigned char cost);
    int GetStartFlag(int player) const;
    int ReqStartFlag(int player);

    int m_startFlag[2] = {0, 0};
};
extern CCreditMgr* pCreditMgr;

int CreditMgr_ResetStartFlag();
void CreditMgr_ReqStartLampSet(int player);
