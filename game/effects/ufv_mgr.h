// The game's effect command manager (the effect command registry and its factory) and the
// effect-play manager's create record, factory and flat functions. The registry's constructor
// starts the scene kernel, on which the effect system stands.
#pragma once

#include <cstdint>

#include "utility/ulfrex/ufk_momserver.h"

class CAvpDiamante;
class MlTask;

class CUfvMgr {
public:
    CUfvMgr();
    ~CUfvMgr();
    CUfvMgr(const CUfvMgr&) = delete;
    CUfvMgr& operator=(const CUfvMgr&) = delete;

    // The registry of the effect commands, the effect kernel's default.
    UfkMomServer* m_server;
};

extern CUfvMgr* g_pUfvMgr;

void UfvMgrInit();
void UfvMgrExit();
// The game's effect command registry, or null without the manager.
UfkMomServer* GetUfkMomServer();
// Registers every command class the game plays, one call per row of UfvMomentumCalls in order.
void _ufvAttachAllSystemMomentums(UfkMomServer* server);

// One registration call: the kind id, its class's name and whose class it is: the effect
// kernel's (found by its id), a drawing command's or one of the game's own (their rows carry
// the class's factory and id function, null while the command is not built).
enum UfvMomFamily { kUfvMomValue, kUfvMomDrawing, kUfvMomGame };
struct UfvMomentumCall {
    unsigned id;
    const char* name;
    int family;
    UfkMomSetupFunc setup;
    UfkMomIdFunc getId;
};
const UfvMomentumCall* UfvMomentumCalls(unsigned* count);

// One effect play's create record, as the director fills it (unused words 0).
struct SUfrPlayCreateParam {
    int32_t id;        // several plays may share one
    int32_t prepared;  // 0: the play loads its data set from the bank; 1: it plays a trunk of `holder`
    int32_t bank;
    int32_t dataEntry;
    int32_t resourceEntry;
    CAvpDiamante* holder;
    int32_t trunk;
    int32_t env;  // 5 the game scene
    int32_t loop;
    float position[3];
    int32_t rotation[3];  // binary angles
    int32_t reserved;     // halted: the play skips its frame work and drawing
};

// The effect-play manager (ufr_play_mgr.h). Without it the functions do nothing and return 0,
// except that every id has ended.
MlTask* new_UfrPlayMgr(MlTask* parent);
// 1 when a play was made; 0 when every slot is taken.
int UfrPlyMgr_CreateUfrPlay(SUfrPlayCreateParam* param);
// 1 when a play was vanished.
int UfrPlyMgr_KillUfrPlayAll();
int UfrPlyMgr_KillUfrPlayFromID(int id);
// Message 0 halts the plays of the id, 1 resumes them; the third word is not used.
void UfrPlyMgr_SendMessage(int id, int message, int param);
// 0 while a play of the id exists.
int UfrPlyMgr_IsEndTheID(int id);
// The loop count of the id's play in the lowest slot.
int UfrPlyMgr_LoopNumTheID(int id);
// Marks every play as the old scene's; the finish vanishes them.
void UfrPlyMgr_StartCrossFade();
void UfrPlyMgr_FinishCrossFade();
