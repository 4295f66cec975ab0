// Answers of the system's tools from outside ("busybox ps", "ifconfig eth0", "route" and the
// resolver and lease files): whatever they print, reading the network state stays inside its
// record, and stopping the DHCP client runs only fixed programs with process numbers.
//
// Input: the four texts, each ended by a NUL (ps, ifconfig, route, resolv.conf); the lease
// file exists when the first byte is odd.
#include <cstring>
#include <string>
#include <vector>

#include "board/am_osinfo.h"
#include "platform/pf_command.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

class FuzzedSystem : public PfCommandHandler {
public:
    std::string ps, ifconfig, route, resolv;
    bool leased = false;
    std::vector<std::string> ran;

    int Run(const std::string& command, std::string* out, bool) override {
        ran.push_back(command);
        const std::string* text = command == "busybox ps"     ? &ps
                                  : command == "ifconfig eth0" ? &ifconfig
                                  : command == "route"         ? &route
                                                               : nullptr;
        if (!text) return 0;
        *out = *text;
        return 0;
    }
    bool FileExists(const std::string& path) override { return leased && path == kAmOsinfoDhcpCache; }
    bool ReadFile(const std::string& path, std::string* out) override {
        if (path != kAmOsinfoResolvConf) return false;
        *out = resolv;
        return true;
    }
};

FuzzedSystem s_system;

void Check(bool ok, const std::string& why) {
    if (ok) return;
    fprintf(stderr, "osinfo_fuzz: %s\n", why.c_str());
    __builtin_trap();
}

// A command the library may run: the fixed tools, or kill with process numbers only.
bool Allowed(const std::string& c) {
    for (const char* fixed : {"busybox ps", "ifconfig eth0", "route", "dhcpcd -k eth0"})
        if (c == fixed) return true;
    if (c.compare(0, 5, "kill ") != 0) return false;
    for (size_t i = 5; i < c.size(); ++i)
        if (!(c[i] == ' ' || (c[i] >= '0' && c[i] <= '9'))) return false;
    return true;
}

std::string Part(const uint8_t*& p, const uint8_t* end) {
    const uint8_t* z = static_cast<const uint8_t*>(memchr(p, 0, static_cast<size_t>(end - p)));
    const uint8_t* stop = z ? z : end;
    std::string s(reinterpret_cast<const char*>(p), static_cast<size_t>(stop - p));
    p = z ? z + 1 : end;
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZvFuzzQuiet();
    const std::string seed = std::string("\x01") +
                             "  PID USER VSZ STAT COMMAND\n    1 root 1024 S init\n  812 root 900 S dhcpcd eth0\n" +
                             '\0' +
                             "eth0 Link encap:Ethernet HWaddr 02:5A:56:00:00:01\n"
                             "     inet addr:192.168.1.20  Bcast:192.168.1.255  Mask:255.255.255.0\n" +
                             '\0' + "default 192.168.1.1 0.0.0.0 UG 0 0 0 eth0\n" + '\0' +
                             "nameserver 192.168.1.1\nnameserver 8.8.8.8\n";
    ZvFuzzSeed("network", seed.data(), seed.size());
    PfCommandSetHandler(&s_system);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 65536) return 0;
    const uint8_t* p = data + 1;
    const uint8_t* end = data + size;
    s_system.leased = data[0] & 1;
    s_system.ps = Part(p, end);
    s_system.ifconfig = Part(p, end);
    s_system.route = Part(p, end);
    s_system.resolv = Part(p, end);
    s_system.ran.clear();

    AM_SYSDATAwH_NETWORK record;
    memset(&record, 0xA5, sizeof record);
    const int r = amOsinfoGetNetworkPropertyEth0(&record);
    Check(r == 0 || r == -1, "network property result " + std::to_string(r));
    amOsinfoGetDhcpStatusEth0();
    amOsinfoKillDhcpEth0();
    for (const std::string& c : s_system.ran) Check(Allowed(c), "ran \"" + c + "\"");
    return 0;
}
