// Render-texture articles: the monitor screen that shows an effect animation rendered into
// environment 0, and the lights such an article lends its off-screen environments.
#pragma once

#include "game/stage/article_base.h"

class CAvpDiamante;
class QbLight;

// The off-screen views of the monitor and the chooser: 512 x 512, textures of that size, 4:3.
constexpr int kRenderTexSide = 512;
constexpr float kRenderTexAspect = 4.0f / 3.0f;

// An ambient and a parallel light put into both light packs of the article's environments;
// removed again only where they are still the article's own, since another render-texture
// article may have put its own there since.
class CRenderTexLights {
public:
    CRenderTexLights() = default;
    ~CRenderTexLights() { Release(); }
    CRenderTexLights(const CRenderTexLights&) = delete;
    CRenderTexLights& operator=(const CRenderTexLights&) = delete;

    void Make(const KfColorQXGL& ambient, const KfVectorQXGL& direction, const KfColorQXGL& colour);
    void PutInto(int env);
    void Release();

    QbLight* m_pAmbient = nullptr;
    QbLight* m_pParallel = nullptr;
    int m_env[2] = {-1, -1};
};

// An effect trunk of an off-screen view: stepped from the unit matrix, post-stepped, recorded
// from the unit matrix, each with environment `env` current.
void RenderTexTrunkExec(CTrunk* trunk, int env, float step);
void RenderTexTrunkPost(CTrunk* trunk, int env);
void RenderTexTrunkDraw(CTrunk* trunk, int env);

class CMONITOR00 : public CArticleRenderTex {
public:
    CMONITOR00(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);
    ~CMONITOR00() override;
    void Main() override;
    void Draw() override;
    void Post() override;

    CRenderTexLights m_lights;
    CAvpDiamante* m_pDiamante;
    CTrunk* m_pTrunkA;
    CTrunk* m_pTrunkB;
};
