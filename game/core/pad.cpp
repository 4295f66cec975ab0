// Pads and the mouse manager.
#include "game/core/pad.h"

#include "framework/zv_mouse.h"
#include "framework/zv_pad.h"
#include "game/core/resolution.h"

// Keeps one pad object per port and the mouse state for the game to poll. PadInit creates them and
// arms a countdown, and PadUpdate, called once per frame, refreshes the mouse and rebuilds the
// pads when the countdown runs out. A pad pointer kept from before that rebuild is dead, so read
// g_pPads afresh.
ZvPad* g_pPads[kGamePads] = {};
int g_iPadsRecleateDelay = 0;
CMouseMgr g_Mouse;

const ZvPadVirtualKeyConfig Pad_VK_Config[] = {
    {0x50, 0x1000000},          {0x20, 0x2000000},          {0x50000000400, 0x4000000}, {0xA0000000800, 0x8000000},
    {0x100000001, 0x10000000},  {0x200000002, 0x20000000},  {0x400000004, 0x40000000},  {0x800000008, 0x80000000},
    {0, 0},
};

namespace {

void MakePad(int port) {
    delete g_pPads[port];
    ZvPad* p = new ZvPad(port);
    p->SetMode(1);
    p->m_vkTable = Pad_VK_Config;
    p->m_repeatDelay = kPadRepeatDelay;
    p->m_repeatInterval = kPadRepeatInterval;
    for (int axis = 0; axis < 4; ++axis) p->m_analog[axis].deadBand = kPadDeadZone;
    g_pPads[port] = p;
}

}  // namespace

void PadInit() {
    for (int port = 0; port < kGamePads; ++port) MakePad(port);
    g_iPadsRecleateDelay = kPadRecreateFrames;
    g_Mouse.Init();
}

void PadUpdate() {
    g_Mouse.Update();
    // Starting from 3, the third call brings the delay to 0 and rebuilds the pads; after that the
    // first test fails, so it happens once per PadInit.
    if (g_iPadsRecleateDelay > 0 && --g_iPadsRecleateDelay == 0)
        for (int port = 0; port < kGamePads; ++port) MakePad(port);
}

void PadExit() {
    for (ZvPad*& p : g_pPads) {
        delete p;
        p = nullptr;
    }
    g_Mouse.Exit();
}

CMouseMgr::CMouseMgr()
    : m_mouse(nullptr), m_enabled(0), m_inside(0), m_position(), m_previous(), m_movement(), m_on(0), m_pressed(0),
      m_released(0), m_repeat(0) {}

// Exit nulls the pointer, so running again here after PadExit does no harm.
CMouseMgr::~CMouseMgr() { Exit(); }

void CMouseMgr::Init() {
    delete m_mouse;
    m_mouse = new ZvMouse;
    m_inside = 0;
    m_position = m_previous = m_movement = KfVectorQXGL();
    m_enabled = m_mouse ? 1 : 0;
}

void CMouseMgr::Exit() {
    delete m_mouse;
    m_mouse = nullptr;
    m_enabled = m_inside = 0;
}

void CMouseMgr::Update() {
    m_previous = m_position;
    if (m_mouse) {
        KfVectorQXGL p;
        m_mouse->GetPosition(&p);
        unsigned w, h;
        GetResolution(&w, &h);
        // The upper bounds are exclusive: at a width of 1280, x = 1279 is inside and 1280 is not.
        if (p.x >= 0.0f && p.x < float(w) && p.y >= 0.0f && p.y < float(h)) {
            m_inside = 1;
            m_position.x = p.x;
            m_position.y = p.y;
            m_movement.x = float(m_mouse->GetDifferenceX());
            m_movement.y = float(m_mouse->GetDifferenceY());
            m_movement.z = float(m_mouse->GetDifferenceZ());
        } else {
            m_inside = 0;
        }
    }
    // Cleared before the null test, so without a mouse no button reads as held.
    m_on = m_pressed = m_released = m_repeat = 0;
    if (!m_mouse) return;
    for (int b = 0; b < 3; ++b) {
        const uint8_t bit = uint8_t(1u << b);
        if (m_mouse->On(b)) m_on |= bit;
        if (m_mouse->Press(b)) m_pressed |= bit;
        if (m_mouse->Release(b)) m_released |= bit;
        if (m_mouse->Repeat(b)) m_repeat |= bit;
    }
}
