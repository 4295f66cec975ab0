// The effect-play manager: free-standing effect sets the event script, the title and the
// ranking screen start. Each play is a task in one of 128 slots that either loads a whole set
// from a data bank or plays one trunk of a holder somebody else loaded, at one position and
// rotation in one render environment; it may loop, be halted, and belongs to an id by which it
// is killed, waited for and counted. The flat functions are declared in ufv_mgr.h.
#pragma once

#include "framework/kf_vorn/kf_types.h"
#include "framework/task/ml_pool.h"
#include "framework/task/ml_task.h"
#include "game/effects/ufv_mgr.h"

class CAvpDiamante;
class CTrunk;

constexpr int kUfrPlaySlots = 128;
// Where old plays run while a cross-fade leaves their scene.
constexpr int kUfrPlayCrossFadeEnv = 4;
// Source kinds of the create record.
constexpr int kUfrPlayFromBank = 0, kUfrPlayFromHolder = 1;

class CUfrPlayBase;

class CUfrPlayMgr : public MlTask {
public:
    explicit CUfrPlayMgr(MlTask* parent);
    ~CUfrPlayMgr() override;
    void Main() override {}
    void Draw() override {}

    CUfrPlayBase* m_pPlay[kUfrPlaySlots];  // null when free
};

extern CUfrPlayMgr* pUfrPlayMgr;

class CUfrPlayBase : public MlTask {
public:
    // A play of the record as a child of the manager in `slot`, which it takes at once; runs its
    // first Pre, in which it may already vanish.
    CUfrPlayBase(MlTask* parent, SUfrPlayCreateParam* param, CUfrPlayBase** slot);
    ~CUfrPlayBase() override;
    // From a pool of two per slot (the play in it and one that left it this frame and awaits
    // clean-up); a full pool starts no play and the `new` gives null.
    ML_POOLED_CLASS;

    void Pre() override;
    void Main() override {}
    void Draw() override;
    void Post() override;
    void Kill() override;

    // Ends the play at once: frees its slot, deletes holder and trunk, kills the task.
    void Vanish();
    // The holder's loop count with a holder, the play's own with a trunk, else 0.
    int GetUfrPlayLoopNum() const;

    CAvpDiamante* m_pDiamante;  // owned; source kind 0
    CTrunk* m_pTrunk;           // owned; source kind 1 (null when nothing could start)
    SUfrPlayCreateParam m_param;
    int m_loopNum;
    KfVectorQXGL m_pos;
    KfRotationWIN m_rot;
    CUfrPlayBase** m_ppSlot;  // cleared by the manager when it goes first
    int m_crossFade;          // 1: the play belongs to the scene a cross-fade is leaving

private:
    // The holder is loaded with its trunks made (it may have none).
    bool HolderReady() const;
    int Env() const { return m_crossFade ? kUfrPlayCrossFadeEnv : m_param.env; }
    // Makes environment `env` current with the identity as its current matrix and records
    // every trunk.
    void DrawInto(int env);
    // A trunk of the record's holder, started with the play's callback; null when the holder
    // has no data or the kernel refuses the trunk.
    CTrunk* StartTrunk() const;
};

// The sound and voice keys of the timed messages.
struct UfrSoundRow {
    int key;
    int cue;  // sheet in the high 16 bits, key in the low
};
struct UfrVoiceRow {
    int key;
    int stream;  // PFS partition in the high 16 bits, file in the low
};
constexpr int kUfrSoundRows = 57, kUfrVoiceRows = 13;
extern const UfrSoundRow UfrSndTable[kUfrSoundRows];
extern const UfrVoiceRow UfrVoiceTable[kUfrVoiceRows];

// The callback of every trunk a play runs: (0, n) clears event value n, (1, 10LLLTTT) queues
// text line LLL for TTT frames, (10, key) plays a sound, (20, key) starts a voice.
void UfrPlyMgr_MessageCallback(unsigned source, float clock, int a, int b);
// Vanishes every play that runs a trunk of `holder` (the holder is going).
void UfrPlyMgr_VanishOnHolder(const CAvpDiamante* holder);
