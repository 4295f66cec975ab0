// The boss figure of the event scenes: a character article showing a boss model, posed by its
// motion with root travel.
#pragma once

#include "game/camera/env_mgr.h"
#include "game/stage/article_base.h"

class CCBOSS00 : public CArticleCharacter {
public:
    CCBOSS00(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot) : CArticleCharacter(parent, param, slot) {}
    void Draw() override { CArticleCharacter::Draw(kEnvGameScene); }
};
