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

// Points and springs of the simulated carriers: a point's position, previous position, velocity
// and a spare vector; a spring's two points and rest length (with an unused copy).
struct ControlPointType {
    KfVectorQXGL pos, prev, vel, spare;
};
struct SControlSpring {
    int32_t a, b;
    float rest, rest2;
};
// Points from initial positions under `m` (at rest), and a global-heap spring table for the pairs
// of `bind` up to (-1, -1), each at its initial length; the spring count (0 when the heap is out).
void ControlPointsInit(ControlPointType* points, const KfVectorQXGL* initial, int count, const KfMatrixQXGL& m);
int ControlSpringsMake(SControlSpring** table, const ControlPointType* points, const int (*bind)[2]);
void ControlSpringsFree(SControlSpring** table);
// Closes 40 % of the spring's length error, half at each end.
void ControlSpringFix(ControlPointType* points, const SControlSpring& spring);
// Velocity from the step's travel, damped; the previous position taken.
void ControlPointsSettle(ControlPointType* points, int count);
// The three axes normalised as the matrix rows (axis i into elements i, i+4, i+8) and the
// translation `at`.
void ControlAxesMatrix(KfMatrixQXGL* m, KfVectorQXGL x, KfVectorQXGL y, KfVectorQXGL z, const KfVectorQXGL& at);

// The point `world` brought into the frame of `m` (its inverse applied); the point itself when
// `m` has no inverse.
KfVectorQXGL MountLocalPoint(const KfMatrixQXGL& m, const KfVectorQXGL& world);

// A rider's hold on a carrier, found again by article id every frame.
struct SMountRider {
    int id = -1;
    int mountNo = 0;
    int riding = 0;
    int reached = 0;
    int offOnArrival = 0;
    float afterEnd = 0.0f;
    KfVectorQXGL local = {0, 0, 0, 1};
};

// Gets on carrier `id` at mount `mount` from world position `world`; 0 when no carrier has it.
int MountRider_GetOn(SMountRider* rider, int id, int mount, const KfVectorQXGL& world, int offOnArrival);
// One frame of riding: the rider's own movement `move` (world axes) carried into the carrier's
// frame, the new world position written. 0 when the rider is off (its carrier gone, or arrived
// with get-off-on-arrival).
int MountRider_Ride(SMountRider* rider, const KfVectorQXGL& move, KfVectorQXGL* world, float step);
void MountRider_GetOff(SMountRider* rider);
