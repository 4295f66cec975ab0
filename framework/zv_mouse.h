// Mouse server and clients: X button and motion events are folded into one shared state
// between frames; once a frame the server measures the movement and every client takes the
// buttons and the position from that state.
#pragma once

#include <cstdint>

#include "framework/zv_base.h"

union _XEvent;
struct KfVectorQXGL;
class ZvMouse;

enum ZvMouseButtonNum {
    ZV_MOUSE_BUTTON_LEFT = 0,
    ZV_MOUSE_BUTTON_RIGHT = 1,
    ZV_MOUSE_BUTTON_MIDDLE = 2,
};
constexpr int kZvMouseButtons = 3;
constexpr unsigned char kZvMouseButtonDown = 0x80;

// Shared by the server and all its clients.
struct ZvMouseState {
    int32_t x, y, z;                 // position as of the last frame step, window pixels
    int32_t pendingX, pendingY, pendingZ;  // last position a motion event reported
    int32_t diffX, diffY, diffZ;     // movement between the last two frame steps
    uint8_t button[kZvMouseButtons];  // bit 7: down
};

class ZvMouseServer : public ZvBase {
public:
    ZvMouseServer();
    ~ZvMouseServer() override;

    ZvMouseState* GetState() { return &m_state; }
    unsigned long GetWindowHandle() const;
    int _server();  // the frame step

    ZvMouse* m_firstClient;
    int16_t m_start;
    ZvMouseState m_state;
};

struct ZvMouseButtonRecord {
    int32_t on;
    int32_t previousOn;
    int32_t count;  // consecutive frames held
};

class ZvMouse : public ZvBase {
public:
    ZvMouse();  // registers with the current server, or reports its absence
    ~ZvMouse() override;

    int On(int button) const;
    int Press(int button) const;
    int Release(int button) const;
    int Repeat(int button) const;
    void SetRepeat(int delay, int interval);
    void GetRepeat(int* delay, int* interval) const;
    void GetPosition(KfVectorQXGL* out) const;  // x, y, z; the fourth element is left alone
    int GetPositionX() const { return m_x; }
    int GetPositionY() const { return m_y; }
    int GetPositionZ() const { return m_z; }
    void SetPosition(int x, int y, int z);
    // The server's movement words; 0 for a client without a server.
    int GetDifferenceX() const { return m_state ? m_state->diffX : 0; }
    int GetDifferenceY() const { return m_state ? m_state->diffY : 0; }
    int GetDifferenceZ() const { return m_state ? m_state->diffZ : 0; }
    int Process();  // the per-frame step, run by the server

    ZvMouse* m_next;
    ZvMouse* m_prev;
    ZvMouseServer* m_server;
    ZvMouseState* m_state;
    ZvMouseButtonRecord m_button[kZvMouseButtons];
    int32_t m_delay;
    int32_t m_interval;
    int32_t m_x, m_y, m_z;
};

int ZvMouseServerInitLibrary(unsigned long window);
int ZvMouseServerInit();
int ZvMouseServerExecute();
int ZvMouseServerUpdate(const union _XEvent* event);
int ZvMouseServerFinish();
int ZvMouseServerFinishLibrary();
ZvMouseServer* ZvMouseServerGetCurrent();

// Platform part (vorn/): folds one X event into the shared state.
void _zvMouseFoldEvent(ZvMouseState* state, const union _XEvent* event);
