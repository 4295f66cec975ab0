// Doors: the table-driven door moved between its open and closed rest by the motions of its row,
// with collision quads on its leaves, knocks and an opening effect; the glass door; the trigger
// door and trigger object that shots turn into story events; the shutters.
#pragma once

#include "framework/zv_collision.h"
#include "game/combat/chara_collision.h"
#include "game/stage/article_base.h"

class CTrunk;

// Door states (the article's state word).
constexpr int kDoorOpen = 2, kDoorClosed = 3, kDoorOpening = 6, kDoorClosing = 7, kDoorStartPose = 8;

// Row flag bits.
constexpr int kDoorFlagReverseOpen = 0x1;   // node quads face the other way in state 2
constexpr int kDoorFlagNodePosition = 0x2;  // a quad's node gives only its position
constexpr int kDoorFlagHideClosed = 0x4;
constexpr int kDoorFlagHideOpen = 0x8;

// Quad nodes: none, and a quad in the door's own space that stands only while closed.
constexpr int kDoorQuadNone = -1, kDoorQuadClosed = -2;

struct SDoorQuad {
    int32_t node;
    float corner[4][3];
};
static_assert(sizeof(SDoorQuad) == 52, "a node and four corners");

struct SDoorRow {
    int32_t key;
    int32_t flags;
    int32_t openBank, openIndex, openFirst, openLast;  // -1: none / the motion's own start or last
    int32_t closeBank, closeIndex, closeFirst, closeLast;
    int32_t material;
    SDoorQuad quad[4];
    int32_t effect;  // article effect set entry started on opening, -1 none
};
static_assert(sizeof(SDoorRow) == 256, "256-byte rows");

constexpr int kDoorRows = 49;
extern const SDoorRow DoorTable[kDoorRows];
// The last row whose key is `key`; null when none is.
const SDoorRow* DoorRowOf(int key);

class CDOOR01 : public CArticleBase, public CColliHitMsg {
public:
    CDOOR01(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);
    ~CDOOR01() override;

    void Pre() override;
    void Main() override;
    void Draw() override;
    void Post() override;
    void Kill() override;
    void Message(int type, int value) override;
    void ColliHitMsg(HitMsgParam*) override {}

    // Entry 0 takes the opening (nonzero) or closing motion of the row from its start frame;
    // first..last become the row's frames. A missing motion gives 0..0 and changes nothing.
    void SetOpenCloseMotion(unsigned opening, float& first, float& last);

    // Where the door's quads stand: the article's placement.
    virtual KfMatrixQXGL QuadBase() const { return PlacementMatrix(); }

    bool HasOpening() const { return m_pRow && m_pRow->openBank != -1 && m_pRow->openIndex != -1; }
    bool HasClosing() const { return m_pRow && m_pRow->closeBank != -1 && m_pRow->closeIndex != -1; }

    CIArticle_Motion m_motion;
    CTrunk* m_pTrunk;
    const SDoorRow* m_pRow;  // null: an inert door
    int m_variation;
    float m_first, m_last;
    int m_running;
    int m_knock;   // Main calls since the last knock sound
    int m_facing;  // 1: node quads turned
    int m_material;
    KfMatrixQXGL m_world;

protected:
    // The door's frame step (the pause test is the caller's).
    void DoorMain();
    // The row's quads reporting to `receiver`.
    void AddQuads(CColliHitMsg* receiver);
    void DrawDoor();
    void StartRowEffect(int entry);
};

// A glass door: a door that draws as a plain article under the background light scene.
class CACRYLDOOR01 : public CDOOR01 {
public:
    using CDOOR01::CDOOR01;
    void Draw() override;
};

class CTRIGDOOR01 : public CDOOR01 {
public:
    CTRIGDOOR01(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);

    void Pre() override;
    void Main() override;
    void Draw() override;
    void Message(int type, int value) override;
    void ColliHitMsg(HitMsgParam* param) override;
    // A sub-weapon exploding at `at`: a kind-46 door not yet triggered fires when the point lies
    // in its blast area (edges included).
    void Blast(const KfVectorQXGL& at);
    bool InBlastArea(const KfVectorQXGL& at) const;

    int m_armed;
    int m_hitPoints;
    KfVectorQXGL m_area[4];
    int m_triggered;
};

class CTRIGOBJ01 : public CArticleBase, public CCharaCollision {
public:
    CTRIGOBJ01(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);
    ~CTRIGOBJ01() override;

    void Main() override;
    void Draw() override;
    void Post() override;
    void Kill() override;
    void Message(int type, int value) override;
    void ColliHitMsg(HitMsgParam* param) override;

    CIArticle_Motion m_motion;
    CTrunk* m_pTrunk;
    int m_hitPoints;
    ZvCollisionCapsule m_capsule;
    int m_armed;
    int m_variation;
    int m_finished;
    int m_triggered;
};

class CSHUTTER01 : public CDOOR01 {
public:
    CSHUTTER01(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);

    void Main() override;
    void GetParam(int kind, void* in, void* out) override;
    // 1 on one side of the shutter's dividing line, 0 on the other (and on it).
    int GetSide(const KfVectorQXGL* point) const;

    int m_effectStarted;
};

class CSHUTTER_ST2_LIFT : public CArticleBase {
public:
    CSHUTTER_ST2_LIFT(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);
    ~CSHUTTER_ST2_LIFT() override;

    void Pre() override;
    void Main() override;
    void Draw() override;
    void Post() override;
    void Kill() override;
    void Message(int type, int value) override;
    void GetParam(int kind, void* in, void* out) override;
    int GetSide(const KfVectorQXGL* point) const;

    struct SReqMot {
        int entry;
        int state;  // -1: unchanged
        int cue;    // 0 none
    };
    static const SReqMot ReqMotTable[5];

    CIArticle_Motion m_motion;
    CTrunk* m_pTrunk;
    int m_request;  // -1 none
    int m_effectStarted;
};

// Which side of a shutter a point lies on: c = (point - A) x (position - A) with y dropped, A the
// shutter's point (100, 0, 0); the y component.
float ShutterSideCross(const CArticleBase& shutter, const KfVectorQXGL& point);
