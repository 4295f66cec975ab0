// Pad assign texts on arbitrary input: whatever the text, checking it and evaluating it
// against device state stays inside the port tables, and every assigned value is one a key or
// an analog channel can hold.
#include <cstdint>
#include <cstring>
#include <string>

#include "framework/hsl/ml_hsl_parser.h"
#include "framework/zv_pad.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void Quiet(const char*) {}

MlHslTree* Named(MlHslTree* parent, const char* name) {
    MlHslTree* n = parent->AddChildTree();
    n->m_type = ML_HSL_TREE_TYPE_SYMBOL;
    n->m_value = MlHslData(name);
    return n;
}

template <class T>
void Data(MlHslTree* parent, T value) {
    MlHslTree* d = parent->AddChildTree();
    d->m_type = ML_HSL_TREE_TYPE_DATA;
    d->m_value = MlHslData(value);
}

// An assign text built through the tree interface and written by the writer.
void SeedFromWriter() {
    MlHslRoot root;
    MlHslTree* top = Named(&root, "ASSIGN");
    MlHslTree* a = Named(top, "ASSIGN_PORT_A");
    MlHslTree* e = Named(a, "ZV_PAD_A");
    e->SetProperty("KIND", MlHslData("Btn"));
    Data(e, int32_t(0));
    e = Named(a, "ZV_PAD_UP");
    e->SetProperty("KIND", MlHslData("Axe"));
    Data(e, int32_t(1));
    Data(e, "<");
    Data(e, -16000.0f);
    e = Named(a, "ZV_PAD_AKEY_X1");
    e->SetProperty("KIND", MlHslData("Axe"));
    for (int32_t v : {0, -32767, 0, 32767}) Data(e, v);
    e = Named(Named(top, "ASSIGN_PORT_D"), "ZV_PAD_R2");
    e->SetProperty("KIND", MlHslData("Btn"));
    Data(e, int32_t(40));
    MlHslParser parser;
    MlString text = parser.WriteTree(&root, 0);
    ZvFuzzSeed("assign", text.GetString(), static_cast<size_t>(text.GetLength()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZvFuzzQuiet();
    MlHslParser::_errorfunc = Quiet;
    SeedFromWriter();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
    ZvPadServerInitLibrary();
    ZvPadServerInit();
    ZvPadServerExecute();
    ZvPadServerAssignKey(text.c_str());
    ZvPad pad(0);
    ZvPadServer* s = ZvPadServerGetCurrent();
    // Device state from the input's bytes: every button pattern, axes over the 16-bit range.
    for (int i = 0; i < kZvPadPorts; ++i) {
        ZvPadPort& p = s->m_ports[i];
        uint32_t h = 2166136261u ^ uint32_t(i);
        for (size_t k = 0; k < size; ++k) h = (h ^ data[k]) * 16777619u;
        p.rawButtons = h;
        for (int a = 0; a < ZV_JS_MAX_AXES; ++a) p.rawAxes[a] = float(int16_t(h >> (a % 16)));
    }
    ZvPadServerExecute();
    ZvPadServerExecute();
    for (const ZvPadPort& p : s->m_ports) {
        for (int k = 1; k < kZvPadAssignAnalog; ++k) ZvFuzzCheck(p.assigned[k] == 0 || p.assigned[k] == kZvPadAssignedOn);
        for (int k = kZvPadAssignAnalog; k < kZvPadAssignHat; ++k)
            ZvFuzzCheck(p.assigned[k] >= -128 && p.assigned[k] <= 127);
        ZvFuzzCheck(p.assigned[kZvPadAssignHat] == -1);
    }
    ZvPadServerUnassignKey();
    ZvPadServerFinish();
    return 0;
}
