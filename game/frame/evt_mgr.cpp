// The event manager's flat functions, neutral while the manager is not built.
#include "game/frame/evt_mgr.h"

int EvtMgr_GetEventMode() { return 0; }
