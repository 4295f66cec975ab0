// Carriers: the interface a rider asks for its mount point's matrix, and the article carriers
// that list themselves in the article manager's mount list for riders to find by article id.
#pragma once

#include "game/stage/article_base.h"

class CIArticle_Mount {
public:
    virtual ~CIArticle_Mount() {}
    virtual KfMatrixQXGL GetMountMatrix(int n) = 0;
    virtual int GetMountNo(int n) { return n; }
    virtual int IsReach(int) { return 0; }
    virtual int IsEnd() { return 0; }
    virtual void CalcOnly() {}
};

// A carrier that is an article: listed in the mount list from construction to destruction.
class CMountObj : public CIArticle_Mount, public CArticleBase {
public:
    CMountObj(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);
    ~CMountObj() override;

    virtual void RideOn() { ++m_rideNum; }
    virtual void RideOff() { --m_rideNum; }
    virtual int RideGetNum() { return m_rideNum; }

    int m_rideNum;
};
