// The event manager's flat functions, neutral while the manager is not built.
#include "game/frame/evt_mgr.h"

int EvtMgr_GetEventMode() { return 0; }
int EvtMgr_EventSkip() { return 0; }

namespace {
int s_routeValue = -99;
}  // namespace

void EvtMgr_SetRouteValue(int value) { s_routeValue = value; }
int EvtMgr_GetRouteValue() { return s_routeValue; }
