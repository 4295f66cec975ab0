// The event manager's flat functions other subsystems read; neutral until the event manager
// is built.
#pragma once

// The event manager's mode word; 0 without the manager.
int EvtMgr_GetEventMode();
