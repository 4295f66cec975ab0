// The article manager: the task that owns every stage article in 1,024 slots, builds them from
// create records through the factory, delivers the script's and other objects' commands by
// article id, runs the cross-fade between two sets of articles, lists up to 32 carriers and
// holds the two effect sets articles play from.
#pragma once

#include "game/stage/article_base.h"

class CAvpDiamante;
class CMountObj;

constexpr int kArticleSlots = 1024;
constexpr int kArticleMountSlots = 32;
constexpr int kArticleTypeCodes = 43;
constexpr float kArticleTextureLODBias = -2.0f;

class CArticleMgr : public MlTask {
public:
    explicit CArticleMgr(MlTask* parent);
    ~CArticleMgr() override;

    int CreateArticle(SArticleCreateParam* param);
    int SetUlfrexiaData(int bank, int nativeIndex, int resourceIndex);
    // Around each article draw: 1 writes the article bias into the current environment's
    // attribute (keeping its own), 0 puts the kept value back.
    static void SetArticleTextureLODBias(unsigned on);

    CArticleBase* m_pArticle[kArticleSlots];
    CMountObj* m_pMount[kArticleMountSlots];
    CAvpDiamante* m_pDiamante[2];  // 0 the common set, 1 the article set
    float m_textureBias;
    float m_savedBias;
};

extern CArticleMgr* pArticleMgr;

MlTask* new_ArticleMgr(MlTask* parent);
int ArticleMgr_CreateArticle(SArticleCreateParam* param);
int ArticleMgr_KillArticleAll();
int ArticleMgr_KillArticleFromID(int id);
int ArticleMgr_MessageArticleFromID(int id, int type, int value);
int ArticleMgr_MessageArticleFromIDRandom(int id, int n, int type, int value);
int ArticleMgr_SetParamFromID(int id, int kind, void* data);
int ArticleMgr_SetUlfrexiaData(int bank, int nativeIndex, int resourceIndex);
void ArticleMgr_StartCrossFade();
void ArticleMgr_FinishCrossFade();
void ArticleMgr_AddMountObject(CMountObj* carrier);
void ArticleMgr_DelMountObject(CMountObj* carrier);
CMountObj* ArticleMgr_GetMountObject(int id);

// The factory: the article of `param`'s type code built under the manager into `slot`, or
// null for a code without a class.
typedef CArticleBase* (*ArticleFactoryFunc)(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);
CArticleBase* ArticleFactoryCreate(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);
// Classes built outside the stage folder enter their code here (null takes it out again); 0 for a
// code outside 0 to 42.
int ArticleFactoryRegister(int code, ArticleFactoryFunc make);
// The class entered for a code; null for none or a code outside 0 to 42.
ArticleFactoryFunc ArticleFactoryGet(int code);
// The payload words of each part record a multi-part article of the code reads, end to end
// from its first: 11 for the crowds (52-byte records), 14 for the motion groups (64 bytes), 0
// for a code whose article reads none.
int ArticleFactoryPartWords(int code);
