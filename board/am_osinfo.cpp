// OS information. The tools' outputs are filtered here, line by line, as the pipelines of a
// shell would have done; the tools themselves get fixed argument vectors.
#include "board/am_osinfo.h"

#include <arpa/inet.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "board/am_lib.h"
#include "board/bc_cmd.h"
#include "board/internal/am_debug.h"
#include "platform/lbb/pf_lbb.h"
#include "platform/pf_command.h"

int amOsinfoDebugLevel = 0;
const char* amOsinfoVersion = "\namOsinfo Ver.1.00 Build:" __DATE__ " " __TIME__ "\n";

namespace {

constexpr size_t kOutputBytes = 16384;
constexpr size_t kAddressChars = 32;  // what is read of a tool's answer
constexpr int kMaxPids = 16;

std::vector<std::string> Lines(const char* text) {
    std::vector<std::string> lines;
    std::string cur;
    for (const char* p = text; *p; p++) {
        if (*p == '\n') {
            lines.push_back(cur);
            cur.clear();
        } else {
            cur += *p;
        }
    }
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

// Field n (from 1) of a line split at blanks and tabs; empty when there are fewer.
std::string Field(const std::string& line, int n) {
    int at = 0;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) i++;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') i++;
        if (start < i && ++at == n) return line.substr(start, i - start);
    }
    return "";
}

bool Has(const std::string& line, const char* word) { return line.find(word) != std::string::npos; }

// The lines of a tool's output that contain every word.
std::vector<std::string> Matching(const char* text, std::initializer_list<const char*> words) {
    std::vector<std::string> out;
    for (const std::string& l : Lines(text)) {
        bool all = true;
        for (const char* w : words) all = all && Has(l, w);
        if (all) out.push_back(l);
    }
    return out;
}

std::string WithoutFirst(std::string s, const char* what) {
    size_t at = s.find(what);
    if (at != std::string::npos) s.erase(at, strlen(what));
    return s;
}

// A dotted address into the record's field; nothing at all is 0.
bool Address(const std::string& text, uint32_t* field) {
    std::string t = text.substr(0, kAddressChars);
    if (t.empty()) {
        *field = 0;
        return true;
    }
    in_addr a;
    if (inet_pton(AF_INET, t.c_str(), &a) != 1) return false;
    memcpy(field, &a.s_addr, 4);
    return true;
}

struct DhcpClient {
    int status = 1;  // 0 when a client on eth0 runs (the status of the test)
    std::vector<std::string> pids;
};

DhcpClient FindClient() {
    static char out[kOutputBytes];
    DhcpClient c;
    const char* ps[] = {"busybox", "ps", nullptr};
    if (PfCommandRun(ps, out, sizeof out) < 0) return c;
    for (const std::string& l : Matching(out, {"dhcpcd", "eth0"})) {
        c.status = 0;
        std::string pid = Field(l, 1);
        if (!pid.empty() && pid.size() <= 10 && pid.find_first_not_of("0123456789") == std::string::npos &&
            c.pids.size() < size_t(kMaxPids))
            c.pids.push_back(pid);
    }
    return c;
}

bool Leased() { return PfCommandFileExists(kAmOsinfoDhcpCache) == 1; }

// Field n of the first line of a tool's output containing word; empty when there is none.
std::string FirstField(const char* out, const char* word, int n) {
    std::vector<std::string> m = Matching(out, {word});
    return m.empty() ? "" : Field(m[0], n);
}

bool SystemInfo(uint8_t* info) { return amLibIsBasebdAvailable() && bcCmdSysInfoGet(info) == 1; }

// The running firmware's version bytes {major, minor, letter, revision}.
bool RunningFirmware(uint8_t* version) {
    uint8_t info[kLbbSysInfoBytes];
    if (!SystemInfo(info)) return false;
    uint32_t second;
    memcpy(&second, info + 12, 4);
    memcpy(version, info + (second ? 64 : 32), 4);
    return true;
}

}  // namespace

int amOsinfoGetDhcpStatusEth0() {
    if (FindClient().status != 0) return kAmOsinfoDhcpNotRunning;
    return Leased() ? kAmOsinfoDhcpLeased : kAmOsinfoDhcpNoLease;
}

int amOsinfoRequestDhcpEth0(const AM_SYSDATAwH_NETWORK* record) {
    if (!record) return kAmOsinfoErrNull;
    const char* withDns[] = {"dhcpcd", "-R", "eth0", nullptr};
    const char* plain[] = {"dhcpcd", "eth0", nullptr};
    return PfCommandSpawn(record->dns1 ? withDns : plain) == 0 ? 0 : kAmErrFailed;
}

int amOsinfoKillDhcpEth0() {
    DhcpClient c = FindClient();
    if (c.status != 0) return c.status;
    if (Leased()) {
        const char* stop[] = {"dhcpcd", "-k", "eth0", nullptr};
        return PfCommandRun(stop, nullptr, 0);
    }
    if (c.pids.empty()) return 1;
    std::vector<const char*> argv = {"kill"};
    for (const std::string& p : c.pids) argv.push_back(p.c_str());
    argv.push_back(nullptr);
    return PfCommandRun(argv.data(), nullptr, 0);
}

int amOsinfoGetNetworkPropertyEth0(AM_SYSDATAwH_NETWORK* r) {
    if (!r) return kAmOsinfoErrNull;
    static char out[kOutputBytes];
    const char* ifconfig[] = {"ifconfig", "eth0", nullptr};
    const bool haveIf = PfCommandRun(ifconfig, out, sizeof out) == 0;
    const std::string ifconfigOut = haveIf ? out : "";
    const bool running = FindClient().status == 0;
    bool hasAddress;
    if (running) {
        r->mode |= 1;
        hasAddress = Leased();
    } else {
        r->mode = 0;
        hasAddress = !Matching(ifconfigOut.c_str(), {"inet addr"}).empty();
    }
    r->address = 0;
    if (hasAddress && !Address(WithoutFirst(FirstField(ifconfigOut.c_str(), "inet addr", 2), "addr:"), &r->address))
        return kAmErrFailed;
    r->netmask = 0;
    if (!Address(WithoutFirst(FirstField(ifconfigOut.c_str(), "Mask", 4), "Mask:"), &r->netmask)) return kAmErrFailed;
    const char* route[] = {"route", nullptr};
    r->gateway = 0;
    if (PfCommandRun(route, out, sizeof out) == 0) {
        std::vector<std::string> m = Matching(out, {"default", "eth0"});
        if (!m.empty() && !Address(Field(m[0], 2), &r->gateway)) return kAmErrFailed;
    }
    r->dns1 = r->dns2 = 0;
    if (PfCommandReadFile(kAmOsinfoResolvConf, out, sizeof out) < 0) return 0;
    std::vector<std::string> ns = Matching(out, {"nameserver"});
    if (!ns.empty() && !Address(Field(ns[0], 2), &r->dns1)) return kAmErrFailed;
    if (ns.size() > 1 && !Address(Field(ns[1], 2), &r->dns2)) return kAmErrFailed;
    if (r->dns2 == r->dns1) r->dns2 = 0;
    return 0;
}

int amOsinfoGetBaseBoardSerialId(char* text) {
    if (!text) return kAmOsinfoErrNull;
    uint8_t info[kLbbSysInfoBytes];
    if (!SystemInfo(info)) return kAmErrFailed;
    memcpy(text, info + 96, kAmOsinfoSerialChars);
    text[kAmOsinfoSerialChars] = 0;
    return 0;
}

int amOsinfoGetBaseBoardFirmVersion(char* text) {
    if (!text) return kAmOsinfoErrNull;
    uint8_t v[4];
    if (!RunningFirmware(v)) return kAmErrFailed;
    snprintf(text, 8, "%x.%02x%c", v[0], v[1], v[2]);
    return 0;
}

int amOsinfoGetBaseBoardFirmVersionBCD(uint32_t* value) {
    if (!value) return kAmOsinfoErrNull;
    uint8_t v[4];
    if (!RunningFirmware(v)) return kAmErrFailed;
    *value = uint32_t(v[0]) << 24 | uint32_t(v[1]) << 16;
    return 0;
}
