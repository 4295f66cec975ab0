// Keyboard server and clients.
#include "framework/zv_keybd.h"

#include <cstring>
#include <memory>

#include "framework/internal/zv_client_list.h"
#include "framework/vorn/zv_renderer_link.h"
#include "framework/zv_error.h"

namespace {
// The one server, owned here. ZvKeybdServerInit creates it, ZvKeybdServerUpdate folds key events
// into its table, ZvKeybdServerExecute runs the frame step that hands the table to the clients,
// and ZvKeybdServerFinish destroys it. A client looks the server up in its constructor, so create
// clients between Init and Finish.
std::unique_ptr<ZvKeybdServer> _pKeybdServer;
unsigned long _hwnd = 0;

inline bool ValidKey(int key) { return key >= 0 && key < int(kZvKeybdKeys); }
}  // namespace

ZvKeybdServer::ZvKeybdServer()
    : m_firstClient(nullptr), m_start(0), m_repeatDisplay(nullptr), m_repeatWasOn(0) {
    m_type = ZvTag("KBDS");
    memset(m_keys, 0, sizeof m_keys);
}

// m_repeatDisplay stays null until the first frame step finds a display, so a server that never
// ran leaves the setting alone, as does one that found auto-repeat already off.
ZvKeybdServer::~ZvKeybdServer() {
    // Auto-repeat is a setting of the whole display, not of this program.
    if (m_repeatDisplay && m_repeatWasOn) _zvKeybdAutoRepeatOn(m_repeatDisplay);
    _zvClientDetachAll(this);
}

void ZvKeybdServer::GetKeyState(unsigned char* out) const { memcpy(out, m_keys, sizeof m_keys); }

int ZvKeybdServer::UpdateKeyState(unsigned index, unsigned char orMask, unsigned char andMask) {
    if (index >= kZvKeybdKeys) return 0;
    // OR comes before AND, so a bit missing from andMask ends up 0 even if orMask sets it. A press
    // (0x80, 0xFF) turns 0x01 into 0x81; a release (0, 0x7F) turns it back into 0x01.
    m_keys[index] = static_cast<unsigned char>((m_keys[index] | orMask) & andMask);
    return 1;
}

int ZvKeybdServer::_server() {
    if (m_start == 0) {
        // Keys held from before the first frame are only seen after they are pressed again.
        memset(m_keys, 0, sizeof m_keys);
        // With auto-repeat off a held key gives exactly one press and one release.
        if (_XDisplay* d = ZvRendererLinkGetDisplay()) {
            m_repeatWasOn = _zvKeybdAutoRepeatOff(d);
            m_repeatDisplay = d;
        }
        m_start = 1;
        return 1;
    }
    // The first step returned above, so clients take their first snapshot in the second one.
    for (ZvKeybd* c = m_firstClient; c; c = c->m_next) c->Process();
    return 1;
}

ZvKeybd::ZvKeybd() : m_next(nullptr), m_prev(nullptr), m_interval(1), m_delay(0), m_server(nullptr), m_current(1) {
    m_type = ZvTag("KBDC");
    memset(m_count, 0, sizeof m_count);
    memset(m_snap, 0, sizeof m_snap);
    ZvKeybdServer* s = ZvKeybdServerGetCurrent();
    if (!s) {
        ZvErrorPrint("Keyboard server does not exist.");
        m_status |= kZvStatusError;
        return;
    }
    _zvClientLinkHead(s, this);
}

ZvKeybd::~ZvKeybd() { _zvClientUnlink(this); }

int ZvKeybd::On(int key) const { return ValidKey(key) && (m_snap[m_current][key] & kZvKeyDown) ? 1 : 0; }

int ZvKeybd::Press(int key) const {
    // Both snapshots of a new client start as zeros, so a key already held at its first Process
    // counts as a press.
    return ValidKey(key) && (m_snap[m_current][key] & kZvKeyDown) && !(m_snap[1 - m_current][key] & kZvKeyDown) ? 1
                                                                                                              : 0;
}

int ZvKeybd::Release(int key) const {
    return ValidKey(key) && !(m_snap[m_current][key] & kZvKeyDown) && (m_snap[1 - m_current][key] & kZvKeyDown) ? 1
                                                                                                              : 0;
}

int ZvKeybd::Repeat(int key) const {
    if (Press(key)) return 1;
    if (!ValidKey(key)) return 0;
    // Only held keys pulse, also with a negative delay.
    const int32_t n = m_count[key];
    // The pulses fall on multiples of the interval above the delay, not on delay plus intervals:
    // with delay 10 and interval 4 they come at counts 12, 16 and 20, after the press frame
    // answered above.
    return n > 0 && n > m_delay && n % m_interval == 0 ? 1 : 0;
}

void ZvKeybd::SetRepeat(int delay, int interval) {
    m_delay = delay;
    // Repeat takes a remainder by the interval, so it must never be 0.
    m_interval = interval < 1 ? 1 : interval;
}

void ZvKeybd::GetRepeat(int* delay, int* interval) const {
    *delay = m_delay;
    *interval = m_interval;
}

int ZvKeybd::Process() {
    // Flipping first keeps last frame's snapshot in the other slot for Press and Release. m_server
    // is read without a check, so run this only on a client linked to a server.
    m_current = static_cast<uint8_t>(1 - m_current);
    memcpy(m_snap[m_current], m_server->m_keys, kZvKeybdKeys);
    for (unsigned k = 0; k < kZvKeybdKeys; ++k) m_count[k] = (m_snap[m_current][k] & kZvKeyDown) ? m_count[k] + 1 : 0;
    return 1;
}

int ZvKeybdServerInitLibrary(unsigned long window) {
    _hwnd = window;
    // Destroys a server that still exists. The window is stored even when it is 0, though the
    // result is then 0.
    _pKeybdServer = nullptr;
    return window ? 1 : 0;
}

int ZvKeybdServerInit() {
    if (_pKeybdServer) {
        ZvErrorPrint("Keybord Server already exist.");
        return 0;
    }
    _pKeybdServer = std::make_unique<ZvKeybdServer>();
    return 1;
}

int ZvKeybdServerExecute() {
    if (!_pKeybdServer) {
        ZvErrorPrint("keyboard server does not exist.");
        return 0;
    }
    return _pKeybdServer->_server();
}

// Each path returns 0, so the result does not tell whether the event changed the table.
int ZvKeybdServerUpdate(const union _XEvent* event) {
    if (!_pKeybdServer) return 0;
    int down = 0;
    const int key = _zvKeybdEventKey(event, &down);
    if (key < 0) return 0;
    _pKeybdServer->UpdateKeyState(unsigned(key), down ? kZvKeyDown : 0, down ? 0xFF : 0x7F);
    return 0;
}

int ZvKeybdServerFinish() {
    _pKeybdServer.reset();
    return 1;
}

int ZvKeybdServerFinishLibrary() { return 1; }

ZvKeybdServer* ZvKeybdServerGetCurrent() { return _pKeybdServer.get(); }

// Points at the live table, not at a client's snapshot: it changes with the events between frames
// and is gone once the server is destroyed.
unsigned char* ZvKeybdServerGetData() { return _pKeybdServer ? _pKeybdServer->GetKeyState() : nullptr; }
