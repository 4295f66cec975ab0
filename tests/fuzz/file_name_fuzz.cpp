// File names from outside against the file server's assigns and the middleware's host device:
// whatever the assign text and the file name, a resolved name reaches only what lies below
// its assign's root, and a host path the middleware makes of it stays below the middleware's
// own root.
//
// Input: one byte picking the assign table row for "user+" (root and access), then the
// assign text, a NUL, and the file name.
#include <cstring>
#include <string>

#include "framework/zv_error.h"
#include "framework/zv_fileserver.h"
#include "framework/zv_heap.h"
#include "sound/aqsf/aqsf.h"
#include "sound/aqsf/aqsf_device.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

struct AssignRow {
    const char* name;
    int device;
    const char* root;  // as given to the server
    int access;
};
// The game's tree and the other shapes an assign can take.
const AssignRow kTree[] = {
    {"fsys+", kZvfsDeviceHost, "../fs", kZvfsAccessAqs},
    {"data+", kZvfsDeviceHost, "../fs/test/", kZvfsAccessAqs},
    {"shader+", kZvfsDeviceHost, "..\\fs\\dat\\", kZvfsAccessStd},
    {"mem+", kZvfsDeviceMemory, "ignored", kZvfsAccessAqs},
    {"rofs+", kZvfsDeviceHost, "r", kZvfsAccessRofs},
};
const AssignRow kUser[] = {
    {"user+", kZvfsDeviceHost, "/", kZvfsAccessAqs},   // no root: names are relative
    {"user+", kZvfsDeviceHost, "", kZvfsAccessStd},    // the file system's root
    {"user+", kZvfsDeviceHost, "base/", kZvfsAccessAqs},
    {"user+", kZvfsDeviceMemory, "", kZvfsAccessStd},
};
constexpr const char* kMiddlewareRoot = "mwroot";

void Check(bool ok, const char* why, const std::string& assign, const std::string& file, const char* out) {
    if (ok) return;
    fprintf(stderr, "file_name_fuzz: %s\n  assign \"%s\" file \"%s\" -> \"%s\"\n", why, assign.c_str(), file.c_str(),
            out ? out : "(null)");
    __builtin_trap();
}

bool IsSlash(char c) { return c == '/' || c == '\\'; }

// True when a part of the path between slashes (of either kind) is "..".
bool Climbs(const char* p) {
    while (*p) {
        const char* e = p;
        while (*e && !IsSlash(*e)) ++e;
        if (e - p == 2 && p[0] == '.' && p[1] == '.') return true;
        p = *e ? e + 1 : e;
    }
    return false;
}

// The root a resolved name of the row must start with ("" when names are relative), with the
// server's own spelling: forward slashes, no final slash.
std::string RootOf(const AssignRow& r) {
    if (r.device == kZvfsDeviceMemory && r.access != kZvfsAccessRofs) return "";
    std::string s = r.root;
    for (char& c : s)
        if (c == '\\') c = '/';
    if (!s.empty() && s.back() == '/') s.pop_back();
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZvFuzzQuiet();
    ZvFileServerInitLibrary();
    ZvFileServerInit();
    for (const AssignRow& r : kTree) ZvFileServerAssign(r.name, r.device, r.root, r.access);
    auto seed = [](const char* name, uint8_t row, const char* assign, const char* file) {
        std::string s(1, char(row));
        s += assign;
        s += '\0';
        s += file;
        ZvFuzzSeed(name, s.data(), s.size());
    };
    seed("data", 0, "data+sub\\dir", "a.bin");
    seed("climb", 0, "data+sub/..", "x/../../a.bin");
    seed("relative", 0, "user+", "dir/file.bnk");
    seed("plain", 1, "\\abs\\dir\\", "x");
    seed("device", 0, "user+", "LX:file");
    seed("memory", 3, "mem+", "00001000.00000100");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 4096) return 0;
    const AssignRow& user = kUser[data[0] % (sizeof kUser / sizeof kUser[0])];
    ZvFileServerAssign(user.name, user.device, user.root, user.access);
    const char* text = reinterpret_cast<const char*>(data + 1);
    const size_t textBytes = size - 1;
    const size_t split = strnlen(text, textBytes);
    const std::string assign(text, split);
    const std::string file = split < textBytes ? std::string(text + split + 1, strnlen(text + split + 1, textBytes - split - 1)) : "";

    char* out = nullptr;
    const int r = ZvFileServerCreateDirectName(&out, assign.c_str(), file.c_str());
    Check((r < 0) == (out == nullptr), "result and name disagree", assign, file, out);
    if (!out) return 0;
    const std::string got = out;
    ZvHeapFree(out, 0);

    // Which assign the text named, as the server reads it: up to 16 characters before a "+".
    const size_t plus = assign.find('+');
    if (plus == std::string::npos || plus > kZvfsAssignNameMax) {
        Check(r == 0 && !got.empty() && got[0] == '/', "a plain path is rooted at /", assign, file, got.c_str());
        return 0;
    }
    std::string key = assign.substr(0, plus);
    for (char& c : key)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    const AssignRow* row = nullptr;
    for (const AssignRow& t : kTree) {
        std::string k = t.name;
        k.pop_back();
        for (char& c : k) c = char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        if (k == key) row = &t;
    }
    if (key == "USER") row = &user;
    Check(row != nullptr, "resolved through an assign that does not exist", assign, file, got.c_str());

    if (row->access == kZvfsAccessRofs) {
        Check(!Climbs(got.c_str()), "a read-only name climbs", assign, file, got.c_str());
        return 0;
    }
    const std::string root = RootOf(*row);
    const bool relative = row->access == kZvfsAccessAqs && (root.empty() || row->device == kZvfsDeviceMemory);
    if (!relative) {
        Check(got.compare(0, root.size(), root) == 0, "the name leaves its assign's root", assign, file, got.c_str());
        Check(!Climbs(got.c_str() + root.size()), "the name climbs out of its root", assign, file, got.c_str());
        return 0;
    }
    Check(!IsSlash(got[0]) && !Climbs(got.c_str()), "a relative name climbs", assign, file, got.c_str());
    // The middleware makes a host path of it below its own root (or opens arena memory).
    char full[kAqsfMaxPathBytes];
    if (!AqsfDevResolve(got.c_str(), kMiddlewareRoot, full, sizeof full)) return 0;
    if (strncmp(full, "MFS:", 4) == 0) return 0;
    const std::string host = std::string("LX:") + kMiddlewareRoot + "/";
    Check(strncmp(full, host.c_str(), host.size()) == 0 && !Climbs(full + host.size()),
          "the middleware's host path leaves its root", assign, file, full);
    return 0;
}
