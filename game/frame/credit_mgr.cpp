// The credit manager's flat functions (nothing until the manager is built).
#include "game/frame/credit_mgr.h"

void CreditMgr_ExecServer() {}
