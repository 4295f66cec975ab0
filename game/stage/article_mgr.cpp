// The article manager's flat functions, neutral until the manager exists.
#include "game/stage/article_mgr.h"

void ArticleMgr_MessageArticleFromID(int, int, int) {}
