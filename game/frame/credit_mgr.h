// The credit manager: coin sounds, the credit display, start lamps and game starts.
#pragma once

void CreditMgr_ExecServer();
