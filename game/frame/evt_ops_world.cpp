// The commands on the stage world, the camera, lights and fog, collision and screen effects.
#include "game/frame/evt_mgr.h"

int CEvtMgr::ExecWorld(int32_t op, int32_t n, const int32_t* p, bool ff) {
    (void)n;
    (void)p;
    (void)ff;
    switch (op) {
    default: return kEventOpNotMine;
    }
}
