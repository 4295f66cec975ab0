// The base of the six stage bosses: an enemy in the enemy manager's single boss slot (which it
// empties when it goes) with what every boss shares: hit points scaled by the boss difficulty,
// a shown life that drains smoothly towards the real one, the life bar with its cancel-line
// marker, the attack-cancel gauge, a screen marker pinned to a model node, the boss rule for
// state requests and the kill reward. The gauges are sprites of bank 61 drawn into the sprite
// environment.
#pragma once

#include "game/enemy/enemy_base.h"
#include "game/screens/cs_player.h"

// The gauges' sprite bank and, per sprite player, its scene and draw priority.
constexpr int kBossGaugeBank = 61;
constexpr int kBossSprites = 7;
enum {
    kBossSprLifeFrame = 0,
    kBossSprCancelLine = 1,
    kBossSprLifeFill = 2,
    kBossSprGaugeFrame = 3,
    kBossSprGaugeFill = 4,
    kBossSprMarker1 = 5,
    kBossSprMarker2 = 6,
};
constexpr int kBossSpriteScene[kBossSprites] = {4, 3, 2, 1, 0, 7, 6};
constexpr int kBossSpritePriority[kBossSprites] = {5000, 4998, 4996, 4994, 4992, 5000, 5000};
// The shown life falls by this share of the maximum a frame.
constexpr float kBossHpDrainRate = 0.002f;
// The cancel gauge's fill stops short of full while any damage is still needed.
constexpr float kBossGaugeAlmostFull = 0.99f;
// The kill reward of stages 0 to 5.
constexpr int kBossPtsStages = 6;
extern const int g_PtsTbl[kBossPtsStages];

class CBossBase : public CEnemyBase {
public:
    // `slot` is the enemy manager's boss slot.
    CBossBase(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    // Empties the boss slot; the sprite players go before the scenes they play.
    ~CBossBase() override;

    void Main() override;
    void Draw() override;
    float PlusHP(float hp) override;
    void GetCenterPos(KfVectorQXGL& out) override { CEnemyBase::GetCenterPos(out); }
    // The boss rule: nothing after END; after DEAD only into END or at level 6 and above;
    // otherwise any level not below the pending one. Hit points and shutters do not count.
    int SetState(ENEMYSTATEDEF state, STATELVDEF level) override;
    // Damage the boss's own hit rules computed: hit count, kill reward and points to the
    // hit's player. A boss without a dead mode of its own ends as the enemy base's do.
    void SetSpecialDamage(HitMsgParam* hit, float damage, int points) override;
    // Until a boss has hit rules of its own, each damaging hit costs it the enemy base's 1.0,
    // then bleeds and sounds as the base does.
    void ColliHitMsg(HitMsgParam* hit) override;
    // The motion controller's hook, where a boss installs its model-node callback; none here.
    void SetUserCallBack() override {}

    // Shows or hides the life bar, at once or by its animations.
    void SetBossHpDisp(unsigned show, unsigned immediate);
    // Moves the cancel-line marker to a fraction (0..1) of the life bar.
    void SetHpCancelLine(float fraction);

    // The sprite banks of the screen's ratio class: the first of each pair for class 2.
    static int Bank(int wide, int other);

    CCsPlayer& Sprite(int i) { return m_sprite[i]; }

private:
    // The scenes are held before the players, so the players are destroyed first.
    struct Scenes {
        ZeroZedozo::CScene* scene[kBossSprites] = {};
        ~Scenes();
    } m_scenes;

public:
    CCsPlayer m_sprite[kBossSprites];
    CCsPlayer* m_pMarker;  // sprite 5 or 6 while a marker shows
    CEnemyBase** ownerSlot;
    float m_fCancelGauge;     // damage still needed to cancel the running attack
    float m_fCancelGaugeMax;  // damage of a full cancel gauge
    int m_bCancelReached;
    int m_bHpDisp;  // the life bar shows
    int m_bCancelGaugeShown;
    int m_bMarkerDisp;
    int m_iMarkerNode;
    KfVectorQXGL m_vMarkerOffset;  // from the node, in the node's axes
    float m_fHpCancelLine;
    float m_fDispHp;
    float m_fCancelHp;  // the shown life does not drain below it
    int m_bDispHpDrain;

private:
    static void StepFrame(CCsPlayer& frame, int* shown);
    static void StepFill(CCsPlayer& fill, float share);
    void StepLifeBar();
    void StepCancelGauge();
    void StepMarker();
    void DrawMarker();
};
