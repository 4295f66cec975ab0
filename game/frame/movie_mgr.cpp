// The movie manager's flat functions (no movie plays until the manager is built).
#include "game/frame/movie_mgr.h"

void MvxMgr_DeleteShader() {}
