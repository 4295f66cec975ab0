// Keyboard server and clients: X key events are folded into one 256-entry key table between
// frames; once a frame every client takes a snapshot of it and answers held, pressed,
// released and auto-repeat questions per X key code.
#pragma once

#include <cstdint>

#include "framework/zv_base.h"

union _XEvent;
struct _XDisplay;
class ZvKeybd;

constexpr unsigned kZvKeybdKeys = 256;
constexpr unsigned char kZvKeyDown = 0x80;

class ZvKeybdServer : public ZvBase {
public:
    ZvKeybdServer();
    ~ZvKeybdServer() override;  // gives the display its auto-repeat back

    unsigned char* GetKeyState() { return m_keys; }
    void GetKeyState(unsigned char* out) const;
    // table[index] = (table[index] | orMask) & andMask; 0 for an index outside the table.
    int UpdateKeyState(unsigned index, unsigned char orMask, unsigned char andMask);
    int _server();  // the frame step

    ZvKeybd* m_firstClient;
    unsigned char m_keys[kZvKeybdKeys];
    int32_t m_start;
    // The display whose auto-repeat the first frame step switched off, and whether it was on.
    _XDisplay* m_repeatDisplay;
    int m_repeatWasOn;
};

class ZvKeybd : public ZvBase {
public:
    ZvKeybd();   // registers with the current server, or reports its absence
    ~ZvKeybd() override;

    int On(int key) const;
    int Press(int key) const;
    int Release(int key) const;
    int Repeat(int key) const;
    void SetRepeat(int delay, int interval);
    void GetRepeat(int* delay, int* interval) const;
    int Process();  // the per-frame snapshot, run by the server

    ZvKeybd* m_next;
    ZvKeybd* m_prev;
    int32_t m_count[kZvKeybdKeys];  // consecutive frames held
    int32_t m_interval;
    int32_t m_delay;
    ZvKeybdServer* m_server;
    uint8_t m_current;  // snapshot of this frame; the other one is last frame's
    uint8_t m_snap[2][kZvKeybdKeys];
};

int ZvKeybdServerInitLibrary(unsigned long window);
int ZvKeybdServerInit();
int ZvKeybdServerExecute();
int ZvKeybdServerUpdate(const union _XEvent* event);
int ZvKeybdServerFinish();
int ZvKeybdServerFinishLibrary();
ZvKeybdServer* ZvKeybdServerGetCurrent();
unsigned char* ZvKeybdServerGetData();

// Platform part (vorn/): the key code a key event stands for, after the round trip through
// its key symbol; -1 for an event that is not a key event or cannot be mapped. `down` gets 1
// for a press.
int _zvKeybdEventKey(const union _XEvent* event, int* down);
// Switches the display's auto-repeat off; returns 1 when it had been on.
int _zvKeybdAutoRepeatOff(_XDisplay* display);
void _zvKeybdAutoRepeatOn(_XDisplay* display);
