// The game's effect command manager (the effect command registry and its factory) and the
// effect-play manager's factory and flat functions. The registry's constructor starts the
// scene kernel, on which the effect system stands.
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

// One effect play's create record, as the director fills it.
struct SUfrPlayCreateParam {
    int32_t id;
    int32_t prepared;  // 0: the play loads its data set from the bank; 1: it plays a trunk of `holder`
    int32_t bank;
    int32_t dataEntry;
    int32_t resourceEntry;
    CAvpDiamante* holder;
    int32_t trunk;
    int32_t env;  // 5 by default
    int32_t loop;
    float position[3];
    int32_t rotation[3];
    int32_t reserved;
};

MlTask* new_UfrPlayMgr(MlTask* parent);
int UfrPlyMgr_CreateUfrPlay(SUfrPlayCreateParam* param);
void UfrPlyMgr_KillUfrPlayAll();
void UfrPlyMgr_KillUfrPlayFromID(int id);
void UfrPlyMgr_SendMessage(int id, int message, int param);
int UfrPlyMgr_IsEndTheID(int id);
int UfrPlyMgr_LoopNumTheID(int id);
void UfrPlyMgr_StartCrossFade();
void UfrPlyMgr_FinishCrossFade();
