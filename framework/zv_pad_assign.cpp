// The pad server's key assignment: an HSL text whose port blocks name, for each pad key, the
// device button or axis it comes from. The tree is checked once when assigned; once a frame
// the checked entries turn the raw device state into assigned values, and a syntax error
// found behind them is reported.
#include <cstring>
#include <new>

#include "framework/hsl/ml_hsl_parser.h"
#include "framework/zv_error.h"
#include "framework/zv_pad.h"

namespace {

// Compile refuses a tree with more blocks than this before it looks at any of them, and reports
// that as syntax error 0.
constexpr int kMaxPortBlocks = 4;
const char kPortPrefix[] = "ASSIGN_PORT_";

struct KeyName {
    const char* name;
    // Index into ZvPadPort::assigned, where _evaluateAssign stores the key's value. For 1 to 14 it
    // also fixes the digital bit, k - 1, so ZV_PAD_A with 5 becomes bit 4.
    uint8_t assign;
};
const KeyName kKeyNames[] = {
    {"ZV_PAD_UP", 1},     {"ZV_PAD_DOWN", 2},     {"ZV_PAD_LEFT", 3},     {"ZV_PAD_RIGHT", 4},
    {"ZV_PAD_START", 13}, {"ZV_PAD_SELECT", 14},  {"ZV_PAD_A", 5},        {"ZV_PAD_B", 6},
    {"ZV_PAD_C", 7},      {"ZV_PAD_X", 8},        {"ZV_PAD_Y", 9},        {"ZV_PAD_Z", 10},
    {"ZV_PAD_L", 11},     {"ZV_PAD_R", 12},       {"ZV_PAD_L2", 41},      {"ZV_PAD_R2", 42},
    {"ZV_PAD_AKEY_Y1", 65}, {"ZV_PAD_AKEY_X1", 66}, {"ZV_PAD_AKEY_Y2", 67}, {"ZV_PAD_AKEY_X2", 68},
};

const char* Text(const MlHslData& d) { return d.m_text.GetString(); }

// The node's children when there are exactly `n` and all are data nodes, else false.
bool DataChildren(const MlHslTree* node, int n, const MlHslTree** out, bool integersOnly) {
    int i = 0;
    for (const MlHslTree* c = node->GetFirstChild(); c; c = c->GetNextTree(), ++i) {
        // The count is tested before out[i] is written, so a node with too many children never
        // writes past the caller's array.
        if (i >= n || c->m_type != ML_HSL_TREE_TYPE_DATA) return false;
        if (integersOnly && c->m_value.GetKind() != MlHslData::kInteger) return false;
        out[i] = c;
    }
    // Too few children end up here: the loop ran out before reaching n.
    return i == n;
}

// The raw axis table has 16 entries; other axis numbers are refused.
bool Axis(const MlHslTree* c, uint8_t* axis) {
    const int32_t a = c->m_value.GetS32();
    // Checked on the signed value, before the narrowing to 8 bits could turn 256 into 0.
    if (a < 0 || a >= ZV_JS_MAX_AXES) return false;
    *axis = uint8_t(a);
    return true;
}

// Checks one entry; its syntax-error number, or -1 with `e` filled (or nothing to do).
int CheckEntry(const MlHslTree* node, ZvPadAssignEntry* e, bool* used) {
    *used = false;
    // The checks run in a fixed order and the first that fails gives the number: 3 for the kind, 4
    // for the key name, then 5 for a button's children, 6 and 7 for a digital key on an axis, 8
    // for an analog key on an axis.
    const char* kind = Text(node->GetProperty("KIND"));
    const bool button = strcmp(kind, "Btn") == 0;
    if (!button && strcmp(kind, "Axe") != 0) return 3;
    const KeyName* key = nullptr;
    // A node that is not a symbol skips the search, leaves key null and so ends as error 4, like
    // an unknown name.
    if (node->m_type == ML_HSL_TREE_TYPE_SYMBOL)
        for (const KeyName& k : kKeyNames)
            if (strcmp(Text(node->m_value), k.name) == 0) key = &k;
    if (!key) return 4;
    e->key = key->assign;
    const bool analog = key->assign >= kZvPadAssignAnalog;
    const MlHslTree* d[4];
    if (button) {
        if (analog) return -1;  // accepted, nothing to read
        if (!DataChildren(node, 1, d, false)) return 5;
        e->kind = kZvPadAssignButton;
        // The unsigned remainder keeps the number in 0 to 31, which the shift of rawButtons in
        // _evaluateAssign relies on. Button 33 becomes 1, and -1 becomes 31.
        e->source = uint8_t(uint32_t(d[0]->m_value.GetS32()) % 32u);
    } else if (!analog) {
        // Three children: axis number, comparison sign, threshold. They need not be integers,
        // since the sign is text and the threshold is read as a float.
        if (!DataChildren(node, 3, d, false) || !Axis(d[0], &e->source)) return 6;
        const char* cmp = Text(d[1]->m_value);
        if (strcmp(cmp, "<") == 0)
            e->kind = kZvPadAssignAxisBelow;
        else if (strcmp(cmp, ">") == 0)
            e->kind = kZvPadAssignAxisAbove;
        else
            return 7;
        e->threshold = d[2]->m_value.GetF32();
    } else {
        // Four integers: axis number, then the raw values for the low end, the centre and the high
        // end. Low may be greater than high for a reversed axis.
        if (!DataChildren(node, 4, d, true) || !Axis(d[0], &e->source)) return 8;
        e->kind = kZvPadAssignAxisRange;
        e->low = d[1]->m_value.GetS32();
        e->centre = d[2]->m_value.GetS32();
        e->high = d[3]->m_value.GetS32();
    }
    *used = true;
    // The same -1 is returned for an entry that has nothing to read, so the caller must look at
    // `used` before storing `e`.
    return -1;
}

// Turns the tree into entries up to its first syntax error.
void Compile(ZvPadServer* s) {
    // The caller must have a tree in m_assignTree. Entries are copied out by value, and those
    // found before an error stay in use: _evaluateAssign runs them and then prints the error
    // number.
    const MlHslTree* top = s->m_assignTree->GetFirstChild();
    if (!top) return;
    if (top->GetChildSize() > kMaxPortBlocks) {
        s->m_assignError = 0;
        return;
    }
    // The sum of all blocks' children is an upper bound on the entries, since each child yields at
    // most one. That is why the append below needs no bounds check.
    int capacity = 0;
    for (const MlHslTree* b = top->GetFirstChild(); b; b = b->GetNextTree()) capacity += b->GetChildSize();
    if (capacity > 0) {
        s->m_assignEntries.reset(new (std::nothrow) ZvPadAssignEntry[capacity]);
        // Without memory the count stays 0 and the error -1, so the frame step simply has nothing
        // to evaluate.
        if (!s->m_assignEntries) return;
    }
    for (const MlHslTree* b = top->GetFirstChild(); b; b = b->GetNextTree()) {
        if (b->m_type != ML_HSL_TREE_TYPE_SYMBOL) {
            s->m_assignError = 1;
            return;
        }
        const char* name = Text(b->m_value);
        const size_t prefix = sizeof kPortPrefix - 1;
        // Once the prefix has matched, name[prefix] is at worst the terminator, so reading it is
        // in bounds. The letter limits the port to 0 to 3, and text after it is ignored:
        // ASSIGN_PORT_B gives port 1.
        if (strncmp(name, kPortPrefix, prefix) != 0 || name[prefix] < 'A' || name[prefix] > 'D') {
            s->m_assignError = 2;
            return;
        }
        const uint8_t port = uint8_t(name[prefix] - 'A');
        for (const MlHslTree* n = b->GetFirstChild(); n; n = n->GetNextTree()) {
            ZvPadAssignEntry e = {};
            e.port = port;
            bool used = false;
            const int error = CheckEntry(n, &e, &used);
            if (error >= 0) {
                s->m_assignError = error;
                return;
            }
            if (used) s->m_assignEntries[s->m_assignCount++] = e;
        }
    }
}

}  // namespace

// Maps a raw axis value to -128 to 127, each side of the centre scaled by its own span. With 0,
// 128, 255 a value of 64 gives -64 * -128 / -128 = -64, and 255 gives 127. With the ends swapped,
// 200 lies on the low side and gives -72.
int32_t _zvPadAssignRange(float v, int32_t low, int32_t centre, int32_t high) {
    const bool lowSide = (low < centre && v < float(centre)) || (centre < low && float(centre) < v);
    // Spans in 64 bits: any two 32-bit ends have a difference.
    const int64_t span = lowSide ? int64_t(low) - centre : int64_t(high) - centre;
    // The end on this side equals the centre, so there is nothing to scale by and the division
    // below would be by zero.
    if (span == 0) return 0;
    float r = (v - float(centre)) * (lowSide ? -128.0f : 127.0f) / float(span);
    // Written as a negated comparison so that a NaN also lands on -128 and never reaches the
    // conversion to int.
    if (!(r > -128.0f)) r = -128.0f;
    if (r > 127.0f) r = 127.0f;
    return int32_t(r);
}

void ZvPadServer::_evaluateAssign() {
    for (int i = 0; i < m_assignCount; ++i) {
        const ZvPadAssignEntry& e = m_assignEntries[i];
        ZvPadPort& p = m_ports[e.port];
        // Each entry overwrites its slot, so when two entries name the same port and key the later
        // one in the text decides.
        int32_t& out = p.assigned[e.key];
        switch (e.kind) {
        case kZvPadAssignButton:
            out = (p.rawButtons >> e.source) & 1u ? kZvPadAssignedOn : 0;
            break;
        case kZvPadAssignAxisBelow:
            // Strict comparison: an axis resting exactly on the threshold counts as off, here and
            // in the case below.
            out = p.rawAxes[e.source] < e.threshold ? kZvPadAssignedOn : 0;
            break;
        case kZvPadAssignAxisAbove:
            out = p.rawAxes[e.source] > e.threshold ? kZvPadAssignedOn : 0;
            break;
        case kZvPadAssignAxisRange:
            out = _zvPadAssignRange(p.rawAxes[e.source], e.low, e.centre, e.high);
            break;
        }
    }
    if (m_assignError >= 0) ZvErrorPrint("ZvPadServer: assign file syntax-error[%d]", m_assignError);
}

// Puts the server back to having no assignment, with -1 meaning no error to report. The
// destructor, the unassign call and every new assignment go through here.
void _zvPadReleaseAssign(ZvPadServer* s) {
    s->m_assignTree.reset();
    s->m_assignEntries.reset();
    s->m_assignCount = 0;
    s->m_assignError = -1;
    s->m_assignText = nullptr;
}

// The old assignment is dropped before the new text is looked at. The result is 0 only when there
// is no server: a syntax error still returns 1 and shows up when the frame step prints it. A null
// text just unassigns.
int ZvPadServerAssignKey(const char* text) {
    ZvPadServer* s = _zvPadServerOrComplain();
    if (!s) return 0;
    _zvPadReleaseAssign(s);
    s->m_assignText = text;
    if (!text) return 1;
    MlHslParser::_initCharTypeTable();
    MlHslParser parser;
    s->m_assignTree.reset(parser.CreateTreeFromText(text));
    // With no tree the released state stays as it is: no entries and no error.
    if (s->m_assignTree) Compile(s);
    return 1;
}

int ZvPadServerUnassignKey() {
    ZvPadServer* s = _zvPadServerOrComplain();
    if (!s) return 0;
    _zvPadReleaseAssign(s);
    return 1;
}
