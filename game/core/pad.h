// The two joystick pads with the game's key configuration (opened again once, two frames after
// start-up), and the mouse manager, the fallback light gun of a development machine.
#pragma once

#include <cstdint>

#include "framework/kf_vorn/kf_types.h"

class ZvPad;
class ZvMouse;
struct ZvPadVirtualKeyConfig;

constexpr int kGamePads = 2;
extern ZvPad* g_pPads[kGamePads];
extern int g_iPadsRecleateDelay;
extern const ZvPadVirtualKeyConfig Pad_VK_Config[];

constexpr float kPadRepeatDelay = 30.0f;
constexpr float kPadRepeatInterval = 4.0f;
constexpr int kPadDeadZone = 32;
constexpr int kPadRecreateFrames = 3;

// Mouse button bits.
constexpr uint8_t kMouseLeft = 1, kMouseMiddle = 2, kMouseRight = 4;

class CMouseMgr {
public:
    CMouseMgr();
    ~CMouseMgr();
    CMouseMgr(const CMouseMgr&) = delete;
    CMouseMgr& operator=(const CMouseMgr&) = delete;

    void Init();
    void Exit();
    void Update();
    void GetPosition(KfVectorQXGL* out) const { *out = m_position; }
    void GetPositionD(KfVectorQXGL* out) const { *out = m_movement; }

    ZvMouse* m_mouse;
    int m_enabled;
    int m_inside;
    KfVectorQXGL m_position;
    KfVectorQXGL m_previous;
    KfVectorQXGL m_movement;
    uint8_t m_on, m_pressed, m_released, m_repeat;
};

extern CMouseMgr g_Mouse;

void PadInit();
void PadUpdate();
void PadExit();
