// Pads on the Linux joystick devices: a server with four ports, each reading one device
// without blocking and turning raw buttons and axes into a 64-bit pad key word and 15 analog
// channels through an optional key-assign text; pad objects derive held, pressed, released
// and repeat keys, thresholded analog directions, virtual keys and keyboard-mapped keys.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/zv_base.h"

class ZvKeybd;
class ZvPad;
class MlHslRoot;

// Pad key word bits.
constexpr uint64_t ZV_PAD_UP = 0x1;
constexpr uint64_t ZV_PAD_DOWN = 0x2;
constexpr uint64_t ZV_PAD_LEFT = 0x4;
constexpr uint64_t ZV_PAD_RIGHT = 0x8;
constexpr uint64_t ZV_PAD_A = 0x10;
constexpr uint64_t ZV_PAD_B = 0x20;
constexpr uint64_t ZV_PAD_C = 0x40;
constexpr uint64_t ZV_PAD_X = 0x80;
constexpr uint64_t ZV_PAD_Y = 0x100;
constexpr uint64_t ZV_PAD_Z = 0x200;
constexpr uint64_t ZV_PAD_L = 0x400;
constexpr uint64_t ZV_PAD_R = 0x800;
constexpr uint64_t ZV_PAD_START = 0x1000;
constexpr uint64_t ZV_PAD_SELECT = 0x2000;
constexpr uint64_t ZV_PAD_VUP = 0x10000000;
constexpr uint64_t ZV_PAD_VDOWN = 0x20000000;
constexpr uint64_t ZV_PAD_VLEFT = 0x40000000;
constexpr uint64_t ZV_PAD_VRIGHT = 0x80000000;
constexpr uint64_t ZV_PAD_L2 = 0x10000000000ull;
constexpr uint64_t ZV_PAD_R2 = 0x20000000000ull;

// Analog channels.
enum {
    ZV_PAD_AKEY_Y1 = 0,
    ZV_PAD_AKEY_X1,
    ZV_PAD_AKEY_Y2,
    ZV_PAD_AKEY_X2,
    ZV_PAD_AKEY_L1,
    ZV_PAD_AKEY_R1,
    ZV_PAD_AKEY_L2,
    ZV_PAD_AKEY_R2,
    ZV_PAD_AKEY_UP,
    ZV_PAD_AKEY_DOWN,
    ZV_PAD_AKEY_LEFT,
    ZV_PAD_AKEY_RIGHT,
    ZV_PAD_AKEY_HAT,     // hat angle
    ZV_PAD_AKEY_HAT_V,   // hat vertical component
    ZV_PAD_AKEY_HAT_H,   // hat horizontal component
};

constexpr int ZV_JS_MAX_AXES = 16;
constexpr int kZvPadPorts = 4;
constexpr int kZvPadAnalogChannels = 15;
constexpr int kZvPadAssignValues = 76;
// Assign numbers of the table of assigned values.
constexpr int kZvPadAssignL2 = 41;
constexpr int kZvPadAssignR2 = 42;
constexpr int kZvPadAssignAnalog = 65;  // Y1, X1, Y2, X2 at 65-68
constexpr int kZvPadAssignHat = 75;     // hundredths of a degree, -1 centred
constexpr int32_t kZvPadAssignedOn = 0x80;

// Port flags.
constexpr uint8_t kZvPadPortRestarted = 0x20;
constexpr uint8_t kZvPadPortActive = 0x40;

// Port and server states.
constexpr int kZvPadStateReset = 0;
constexpr int kZvPadStateDefaults = 500;
constexpr int kZvPadStateStart = 501;
constexpr int kZvPadStateRun = 1000;
constexpr int kZvPadStateRunning = 1001;
constexpr int kZvPadStateReset2 = 1002;
constexpr int kZvPadStateReset3 = 1003;
constexpr int kZvPadStateBroken = -1;

typedef int32_t ZvPadSupportLevel;

// One raw device event, laid out as the joystick driver delivers it.
struct ZvPadJsEvent {
    uint32_t time;
    int16_t value;
    uint8_t type;
    uint8_t number;
};
static_assert(sizeof(ZvPadJsEvent) == 8, "the driver's 8-byte event");

struct ZvPadKeybdMap {
    int32_t code;   // X key code
    uint32_t keys;  // ORed into the low word of the pad key word
};

// A key of the mask present adds the keys; a table ends with mask 0.
struct ZvPadVirtualKeyConfig {
    uint64_t mask;
    uint64_t keys;
};

struct _zvPadAnalogStatus {
    int16_t neutral;
    int16_t deadBand;
    int16_t follow;
    int16_t threshold;
    uint64_t keysAbove;
    uint64_t keysBelow;
    int16_t current;
    int16_t reference;
    float regularisedCurrent;
    float regularisedReference;

    uint64_t _threshold();
};

struct _zvPadRegularizeTable {
    int16_t inLow, inHigh;
    float outLow, outHigh;
};

extern const _zvPadAnalogStatus _an_cfg_init[kZvPadAnalogChannels];
extern const _zvPadRegularizeTable _regularize_table[kZvPadAnalogChannels];
extern const ZvPadVirtualKeyConfig _vk_cfg_init[];
extern const ZvPadKeybdMap _kb_cfg_init[];

struct ZvPadPort {
    uint8_t number;
    uint8_t flags;
    int16_t state;
    int32_t defaultAfterScan;
    uint64_t digital;
    int16_t analog[kZvPadAnalogChannels];
    uint64_t support;
    uint8_t analogSupport[kZvPadAnalogChannels];
    uint64_t defaultSupport;
    uint8_t defaultAnalogSupport[kZvPadAnalogChannels];
    ZvPadSupportLevel supportLevel;
    int32_t defaultRequireLevel;
    int32_t deviceMissing;
    ZvPadJsEvent event;
    uint32_t rawButtons;
    float rawAxes[ZV_JS_MAX_AXES];
    int32_t device;  // file descriptor, -1 when none is open
    int32_t axisCount, buttonCount;
    int32_t assigned[kZvPadAssignValues];

    int _process();
    void _checkDigital();
    void _checkAnalog();
    void _readEvents();  // platform part
};

// One entry of an assign text, checked once when the text is assigned.
enum ZvPadAssignKind : uint8_t {
    kZvPadAssignButton,     // button bit -> 0x80 or 0
    kZvPadAssignAxisBelow,  // axis below the threshold -> 0x80 or 0
    kZvPadAssignAxisAbove,  // axis above the threshold -> 0x80 or 0
    kZvPadAssignAxisRange,  // axis over low, centre, high -> -128 ... 127
};
struct ZvPadAssignEntry {
    uint8_t port;
    ZvPadAssignKind kind;
    uint8_t key;     // assign number
    uint8_t source;  // button bit (0-31) or axis (0-15)
    float threshold;
    int32_t low, centre, high;
};

// The analog value of an axis over an assign range: low -> -128, centre -> 0, high -> 127;
// 0 over a range of no width.
int32_t _zvPadAssignRange(float v, int32_t low, int32_t centre, int32_t high);

class ZvPadServer : public ZvBase {
public:
    ZvPadServer();
    ~ZvPadServer() override;  // closes the devices and detaches the pads

    int _server();  // the frame step
    void _openDevices();
    // Evaluates the assign entries against the raw state of the previous frame.
    void _evaluateAssign();
    int _getDefaultSupportRequireLevel(int port) const;
    int _setDefaultSupportRequireLevel(int port, int level);
    int _getDefaultAfterScan(int port) const;
    int _setDefaultAfterScan(int port, unsigned value);

    ZvPadPort m_ports[kZvPadPorts];
    int32_t m_portCount;
    int32_t m_state;
    const char* m_assignText;
    std::unique_ptr<MlHslRoot> m_assignTree;
    ZvPad* m_firstClient;
    int32_t m_configureInput;
    // The assign text as checked entries: those before the first syntax error, which is
    // reported (its number, or -1 for none) every frame as long as the text stays assigned.
    std::unique_ptr<ZvPadAssignEntry[]> m_assignEntries;
    int32_t m_assignCount;
    int32_t m_assignError;
};

class ZvPad : public ZvBase {
public:
    explicit ZvPad(int port);
    ~ZvPad() override;

    virtual int Process();
    virtual uint64_t ReadKey();
    virtual int ReadAnalogKey(int channel);

    int CheckSupport(uint64_t mask) const;
    int CheckSupportAnalog(int channel) const;
    int GetActive() const;
    int GetSupportLevel() const;
    int SetMode(unsigned mode);  // stores mode | 0x80
    int SetPadKeybdMap(const ZvPadKeybdMap* map);
    int ClearPadKeybdMap();

    ZvPadServer* m_server;
    ZvPad* m_next;
    ZvPad* m_prev;
    int32_t m_port;
    float m_repeatTimer;
    float m_lastRepeatStep;
    float m_repeatStepSize;
    float m_repeatDelay;
    float m_repeatInterval;
    int32_t m_afterScan;
    uint32_t m_mode;
    int32_t m_enable;
    int32_t m_force;
    uint64_t m_current, m_pressed, m_released, m_repeat, m_previous;
    _zvPadAnalogStatus m_analog[kZvPadAnalogChannels];
    int16_t m_initialAnalog[kZvPadAnalogChannels];
    int32_t m_analogChanged[kZvPadAnalogChannels];
    const ZvPadVirtualKeyConfig* m_vkTable;
    ZvPadSupportLevel m_requireLevel;
    std::unique_ptr<ZvKeybd> m_keybd;
    const ZvPadKeybdMap* m_keybdMap;

private:
    const ZvPadPort* Port() const;  // null for a pad without a server
};

int ZvPadServerInitLibrary();
int ZvPadServerInit();
int ZvPadServerExecute();
int ZvPadServerFinish();
int ZvPadServerFinishLibrary();
ZvPadServer* ZvPadServerGetCurrent();
// Reads an HSL assign text (kept by pointer, not copied) into the assign tree; an earlier
// text is dropped. 1, or 0 without a server.
int ZvPadServerAssignKey(const char* text);
int ZvPadServerUnassignKey();
int ZvPadGetDefaultSupportRequireLevel(int port);
int ZvPadSetDefaultSupportRequireLevel(int port, int level);
int ZvPadGetDefaultAfterScan(int port);
int ZvPadSetDefaultAfterScan(int port, unsigned value);
void _ZvPadSetWindowHandle(unsigned long handle);
unsigned long _ZvPadGetWindowHandle();
int _ZvPadSetDoConfigureInput();
int _ZvPadResetDoConfigureInput();
int _ZvPadGetDoConfigureInput();
int _ZvPadGetDeviceType(int port);

// Hands an open descriptor to a port in place of its device (the server takes it over and
// closes it); the counts are what the driver reported. 0 without a server or for a bad port.
int _ZvPadAttachDevice(int port, int fd, int axisCount, int buttonCount);
// Platform part: opens "/dev/input/js<port>" read-only and non-blocking and reads its
// counts (left as preset when the driver does not answer); the descriptor, or -1.
int _zvPadOpenDevice(int port, int* axisCount, int* buttonCount);
void _zvPadSetNonBlocking(int fd);
void _zvPadCloseDevice(int fd);
// The server, or null after printing "pad server does not exist.".
ZvPadServer* _zvPadServerOrComplain();
// Drops the assign text, its tree and its checked entries.
void _zvPadReleaseAssign(ZvPadServer* server);
