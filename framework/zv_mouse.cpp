// Mouse server and clients.
#include "framework/zv_mouse.h"

#include <cstring>
#include <memory>

#include "framework/internal/zv_client_list.h"
#include "framework/kf_vorn/kf_types.h"
#include "framework/zv_error.h"

namespace {
// The one server, owned here. Between frames ZvMouseServerUpdate folds events into its
// ZvMouseState; ZvMouseServerExecute then turns the pending position into position and movement
// and lets the clients copy what they need. Clients also keep a pointer into that state.
std::unique_ptr<ZvMouseServer> _pMouseServer;
unsigned long _hwnd = 0;

inline bool ValidButton(int b) { return b >= 0 && b < kZvMouseButtons; }
}  // namespace

ZvMouseServer::ZvMouseServer() : m_firstClient(nullptr), m_start(0) {
    m_type = ZvTag("MUSS");
    memset(&m_state, 0, sizeof m_state);
}

ZvMouseServer::~ZvMouseServer() {
    // Each client holds a raw pointer into this server's state. Clearing it while the list can
    // still be walked makes the GetDifference calls return 0 and Process return early, where they
    // would otherwise read freed memory.
    for (ZvMouse* c = m_firstClient; c; c = c->m_next) c->m_state = nullptr;
    _zvClientDetachAll(this);
}

unsigned long ZvMouseServer::GetWindowHandle() const { return _hwnd; }

int ZvMouseServer::_server() {
    if (m_start == 0) {
        m_start = 1;
        return 1;
    }
    ZvMouseState& s = m_state;
    // The movement must be taken before the position is overwritten. With x at 100 and pendingX at
    // 130, diffX becomes 30 and x becomes 130; if no motion follows, the next step gives a diffX
    // of 0.
    s.diffX = s.pendingX - s.x;
    s.diffY = s.pendingY - s.y;
    s.diffZ = s.pendingZ - s.z;
    s.x = s.pendingX;
    s.y = s.pendingY;
    s.z = s.pendingZ;
    // Clients run last, so they copy the position of this step and not of the one before.
    for (ZvMouse* c = m_firstClient; c; c = c->m_next) c->Process();
    return 1;
}

ZvMouse::ZvMouse()
    : m_next(nullptr), m_prev(nullptr), m_server(nullptr), m_state(nullptr), m_delay(0), m_interval(1), m_x(0),
      m_y(0), m_z(0) {
    m_type = ZvTag("MUSC");
    memset(m_button, 0, sizeof m_button);
    ZvMouseServer* s = ZvMouseServerGetCurrent();
    if (!s) {
        ZvErrorPrint("Mouse server does not exist.");
        m_status |= kZvStatusError;
        return;
    }
    m_state = s->GetState();
    _zvClientLinkHead(s, this);
}

ZvMouse::~ZvMouse() { _zvClientUnlink(this); }

int ZvMouse::On(int b) const { return ValidButton(b) ? m_button[b].on : 0; }

int ZvMouse::Press(int b) const { return ValidButton(b) && m_button[b].on && !m_button[b].previousOn ? 1 : 0; }

int ZvMouse::Release(int b) const { return ValidButton(b) && !m_button[b].on && m_button[b].previousOn ? 1 : 0; }

int ZvMouse::Repeat(int b) const {
    if (!ValidButton(b)) return 0;
    // Unlike the keyboard the press frame is not added: it pulses only when its count does.
    const int32_t n = m_button[b].count;
    // Delay 10 and interval 4 pulse at counts 12, 16 and 20. The defaults, 0 and 1, pulse in every
    // held frame, the press frame included.
    return n > 0 && n > m_delay && n % m_interval == 0 ? 1 : 0;
}

void ZvMouse::SetRepeat(int delay, int interval) {
    m_delay = delay;
    // Keeps the divisor in Repeat at 1 or more.
    m_interval = interval < 1 ? 1 : interval;
}

void ZvMouse::GetRepeat(int* delay, int* interval) const {
    *delay = m_delay;
    *interval = m_interval;
}

void ZvMouse::GetPosition(KfVectorQXGL* out) const {
    out->x = float(m_x);
    out->y = float(m_y);
    out->z = float(m_z);
}

// Changes only this client's copy. The shared state is untouched, and the next Process overwrites
// the values.
void ZvMouse::SetPosition(int x, int y, int z) {
    m_x = x;
    m_y = y;
    m_z = z;
}

int ZvMouse::Process() {
    // Without a state nothing is touched, so buttons and position keep their last values.
    if (!m_state) return 0;
    m_x = m_state->x;
    m_y = m_state->y;
    // The client's own z is 0 after each step; movement in z is available through GetDifferenceZ.
    m_z = 0;
    for (int b = 0; b < kZvMouseButtons; ++b) {
        ZvMouseButtonRecord& r = m_button[b];
        // Saved before `on` changes: Press and Release compare the two, so each holds for one
        // frame.
        r.previousOn = r.on;
        if (m_state->button[b] & kZvMouseButtonDown) {
            r.on = 1;
            ++r.count;
        } else {
            r.on = 0;
            r.count = 0;
        }
    }
    return 1;
}

int ZvMouseServerInitLibrary(unsigned long window) {
    _hwnd = window;
    _pMouseServer = nullptr;
    return window ? 1 : 0;
}

int ZvMouseServerInit() {
    if (_pMouseServer) {
        ZvErrorPrint("mouse server already exists.");
        return 0;
    }
    _pMouseServer = std::make_unique<ZvMouseServer>();
    return 1;
}

int ZvMouseServerExecute() {
    if (!_pMouseServer) {
        ZvErrorPrint("mouse server does not exist.");
        return 0;
    }
    return _pMouseServer->_server();
}

// Returns 0 with or without a server; only the printed error tells the two apart.
int ZvMouseServerUpdate(const union _XEvent* event) {
    if (!_pMouseServer) {
        ZvErrorPrint("mouse server does not exist.");
        return 0;
    }
    _zvMouseFoldEvent(_pMouseServer->GetState(), event);
    return 0;
}

// Unlike the keyboard's counterpart, a call without a server prints an error and returns 0.
int ZvMouseServerFinish() {
    if (!_pMouseServer) {
        ZvErrorPrint("mouse server does not exist.");
        return 0;
    }
    _pMouseServer.reset();
    return 1;
}

int ZvMouseServerFinishLibrary() { return 1; }

ZvMouseServer* ZvMouseServerGetCurrent() { return _pMouseServer.get(); }
