// Scenery articles without game logic: background zombie figures and their crowds, motion
// objects and the light-dependent background model, the players' figures of the event scenes,
// the motion, morph and placeholder doors, the placed marker and pattern models and the poster.
#pragma once

#include <cstdint>

#include "game/stage/article_base.h"
#include "game/stage/props.h"

// A figure of a crowd as the event script lays it out behind the create record's extra pointer,
// records end to end.
struct SFigurePlacement {
    int32_t header[2];  // the script operation's
    int32_t variation;
    int32_t unused;
    float position[3];
    float rotation[3];  // radians
    float scale[3];
};
static_assert(sizeof(SFigurePlacement) == 52, "figure placement record");

// A motion object of a `CMOT00_M`, laid out the same way.
struct SMotionPlacement {
    int32_t header[2];
    int32_t mode;
    int32_t unused;
    float position[3];
    float rotation[3];
    float scale[3];
    int32_t motionBank;
    int32_t motionIndex;
    int32_t startFrame;
};
static_assert(sizeof(SMotionPlacement) == 64, "motion placement record");

// The shared motion banks of the first zombie family.
constexpr int kFigureMotionBank = 210;
constexpr int kCrowdAltMotionBank = 196;

// Motion entry of a standing figure (bank 210) and of a walking one, by variation.
int StandingFigureEntry(int variation);
int WalkingFigureEntry(int variation);
// Start frame of a walking figure of `variation` on `motion`; of a standing figure, a random
// point of the loop.
float WalkingFigureStart(int variation, const QbMotion* motion);
float StandingFigureStart(const QbMotion* motion);
// Unit, translated by `position`, rotated by the radian angles cut to binary angles, scaled.
KfMatrixQXGL PlacementFromRadians(const float position[3], const float rotation[3], const float scale[3]);

// A standing figure looping its motion in place.
class CZOMBIE00 : public CArticleMotion {
public:
    CZOMBIE00(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);
    void Main() override {}
    void Draw() override;

    float m_start;
    int m_visible;  // of the last draw
};

// A walking figure that moves by its motion's root travel at each loop end.
class CZOMBIE01 : public CArticleMotion {
public:
    CZOMBIE01(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);
    void Main() override {}
    void Draw() override;

    float m_start;
    int m_visible;
};

// A crowd: many figures of one model in one draw entry.
class CZOMBIE00_M : public CArticleMotion {
public:
    CZOMBIE00_M(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);
    ~CZOMBIE00_M() override;
    void Main() override {}
    void Draw() override;

    // 1 when the records were read into the three arrays; otherwise the crowd draws nothing.
    bool Built() const { return m_pMatrix && m_ppMotion && m_pFrame; }

    int m_count;
    KfMatrixQXGL* m_pMatrix;
    QbMotion** m_ppMotion;
    float* m_pFrame;

protected:
    CZOMBIE00_M(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot, bool walking);
    // The article's own motion (normally none for a crowd) advanced and wrapped.
    void AdvanceOwnMotion();
};

// A walking crowd: each figure moves its own matrix forward by its root travel.
class CZOMBIE01_M : public CZOMBIE00_M {
public:
    CZOMBIE01_M(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);
    void Draw() override;
};

// A model playing its motion in a loop, once, or after message 1 (by the play mode in the
// variation).
class CMOT00 : public CArticleMotion {
public:
    CMOT00(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);
    void Main() override {}
    void Draw() override;
    void Message(int type, int value) override;

    int m_hold;
};

// Many animated copies of one model in one draw entry.
class CMOT00_M : public CArticleMotion {
public:
    CMOT00_M(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);
    ~CMOT00_M() override;
    void Main() override {}
    void Draw() override;

    bool Built() const { return m_pMatrix && m_ppMotion && m_pFrame && m_pMode; }

    int m_count;
    KfMatrixQXGL* m_pMatrix;
    QbMotion** m_ppMotion;
    float* m_pFrame;
    int* m_pMode;
};

// A background model that swaps between its lit and dark variants as the ambient light changes.
class CMOTBG0001 : public CArticleMotion {
public:
    CMOTBG0001(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);
    void Main() override {}
    void Draw() override;
    void Message(int type, int value) override;

    int m_swapRequest;

private:
    void Switch(int index);
};

// A player's figure of the first stage's introduction, with the props it holds.
class CPLAYER00 : public CArticleMotion {
public:
    CPLAYER00(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);
    void Main() override {}
    void Draw() override;

    int m_scene;  // the scene selector (the create record's state word)
    float m_start;

private:
    void DrawProp(int bank, int entry, int node, const KfVectorQXGL* offset, const KfRotationWIN* angles);
};

// A player's figure walking by root motion, changing motion and prop on message.
class CCPLAYER00 : public CArticleCharacter {
public:
    CCPLAYER00(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);
    void Main() override;
    void Draw() override;
    void Post() override {}

    int m_variation;
};

// A door moved between two rest states by a motion of its kind.
class CMOTDOOR00 : public CArticleMotion {
public:
    CMOTDOOR00(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);
    void Pre() override;
    void Main() override;
    void Draw() override;
    void Message(int type, int value) override;
    void SetDoorMoveMotion(int kind, int state);

    int m_playing;
};

// A door that opens by a morph motion.
class CMMTDOOR00 : public CArticleMorph {
public:
    CMMTDOOR00(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);
    void Pre() override;
    void Main() override;
    void Draw() override;
    void Message(int type, int value) override;

    float m_speed;
    int m_cues;
    int m_variation;
};

// A placeholder door: an id and a slot, nothing else.
class CDOOR00 : public CArticleBase {
public:
    using CArticleBase::CArticleBase;
    void Main() override {}
    void Draw() override {}
    void Post() override {}
};

// A position marked by the primitive bank's shared marker model.
class CPUT01 : public CArticleBase {
public:
    using CArticleBase::CArticleBase;
    void Main() override {}
    void Draw() override;
};

class CPRIMITIVEPUT : public CPUT01 {
public:
    using CPUT01::CPUT01;
};

// Its own model, switched to another entry of its bank by message 9.
class CPAT01 : public CArticleBase {
public:
    CPAT01(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);
    void Message(int type, int value) override;

    int m_variation;
};

// The effect trigger that also plays the poster effect when told to.
class CPOSTER01 : public CUFRTRIGGER01 {
public:
    using CUFRTRIGGER01::CUFRTRIGGER01;
    void Message(int type, int value) override;
};
