// What the players ask of the article manager: messages to the articles of an id. Neutral
// until the article manager exists.
#pragma once

void ArticleMgr_MessageArticleFromID(int id, int type, int value);
