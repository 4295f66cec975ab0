// The players' HUD: sprite animations of data bank 61 over its common crops (and the stage's
// crops for the stage's damage pictures). Per player the life, sub-weapon stock, gun state,
// reload prompt, continue countdown, hidden score digits and five pop-up sprites; for the
// player manager the hold display, the struggle display and the lynch display. Every bank
// comes in a wide and a 4:3 variant; screen-ratio class 2 takes the wide one.
#pragma once

#include "framework/task/ml_task.h"
#include "game/screens/cs_player.h"

class CPlayer;

constexpr int kHudBank = 61, kHudCropsEntry = 54, kHudTextureEntry = 57;
constexpr int kHudDigits = 7;
constexpr int kHudDrawFront = 5000, kHudDrawBack = 4998;

// Whether the wide banks are used.
bool HudWide();
inline int HudBank(int wide, int narrow) { return HudWide() ? wide : narrow; }
// The scene of bank 61 entry `entry`; none without it.
ZeroZedozo::CScene* HudScene(int entry);

// One element: a sprite player over a scene it does not own; shown from its first bank until
// hidden.
class HudElement {
public:
    void Init(CCsTextureCrops* crops, ZeroZedozo::CScene* scene, int priority, bool loop);
    bool Ready() const { return m_scene != nullptr; }
    // Bank `bank` from `frame` (a negative frame: the bank's last frame but one), then `next`
    // (looping) when it has played; -1 none.
    void Play(int bank, float frame = 0.0f, int next = -1, bool loop = false);
    void Hide() { m_shown = false; }
    bool Shown() const { return m_shown; }
    int Bank() const { return m_player.GetAnimBankNo(); }
    // The current bank has played to its end (and nothing is queued behind it).
    bool Ended() const;
    float EndFrame() const { return m_player.GetEndFrame(); }
    void SetFrame(float f) { m_player.SetFrame(f); }
    float Frame() const { return m_player.GetFrame(); }
    void Step(float step);
    // Draws into the current environment, moved left by `left` units.
    void Draw(float left = 0.0f);

    CCsPlayer m_player;
    ZeroZedozo::CScene* m_scene = nullptr;
    bool m_shown = false;
};

// A pop-up of a player: plays one bank once and hides.
class CPlayerSprite : public MlTask {
public:
    CPlayerSprite(MlTask* parent, CPlayer* owner, ZeroZedozo::CScene* scene, int drawParam);
    void SetAnim(int bank);
    void SetScene(ZeroZedozo::CScene* scene);
    void SetTextureKind(int kind);
    void Main() override;
    void Draw() override;

    CPlayer* owner;
    CCsTextureCrops* crops;
    ZeroZedozo::CScene* scene;
    CCsPlayer player;
    int hidden = 1;
    int drawParam;
};

// The player's elements and the scenes they play (owned).
struct CPlayerHud {
    enum { kLife, kStock, kGun, kReload, kCont, kDigits, kDamageA, kHeadshot, kPopLife, kPopStock, kPopItem, kPopBonus,
           kScenes };
    ZeroZedozo::CScene* scenes[kScenes] = {};
    ZeroZedozo::CScene* damageB = nullptr;  // the stage's
    HudElement life, stock, gun, reload, cont, digits[kHudDigits];
    CPlayerSprite* overlayA = nullptr;
    CPlayerSprite* overlayB = nullptr;
    CPlayerSprite* headshot = nullptr;
    CPlayerSprite* pickup = nullptr;
    CPlayerSprite* bonus = nullptr;
    int contState = 0;  // 0 hidden, 1 counting, 2 playing out
};

// The manager's elements (hold H0-H3, struggle S0-S3, lynch L) and their scenes (owned).
struct CPlayerMgrHud {
    CCsTextureCrops* crops = nullptr;       // the common crops
    CCsTextureCrops* stageCrops = nullptr;  // the stage's
    ZeroZedozo::CScene* scenes[9] = {};
    HudElement hold[4], struggle[4], lynch;
    int holdOn = 0, struggleOn = 0, lynchOn = 0, ready = 0, struggleKind = 0;
    int holdLeaving = 0;  // the hold display plays out
    int skipActive = -1;  // the skip prompt shows the active (1) or inactive (0) banks
    int struggleEnding = 0;  // 1 S1's end bank plays before S0's, 2 S0's plays out
};
