// The commands on the players, combatants, articles, effect plays, subtitles, sound and movies.
#include "game/frame/evt_mgr.h"

int CEvtMgr::ExecActors(int32_t op, int32_t n, const int32_t* p, bool ff) {
    (void)n;
    (void)p;
    (void)ff;
    switch (op) {
    default: return kEventOpNotMine;
    }
}
