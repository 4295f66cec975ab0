// The route branch chooser: two route pictures showing previews rendered into environments 0
// and 1, a selection arrow and a countdown; the players choose a side by shooting it, and the
// event script gets branch word 291 (side 0) or 292 (side 1) and its release.
#pragma once

#include <cstdint>

#include "game/screens/cs_player.h"
#include "game/stage/article_base.h"
#include "game/stage/monitor.h"

class CAvpDiamante;

constexpr int kBranchSprites = 5;
constexpr int kBranchCueCapacity = 10;
constexpr int kBranchCueParam = 314;

// A subtitle line the script attaches to a countdown frame.
struct SBranchCue {
    int32_t frame;  // -1 in a free entry
    int32_t fontKind;
    int32_t textLine;
    int32_t displayTime;
    int32_t voice;
};
static_assert(sizeof(SBranchCue) == 20, "five words");

class CBRANCH00 : public CArticleRenderTex {
public:
    // Sprite players.
    enum { kFrame, kArrow, kCountdown, kPicture0, kPicture1 };
    // Phases.
    enum { kOpening = 0, kChoosing = 1, kArrowShows = 3, kClosing = 4, kDone = 5 };

    CBRANCH00(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot);
    ~CBRANCH00() override;
    void Main() override;
    void Draw() override;
    void Post() override;
    void SetParam(int kind, void* data) override;

    // The side whose picture holds the shot position (screen fractions), or -1.
    int GetSelectSide(float x, float y);
    void SpriteMain();
    // The selection of a frame from the sides the two players aim at (-1 none) and whether
    // each fired this frame.
    void Select(int side0, int side1, int shot0, int shot1);
    // The players in play, their aims at the pictures and their shots, into Select.
    void Track();
    void EndChoice();

    CRenderTexLights m_lights;
    CAvpDiamante* m_pDiamante;
    CTrunk* m_pTrunkA;
    CTrunk* m_pTrunkB;
    int m_phase;
    CCsPlayer m_player[kBranchSprites];
    CCsTextureCrops* m_pCrops;
    ZeroZedozo::CScene* m_pScene[kBranchSprites];
    int m_selected;
    int m_decided;
    int m_cueCount;
    SBranchCue m_cue[kBranchCueCapacity];
    int m_countdownHandle;
    int m_cueStage;
    int m_cuesShown;  // subtitle lines handed to the subtitle manager so far

private:
    void SpriteInit();
    void ShowCues(float from, float to);
    void Play(int player, int wideBank, int otherBank, bool loop);
};
