// The stage-1 boss's sound scripts: its cues (all of cue sheet 8), the chain rattle on a
// player of its own, and the per-area scripts that sound footsteps, growls, bites, howls and
// splashes and queue the subtitles, all keyed to the camera-motion frame of the boss stage's
// block.
#pragma once

class CEnemyBase;

constexpr int kSt1BossSoundSheet = 8;
constexpr int kSt1BossOnceFlags = 40;
// The frames the damage cue keeps quiet after it sounded.
constexpr float kSt1BossDamageQuiet = 30.0f;

// The cues of sheet 8 by their number in the sheet.
enum {
    kSt1BossCueHowl = 51001,
    kSt1BossCueFootStep = 51002,
    kSt1BossCueDropKick = 51004,
    kSt1BossCueDamage = 51005,
    kSt1BossCueDead = 51006,
    kSt1BossCueBreakWall = 51007,
    kSt1BossCueBite = 51008,
    kSt1BossCueGrrr = 51009,
    kSt1BossCueChain = 51010,
    kSt1BossCueDown = 51012,
    kSt1BossCueSplashPlayer = 51013,
    kSt1BossCueWaterSlope = 51014,
};
// A cue's id for the sound manager.
constexpr int St1BossCue(int cue) { return kSt1BossSoundSheet * 65536 + cue; }

// The once-flags past the footsteps (0-19).
enum {
    kSt1BossOnceChainStop = 22,
    kSt1BossOnceChainStart = 23,
    kSt1BossOnceSubtitle = 24,
    kSt1BossOnceChainOn = 25,  // the rattle is on
    kSt1BossOnceChainStopEarly = 26,
    kSt1BossOnceSplash = 30,
    kSt1BossOnceGrowl = 31,
    kSt1BossOnceGrowl2 = 32,
    kSt1BossOnceBite = 33,
    kSt1BossOnceHowl = 34,
    kSt1BossOnceBreakWall = 35,
    kSt1BossOnceDown = 36,  // the epilogue's down cue
};

class CST1BOSSSOUND {
public:
    // `boss` is the boss the effects play on (its nodes, its turn); null plays none.
    explicit CST1BOSSSOUND(CEnemyBase* boss);
    virtual ~CST1BOSSSOUND();
    CST1BOSSSOUND(const CST1BOSSSOUND&) = delete;
    CST1BOSSSOUND& operator=(const CST1BOSSSOUND&) = delete;

    // Once a frame: the damage cue's quiet runs down by the frame step.
    void SoundMain();

    void PlayHowl();
    void PlayFootStep();
    void PlayDropKick();
    // Dropped while the last one's quiet runs.
    void PlayDamage();
    void PlayDead();
    void PlayBreakWall();
    void PlayBite();
    void PlayGrrr();
    void PlayDown();
    void PlaySplashPlayer();
    void PlayWaterSlope();
    // The rattle on the private player: started once until stopped; silent without a player.
    void PlayChain();
    void StopChain();

    // Each area's start clears its footsteps and the once-flags its step uses.
    void SoundAREA0102Init();
    void SoundAREA03Init();
    void SoundAREA04ABInit();
    void SoundAREA0607Init();
    // Each frame of the area with the camera frame F and whether a player broke free.
    void SoundAREA0102Exec(float frame, unsigned struggled, int visit, unsigned);
    void SoundAREA03Exec(float frame, unsigned struggled);
    void SoundAREA04ABExec(float frame, unsigned struggled, unsigned, unsigned secondPass);
    void SoundAREA0607Exec(float frame, unsigned, unsigned, int visit, unsigned secondPass);

    int m_iSeHandle;
    int m_bNoHandle;
    int m_abOnce[kSt1BossOnceFlags];
    float m_fDamageWait;

private:
    // The footsteps of `table` passed by `frame`: each marked, one sounding with its splash.
    void FootSteps(const float* table, int count, float frame);
    // 1 the first time `frame` reaches `at` with flag `flag` clear (which it then sets).
    int Once(int flag, float frame, float at);
    // The area's subtitle: its flag set, then the line queued when there is room.
    void Subtitle(int line, float time, int voice);
    void ClearFootSteps();

    CEnemyBase* m_pBoss;
};
