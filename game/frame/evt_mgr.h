// The event manager's flat functions other subsystems read; neutral until the event manager
// is built.
#pragma once

// The event manager's mode word; 0 without the manager.
int EvtMgr_GetEventMode();
// Fast-forwards the running event; 0 without the manager.
int EvtMgr_EventSkip();
// The route value of the running script's context (its values[1], compared by the next-scene
// commands of routes 291 to 293): stage objects and the player manager write 291 or 292. Kept
// here until the event manager's context holds it; -99 means unset.
void EvtMgr_SetRouteValue(int value);
int EvtMgr_GetRouteValue();
