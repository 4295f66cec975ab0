// The gun manager: each player's gun (JVS light gun, mouse or pad) turned into one input
// record a frame through the player's calibration, with the tutorial's recorded play in place
// of player 1 and the gun bookkeeping of a running game.
#pragma once

#include "game/core/upper_links.h"

#include <cstdint>

#include "framework/task/ml_task.h"
#include "game/core/config_mgr.h"

struct JVS_NODE;

enum { kGunSourceJvs = 0, kGunSourceMouse = 1, kGunSourcePad = 2 };
enum { kGunDemoLive = 0, kGunDemoPlayback = 1, kGunDemoInjected = 3 };

class CGunMgr : public MlTask {
public:
    // Nine words, read by field position elsewhere.
    struct INPUT_SET {
        int source;
        uint8_t x, y;
        uint8_t pad[2];
        int trigger;
        int offScreen;
        int weaponButton;
        int shake;
        int shakeY;
        float shakeLevel;
        int startButton;
    };

    explicit CGunMgr(MlTask* parent);
    ~CGunMgr() override;
    void Main() override;
    void Draw() override {}

    static void Init(INPUT_SET* record);
    void MainProc(INPUT_SET* record, uint8_t player);
    void DemoModeChg();

    INPUT_SET input[5];  // [0] [1] effective, [2] [3] live copies, [4] injected
    int padCursorX;
    int padCursorY;
    int demoMode = kGunDemoLive;
    int demoModeRequest = -1;
    int demoFrame = 0;

private:
    void ReadJvs(INPUT_SET* r, int player);
    void ReadMouse(INPUT_SET* r);
    void ReadPad(INPUT_SET* r);
    void Playback();
};
static_assert(sizeof(CGunMgr::INPUT_SET) == 36, "nine words");

extern CGunMgr* pGunMgr;

MlTask* new_GunMgr(MlTask* parent);
void GunMgr_Init(uint8_t player);
JVS_NODE* GunMgr_GetJvsNodeData();

// Calibrated position (0..255 each, 128 the centre mark): 1 when both axes lie on the screen.
int GetAdjstGunPos(uint8_t* x, uint8_t* y, uint16_t rawX, uint16_t rawY, const GunAdjustValueType* adjust);
// Shake strength per axis, 0..1.
void GetAdjstGunAccel(float* x, float* y, uint16_t rawX, uint16_t rawY, const GunAccelAdjustValueType* adjust);
