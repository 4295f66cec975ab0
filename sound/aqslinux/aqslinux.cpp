// Linux set-up of the middleware's file system.
#include "sound/aqslinux/aqslinux.h"

#include "sound/aqsf/aqsf_internal.h"

void AQSLINUX_SetupAnsiFs(const AQSLINUX_FsParam* param) { _aqsfSetup(param ? param->hostRoot : nullptr); }
void AQSLINUX_ShutdownAnsiFs() { _aqsfShutdown(); }
void AQSLINUX_ShutdownSound() {}
