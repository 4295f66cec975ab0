// Pad objects: held, pressed, released and repeat keys of one port, analog directions with a
// dead band and hysteresis, virtual keys and keyboard-mapped keys; and their default tables.
#include <cmath>
#include <cstring>

#include "framework/internal/zv_client_list.h"
#include "framework/zv_error.h"
#include "framework/zv_keybd.h"
#include "framework/zv_pad.h"

namespace {
constexpr uint64_t Bit(int n) { return 1ull << n; }
// Delay and interval are in units of the repeat timer. Process adds m_repeatStepSize to it, 1 by
// default, so they count frames unless that size is changed.
constexpr float kRepeatDelay = 26.0f;
constexpr float kRepeatInterval = 4.0f;
// Upper bound for the map scan in Process, which otherwise ends at the first entry whose code and
// keys are both 0.
constexpr int kKeybdMapMaxEntries = 256;

inline bool ValidChannel(int c) { return c >= 0 && c < kZvPadAnalogChannels; }
}  // namespace

// Each row starts with neutral, dead band, follow, threshold, keys above and keys below. The stick
// and hat component rows raise bits 32-39 and 44-47, which _vk_cfg_init folds into the virtual
// directions. Rows without keys add nothing to the key word and only supply regularised values.
const _zvPadAnalogStatus _an_cfg_init[kZvPadAnalogChannels] = {
    {0, 16, 2, 64, Bit(32), Bit(33), 0, 0, 0, 0},
    {0, 16, 2, 64, Bit(35), Bit(34), 0, 0, 0, 0},
    {0, 16, 2, 64, Bit(36), Bit(37), 0, 0, 0, 0},
    {0, 16, 2, 64, Bit(39), Bit(38), 0, 0, 0, 0},
    {0, 0, 2, 128, 0, 0, 0, 0, 0, 0},
    {0, 0, 2, 128, 0, 0, 0, 0, 0, 0},
    {0, 0, 2, 128, 0, 0, 0, 0, 0, 0},
    {0, 0, 2, 128, 0, 0, 0, 0, 0, 0},
    {0, 0, 2, 128, 0, 0, 0, 0, 0, 0},
    {0, 0, 2, 128, 0, 0, 0, 0, 0, 0},
    {0, 0, 2, 128, 0, 0, 0, 0, 0, 0},
    {0, 0, 2, 128, 0, 0, 0, 0, 0, 0},
    {0, 0, 2, 64, 0, 0, 0, 0, 0, 0},
    {0, 16, 2, 64, Bit(44), Bit(45), 0, 0, 0, 0},
    {0, 16, 2, 64, Bit(47), Bit(46), 0, 0, 0, 0},
};

const _zvPadRegularizeTable _regularize_table[kZvPadAnalogChannels] = {
    {-128, 127, -1.0f, 1.0f}, {-128, 127, -1.0f, 1.0f}, {-128, 127, -1.0f, 1.0f}, {-128, 127, -1.0f, 1.0f},
    {-128, 127, -1.0f, 1.0f}, {-128, 127, -1.0f, 1.0f}, {-128, 127, -1.0f, 1.0f}, {-128, 127, -1.0f, 1.0f},
    {-128, 127, -1.0f, 1.0f}, {-128, 127, -1.0f, 1.0f}, {-128, 127, -1.0f, 1.0f}, {-128, 127, -1.0f, 1.0f},
    {0, 127, 0.0f, 1.0f},     {-128, 127, -1.0f, 1.0f}, {-128, 127, -1.0f, 1.0f},
};

// One held bit of a mask is enough. 0x101100000001 has bits 0, 32, 36 and 44: ZV_PAD_UP and the
// "above" keys of channels 0, 2 and 13, so each of them gives ZV_PAD_VUP.
const ZvPadVirtualKeyConfig _vk_cfg_init[] = {
    {0xA0, 0x1000000},
    {0x110, 0x2000000},
    {0x50000000400ull, 0x4000000},
    {0xA0000000800ull, 0x8000000},
    {0x101100000001ull, ZV_PAD_VUP},
    {0x202200000002ull, ZV_PAD_VDOWN},
    {0x404400000004ull, ZV_PAD_VLEFT},
    {0x808800000008ull, ZV_PAD_VRIGHT},
    {0, 0},
};

// Key codes of a PC keyboard: the letter keys of the same names, the arrows, Return, BackSpace.
const ZvPadKeybdMap _kb_cfg_init[] = {
    {38, uint32_t(ZV_PAD_A)},      {56, uint32_t(ZV_PAD_B)},      {54, uint32_t(ZV_PAD_C)},
    {53, uint32_t(ZV_PAD_X)},      {29, uint32_t(ZV_PAD_Y)},      {52, uint32_t(ZV_PAD_Z)},
    {46, uint32_t(ZV_PAD_L)},      {27, uint32_t(ZV_PAD_R)},      {98, uint32_t(ZV_PAD_UP)},
    {104, uint32_t(ZV_PAD_DOWN)},  {100, uint32_t(ZV_PAD_LEFT)},  {102, uint32_t(ZV_PAD_RIGHT)},
    {36, uint32_t(ZV_PAD_START)},  {22, uint32_t(ZV_PAD_SELECT)}, {0, 0},
};

// Returns the direction keys of one channel, with hysteresis. Inside the dead band both values
// snap to neutral; outside it the reference moves only when the input is more than `follow` away.
// With neutral 0, follow 2 and threshold 64, a jump to 64 sets the key, a wobble to 62 keeps the
// reference at 64 and the key on, and 61 moves the reference and drops the key.
uint64_t _zvPadAnalogStatus::_threshold() {
    if (std::abs(current - neutral) <= deadBand) current = reference = neutral;
    if (std::abs(current - reference) > follow) reference = current;
    const int d = reference - neutral;
    if (d > 0) return d >= threshold ? keysAbove : 0;
    return d <= -threshold ? keysBelow : 0;
}

namespace {

// 0 stays exactly 0; everything else maps the row's input range onto its output range.
float Regularize(int16_t v, const _zvPadRegularizeTable& row) {
    // The range -128 to 127 is not symmetric: by the formula 0 would give 128/255 of the way,
    // about 0.004, and a resting stick would seem to drift.
    if (v == 0) return 0.0f;
    const float ratio = float(v - row.inLow) / float(row.inHigh - row.inLow);
    return float(double(row.outLow) + (double(row.outHigh) - double(row.outLow)) * double(ratio));
}

}  // namespace

// A bad port or a missing server sets the error status and returns before linking, so a pad gets
// linked only with a checked port index.
ZvPad::ZvPad(int port)
    : m_server(nullptr), m_next(nullptr), m_prev(nullptr), m_port(port), m_repeatTimer(0.0f),
      m_lastRepeatStep(-1.0f), m_repeatStepSize(1.0f), m_repeatDelay(kRepeatDelay),
      m_repeatInterval(kRepeatInterval), m_afterScan(0), m_mode(0), m_enable(1), m_force(0), m_current(0),
      m_pressed(0), m_released(0), m_repeat(0), m_previous(0), m_vkTable(_vk_cfg_init), m_requireLevel(0),
      m_keybdMap(nullptr) {
    m_type = ZvTag("PADC");
    memcpy(m_analog, _an_cfg_init, sizeof m_analog);
    memset(m_initialAnalog, 0, sizeof m_initialAnalog);
    memset(m_analogChanged, 0, sizeof m_analogChanged);
    if (port < 0 || port >= kZvPadPorts) {
        ZvErrorPrint("Illegal port number.");
        m_status |= kZvStatusError;
        return;
    }
    ZvPadServer* s = ZvPadServerGetCurrent();
    if (!s) {
        ZvErrorPrint("Pad server does not exist.");
        m_status |= kZvStatusError;
        return;
    }
    _zvClientLinkHead(s, this);
    const ZvPadPort& p = s->m_ports[port];
    m_requireLevel = p.defaultRequireLevel;
    m_afterScan = p.defaultAfterScan;
    // Must be filled before Process, which compares each channel with its value here.
    for (int c = 0; c < kZvPadAnalogChannels; ++c) m_initialAnalog[c] = p.analogSupport[c] ? p.analog[c] : 0;
    // During construction this call and the reads inside it use ZvPad's own versions, even for a
    // derived class. Digital keys already held count as pressed here, unless the port has just
    // restarted.
    Process();
}

ZvPad::~ZvPad() {
    _zvClientUnlink(this);
    ClearPadKeybdMap();
}

const ZvPadPort* ZvPad::Port() const { return m_server ? &m_server->m_ports[m_port] : nullptr; }

uint64_t ZvPad::ReadKey() {
    const ZvPadPort* p = Port();
    return p ? p->digital : 0;
}

int ZvPad::ReadAnalogKey(int channel) {
    const ZvPadPort* p = Port();
    return p && ValidChannel(channel) ? p->analog[channel] : 0;
}

// One supported bit of the mask is enough: asking for A and B together gives 1 on a pad that has
// only A.
int ZvPad::CheckSupport(uint64_t mask) const {
    const ZvPadPort* p = Port();
    return p && !(m_status & kZvStatusError) && (p->support & mask) ? 1 : 0;
}

int ZvPad::CheckSupportAnalog(int channel) const {
    const ZvPadPort* p = Port();
    return p && !(m_status & kZvStatusError) && ValidChannel(channel) && p->analogSupport[channel] ? 1 : 0;
}

// Gives the flag bit itself, 0x40, and not 1. m_enable and m_force play no part in it.
int ZvPad::GetActive() const {
    const ZvPadPort* p = Port();
    if (!p || (m_status & kZvStatusError) || m_requireLevel > p->supportLevel) return 0;
    return p->flags & kZvPadPortActive;
}

int ZvPad::GetSupportLevel() const {
    const ZvPadPort* p = Port();
    return p && !(m_status & kZvStatusError) ? p->supportLevel : 0;
}

int ZvPad::SetMode(unsigned mode) {
    m_mode = mode | 0x80;
    return 1;
}

int ZvPad::SetPadKeybdMap(const ZvPadKeybdMap* map) {
    // A second map replaces the first; its keyboard client goes with it.
    m_keybd.reset();
    // The table is kept by pointer, so it must outlive its use here. Null selects the default map.
    m_keybdMap = map ? map : _kb_cfg_init;
    // The new client needs a current keyboard server. Without one its snapshots stay zero and the
    // map adds no keys.
    m_keybd = std::make_unique<ZvKeybd>();
    return 1;
}

int ZvPad::ClearPadKeybdMap() {
    m_keybd.reset();
    m_keybdMap = nullptr;
    return 1;
}

// Builds the key word from port keys, analog directions, mapped keyboard keys and virtual keys, in
// that order, and derives presses, releases and repeat only afterwards, so those cover all the
// sources.
int ZvPad::Process() {
    if (m_status & kZvStatusError) return 0;
    ZvPadPort* port = m_server ? &m_server->m_ports[m_port] : nullptr;
    if (!port) return 0;
    // m_force overrides both the level check and m_enable. An inactive pad reads as no port keys
    // and neutral channels, so keys held until then are released.
    const bool active = (m_requireLevel <= port->supportLevel && m_enable != 0) || m_force != 0;
    m_previous = m_current;
    m_current = active ? ReadKey() : 0;

    uint64_t analogKeys = 0;
    for (int c = 0; c < kZvPadAnalogChannels; ++c) {
        _zvPadAnalogStatus& s = m_analog[c];
        bool taken = false;
        if (port->analogSupport[c] && active) {
            const int v = ReadAnalogKey(c);
            // A channel resting where it was at construction is not thresholded until it moves.
            if (m_analogChanged[c] || v != m_initialAnalog[c]) {
                // Stays set: a channel that started at 100 is ignored until it reads something
                // else, but counts normally when it comes back to 100.
                m_analogChanged[c] = 1;
                s.current = int16_t(v);
                analogKeys |= s._threshold();
                taken = true;
            }
        }
        if (!taken) s.current = s.reference = s.neutral;
        s.regularisedCurrent = Regularize(s.current, _regularize_table[c]);
        s.regularisedReference = Regularize(s.reference, _regularize_table[c]);
    }

    // Not tied to `active`, so mapped keys also work on a disabled pad. On reads the keyboard
    // client's snapshot, so these keys are as recent as the last keyboard frame step.
    if (m_keybd && m_keybdMap) {
        for (int i = 0; i < kKeybdMapMaxEntries; ++i) {
            const ZvPadKeybdMap& e = m_keybdMap[i];
            if (e.code == 0 && e.keys == 0) break;
            if (m_keybd->On(e.code)) m_current |= e.keys;
        }
    }

    uint64_t virtualKeys = 0;
    // Fixed before the loop, so virtual keys never trigger further entries, while analog and
    // mapped keyboard keys do.
    const uint64_t k = m_current | analogKeys;
    for (const ZvPadVirtualKeyConfig* e = m_vkTable; e && e->mask; ++e)
        if (e->mask & k) virtualKeys |= e->keys;
    m_current |= analogKeys | virtualKeys;

    if (port->flags & kZvPadPortRestarted) {
        // A key held across a port start gives no press.
        port->flags &= static_cast<uint8_t>(~kZvPadPortRestarted);
        m_pressed = m_released = 0;
        m_previous = m_current;
    } else {
        // With 0x30 before and 0x50 now, 0x40 is pressed and 0x20 released; 0x10 is in neither.
        m_pressed = m_current & ~m_previous;
        m_released = m_previous & ~m_current;
    }

    if (m_pressed) {
        m_repeat = m_pressed;
        // With m_afterScan at 0 a new press restarts the delay for all held keys. Otherwise the
        // timer runs on, and a further key does not hold up the pulses.
        if (m_afterScan == 0) {
            m_repeatTimer = 0.0f;
            m_lastRepeatStep = -1.0f;
        }
    } else if (m_current) {
        m_repeatTimer += m_repeatStepSize;
        if (m_repeatTimer > m_repeatDelay) {
            // Whole steps compared as floats: no conversion can overflow, whatever the interval.
            const float step = (m_repeatTimer - m_repeatDelay) / m_repeatInterval;
            // Pulses when the whole part of the step changes; the start value -1 makes step 0
            // count as a change. With delay 26 and interval 4 the first pulse comes at timer 27
            // (step 0.25), then at 30, 34 and 38. It carries all held keys, not just the one
            // pressed last.
            m_repeat = std::trunc(step) != std::trunc(m_lastRepeatStep) ? m_current : 0;
            m_lastRepeatStep = step;
        } else {
            m_repeat = 0;
        }
    } else {
        m_repeatTimer = 0.0f;
        m_repeat = 0;
        m_lastRepeatStep = -1.0f;
    }
    return 1;
}
