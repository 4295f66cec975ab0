// The pad server: four ports over the joystick devices, their frame steps, and the server's
// plain functions.
#include <cstring>
#include <memory>

#include "framework/hsl/ml_hsl_tree.h"
#include "framework/internal/zv_client_list.h"
#include "framework/kf_vorn/kf_math.h"
#include "framework/zv_error.h"
#include "framework/zv_pad.h"

namespace {

// The one server. Its unique_ptr owns it, and the plain functions below reach it through
// _zvPadServerOrComplain or ZvPadServerGetCurrent.
std::unique_ptr<ZvPadServer> _pad_server;
unsigned long _win_handle = 0;

// Bits 0 to 13, and bits 40 and 41 from 0x300 shifted by 32, which agree with assign numbers 41
// and 42 less one.
constexpr uint64_t kDefaultSupport = 0x3FFFull | 0x300ull << 32;  // 14 digital keys, L2, R2

inline bool ValidPort(int port) { return port >= 0 && port < kZvPadPorts; }

// Descriptor -1 means no device, so a second call does nothing.
void CloseDevice(ZvPadPort& p) {
    if (p.device >= 0) _zvPadCloseDevice(p.device);
    p.device = -1;
}

void AttachDevice(ZvPadPort& p, int fd, int axisCount, int buttonCount) {
    // The port owns its descriptor, so the previous one is closed before the new one takes its
    // place.
    CloseDevice(p);
    p.device = fd;
    p.axisCount = axisCount;
    p.buttonCount = buttonCount;
    p.deviceMissing = 0;
    _zvPadSetNonBlocking(fd);
    // Raw axes are a table of 16; a device with more is treated as missing (its descriptor
    // stays open until the server goes).
    if (axisCount > ZV_JS_MAX_AXES) {
        ZvErrorPrint("pad init error(num_axes(%d) > ZV_JS_MAX_AXES(%d))", axisCount, ZV_JS_MAX_AXES);
        p.deviceMissing = 1;
    }
}

}  // namespace

ZvPadServer::ZvPadServer()
    : m_portCount(kZvPadPorts), m_state(kZvPadStateReset), m_assignText(nullptr),
      m_firstClient(nullptr), m_configureInput(0), m_assignCount(0), m_assignError(-1) {
    m_type = ZvTag("PADS");
    // Clears the whole port table first; the loop then sets what must not start at zero.
    memset(m_ports, 0, sizeof m_ports);
    for (int i = 0; i < kZvPadPorts; ++i) {
        ZvPadPort& p = m_ports[i];
        p.number = static_cast<uint8_t>(i);
        p.state = kZvPadStateReset;
        p.defaultAfterScan = 1;
        p.defaultRequireLevel = 1;
        // Zero is a valid descriptor, so the cleared value would make CloseDevice close a file the
        // port never opened.
        p.device = -1;
        // -1 is the centred hat in _checkAnalog, while 0 would be read as an angle and press a
        // direction.
        p.assigned[kZvPadAssignHat] = -1;
    }
}

ZvPadServer::~ZvPadServer() {
    for (ZvPadPort& p : m_ports) CloseDevice(p);
    _zvPadReleaseAssign(this);
    _zvClientDetachAll(this);
}

void ZvPadServer::_openDevices() {
    for (int i = 0; i < m_portCount; ++i) {
        ZvPadPort& p = m_ports[i];
        // Starting values handed to _zvPadOpenDevice through the two locals below; the port keeps
        // them if the open fails.
        p.axisCount = 2;
        p.buttonCount = 32;
        memset(p.rawAxes, 0, sizeof p.rawAxes);
        p.rawButtons = 0;
        int axes = p.axisCount, buttons = p.buttonCount;
        const int fd = _zvPadOpenDevice(i, &axes, &buttons);
        if (fd < 0) {
            // Marks the port so that _process skips reading events. The port still runs and builds
            // its keys from the assigned values.
            p.deviceMissing = 1;
            continue;
        }
        AttachDevice(p, fd, axes, buttons);
    }
}

// One frame: open the devices if this is the first, evaluate the assignment, step the ports, then
// step the clients. The clients come last so that the port values are already rebuilt when they
// run.
int ZvPadServer::_server() {
    switch (m_state) {
    case kZvPadStateReset:
    case kZvPadStateDefaults:
    case kZvPadStateStart:
        _openDevices();
        break;
    case kZvPadStateRun:
        break;
    default:
        m_state = kZvPadStateBroken;
        return 1;
    }
    m_state = kZvPadStateRun;
    // Before the ports read this frame's events: the assign sees last frame's raw state.
    _evaluateAssign();
    int portsOk = 1, clientsOk = 1;
    for (int i = 0; i < m_portCount; ++i)
        if (!m_ports[i]._process()) portsOk = 0;
    if (!portsOk) ZvErrorPrint("pad port processing error.");
    for (ZvPad* c = m_firstClient; c; c = c->m_next)
        if (!c->Process()) clientsOk = 0;
    if (!clientsOk) ZvErrorPrint("pad client processing error.");
    return portsOk && clientsOk ? 1 : 0;
}

int ZvPadServer::_getDefaultSupportRequireLevel(int port) const {
    // An unknown port also gives 0, so the caller cannot tell it from a stored 0.
    return port >= 0 && port < m_portCount ? m_ports[port].defaultRequireLevel : 0;
}

int ZvPadServer::_setDefaultSupportRequireLevel(int port, int level) {
    if (port < 0 || port >= m_portCount) return 0;
    m_ports[port].defaultRequireLevel = level;
    return 1;
}

int ZvPadServer::_getDefaultAfterScan(int port) const {
    return port >= 0 && port < m_portCount ? m_ports[port].defaultAfterScan : 0;
}

int ZvPadServer::_setDefaultAfterScan(int port, unsigned value) {
    if (port < 0 || port >= m_portCount) return 0;
    m_ports[port].defaultAfterScan = int32_t(value);
    return 1;
}

// The state chooses where to enter a chain of fallthroughs: a reset clears, loads the defaults,
// activates the port and reads it, all in one call. Later frames enter at kZvPadStateRunning and
// only read.
int ZvPadPort::_process() {
    switch (state) {
    case kZvPadStateReset:
    case kZvPadStateReset2:
    case kZvPadStateReset3:
        flags &= static_cast<uint8_t>(~kZvPadPortActive);
        digital = support = defaultSupport = 0;
        supportLevel = 0;
        memset(analogSupport, 0, sizeof analogSupport);
        memset(defaultAnalogSupport, 0, sizeof defaultAnalogSupport);
        [[fallthrough]];
    case kZvPadStateDefaults:
        defaultSupport = kDefaultSupport;
        memset(defaultAnalogSupport, 1, sizeof defaultAnalogSupport);
        supportLevel = 1;
        [[fallthrough]];
    case kZvPadStateStart:
    case kZvPadStateRun:
        flags |= kZvPadPortRestarted | kZvPadPortActive;
        // The working support masks are copies of the defaults, so the defaults must be filled in
        // before this point.
        support = defaultSupport;
        memcpy(analogSupport, defaultAnalogSupport, sizeof analogSupport);
        state = kZvPadStateRunning;
        [[fallthrough]];
    case kZvPadStateRunning:
        if (flags & kZvPadPortActive) {
            if (!deviceMissing) _readEvents();
            // The key bits are rebuilt from zero each frame. _checkDigital sets them from assigned
            // values and _checkAnalog may add hat directions, so clearing has to come before both.
            digital = 0;
            _checkDigital();
            _checkAnalog();
        }
        return 1;
    default:
        state = kZvPadStateBroken;
        return 0;
    }
}

void ZvPadPort::_checkDigital() {
    if (!(flags & kZvPadPortActive)) return;
    // Assign number k stands for bit k - 1: 1-14 the digital keys, 41 and 42 L2 and R2.
    for (int k = 1; k <= 14; ++k)
        if (assigned[k]) digital |= 1ull << (k - 1);
    if (assigned[kZvPadAssignL2]) digital |= ZV_PAD_L2;
    if (assigned[kZvPadAssignR2]) digital |= ZV_PAD_R2;
}

void ZvPadPort::_checkAnalog() {
    const int32_t* a = assigned;
    // Both vertical axes change sign here while the horizontal ones do not. A full -128 becomes
    // 128, which fits in 16 bits.
    analog[ZV_PAD_AKEY_Y1] = int16_t(-a[65]);
    analog[ZV_PAD_AKEY_X1] = int16_t(a[66]);
    analog[ZV_PAD_AKEY_Y2] = int16_t(-a[67]);
    analog[ZV_PAD_AKEY_X2] = int16_t(a[68]);
    // Relies on the analog indexes from L1 to R2 being consecutive; they map to assigned slots
    // from 69 upwards.
    for (int c = ZV_PAD_AKEY_L1; c <= ZV_PAD_AKEY_R2; ++c) analog[c] = int16_t(a[69 + c - ZV_PAD_AKEY_L1]);
    // Up and down share one slot with opposite signs, as do left and right below.
    analog[ZV_PAD_AKEY_UP] = int16_t(a[73]);
    analog[ZV_PAD_AKEY_DOWN] = int16_t(-a[73]);
    analog[ZV_PAD_AKEY_LEFT] = int16_t(a[74]);
    analog[ZV_PAD_AKEY_RIGHT] = int16_t(-a[74]);
    const int16_t hat = int16_t(a[kZvPadAssignHat]);
    if (hat == -1) {
        analog[ZV_PAD_AKEY_HAT] = analog[ZV_PAD_AKEY_HAT_V] = analog[ZV_PAD_AKEY_HAT_H] = 0;
        return;
    }
    analog[ZV_PAD_AKEY_HAT] = hat;
    // Hundredths of a degree to radians to a binary angle, in floats; a 16-bit angle stays
    // far inside the int range.
    const int angle = int(float(hat) / 100.0f * 0.017453292f * 10430.378f);
    const int16_t h = int16_t(KfSin(angle) * 127.0f);
    const int16_t v = int16_t(KfCos(angle) * 127.0f);
    analog[ZV_PAD_AKEY_HAT_H] = h;
    analog[ZV_PAD_AKEY_HAT_V] = v;
    // The directions are added to the bits _checkDigital set, not put in their place. A diagonal
    // has both parts nonzero and sets two bits.
    if (h > 0) digital |= ZV_PAD_LEFT;
    if (h < 0) digital |= ZV_PAD_RIGHT;
    if (v > 0) digital |= ZV_PAD_UP;
    if (v < 0) digital |= ZV_PAD_DOWN;
}

// Prints an error and returns null without a server, so callers only need to test the result.
// ZvPadServerGetCurrent is the silent form.
ZvPadServer* _zvPadServerOrComplain() {
    if (!_pad_server) ZvErrorPrint("pad server does not exist.");
    return _pad_server.get();
}

// Deletes any server that still exists, without a message.
int ZvPadServerInitLibrary() {
    _pad_server = nullptr;
    return 1;
}

int ZvPadServerInit() {
    if (_pad_server) {
        ZvErrorPrint("pad server already exists.");
        return 0;
    }
    _pad_server = std::make_unique<ZvPadServer>();
    return 1;
}

int ZvPadServerExecute() {
    ZvPadServer* s = _zvPadServerOrComplain();
    return s ? s->_server() : 0;
}

int ZvPadServerFinish() {
    if (!_zvPadServerOrComplain()) return 0;
    // The pointer is already null while the destructor runs, so ZvPadServerGetCurrent finds no
    // server during the teardown.
    _pad_server.reset();
    return 1;
}

int ZvPadServerFinishLibrary() { return 1; }

ZvPadServer* ZvPadServerGetCurrent() { return _pad_server.get(); }

int ZvPadGetDefaultSupportRequireLevel(int port) {
    ZvPadServer* s = _zvPadServerOrComplain();
    return s ? s->_getDefaultSupportRequireLevel(port) : 0;
}

// Logs and reports success, but stores nothing: the level the getter returns does not change.
int ZvPadSetDefaultSupportRequireLevel(int, int) {
    ZvLogPrint("ZvPadSetDefaultSupportRequireLevel() is not supported.");
    return 1;
}

int ZvPadGetDefaultAfterScan(int port) {
    ZvPadServer* s = _zvPadServerOrComplain();
    return s ? s->_getDefaultAfterScan(port) : 0;
}

int ZvPadSetDefaultAfterScan(int port, unsigned value) {
    ZvPadServer* s = _zvPadServerOrComplain();
    return s ? s->_setDefaultAfterScan(port, value) : 0;
}

// Kept outside the server, so it can be set before ZvPadServerInit and outlives ZvPadServerFinish.
void _ZvPadSetWindowHandle(unsigned long handle) { _win_handle = handle; }
unsigned long _ZvPadGetWindowHandle() { return _win_handle; }

int _ZvPadSetDoConfigureInput() {
    ZvPadServer* s = _zvPadServerOrComplain();
    if (!s) return 0;
    s->m_configureInput = 1;
    return 1;
}

int _ZvPadResetDoConfigureInput() {
    ZvPadServer* s = _zvPadServerOrComplain();
    if (!s) return 0;
    s->m_configureInput = 0;
    return 1;
}

int _ZvPadGetDoConfigureInput() {
    ZvPadServer* s = _zvPadServerOrComplain();
    return s ? s->m_configureInput : 0;
}

// The same answer for every port, with or without a server.
int _ZvPadGetDeviceType(int) { return 4; }

// On success the port takes over fd and will close it; on 0 it still belongs to the caller. The
// result is 1 even if too many axes mark the device as missing. The first ZvPadServerExecute opens
// devices itself and may replace one attached earlier.
int _ZvPadAttachDevice(int port, int fd, int axisCount, int buttonCount) {
    ZvPadServer* s = _zvPadServerOrComplain();
    if (!s || !ValidPort(port) || fd < 0) return 0;
    AttachDevice(s->m_ports[port], fd, axisCount, buttonCount);
    return 1;
}
