// OS information against canned tool outputs: the DHCP client's state, starting and stopping
// it, the interface's addresses and name servers, and the baseboard's serial id and firmware.
#include <arpa/inet.h>

#include <map>
#include <string>
#include <vector>

#include "board/am_osinfo.h"
#include "platform/pf_command.h"
#include "tests/board/board_fixture.h"

namespace {

// Answers commands and file reads from tables and records what was run.
class CannedSystem : public PfCommandHandler {
public:
    // The command is recorded before it is looked up, so ran also lists commands that have no
    // entry. The " &" of a background run is added to the record alone; the table is searched by
    // the plain command. A command without an entry gives 127, a shell's code for "not found", and
    // leaves out untouched.
    int Run(const std::string& command, std::string* out, bool background) override {
        ran.push_back(background ? command + " &" : command);
        auto it = outputs.find(command);
        if (it == outputs.end()) return 127;
        *out = it->second;
        return 0;
    }
    bool FileExists(const std::string& path) override { return files.count(path) != 0; }
    bool ReadFile(const std::string& path, std::string* out) override {
        auto it = files.find(path);
        if (it == files.end()) return false;
        *out = it->second;
        return true;
    }
    // Having a key makes a file exist, even with empty text; the tests use that to make the DHCP
    // cache file appear.
    std::map<std::string, std::string> outputs, files;
    std::vector<std::string> ran;
};

// Two clients are listed so that picking the right process means matching the interface as well as
// the program name.
const char* kPsWithClient =
    "  PID USER       VSZ STAT COMMAND\n"
    "    1 root      1024 S    init\n"
    "  812 root       900 S    dhcpcd eth0\n"
    "  813 root       900 S    dhcpcd eth1\n";
const char* kIfconfig =
    "eth0      Link encap:Ethernet  HWaddr 02:5A:56:00:00:01\n"
    "          inet addr:192.168.1.20  Bcast:192.168.1.255  Mask:255.255.255.0\n"
    "          UP BROADCAST RUNNING MULTICAST  MTU:1500  Metric:1\n";
// The interface is present but has no "inet addr" line, so neither address nor mask can be found.
const char* kIfconfigNoAddress =
    "eth0      Link encap:Ethernet  HWaddr 02:5A:56:00:00:01\n"
    "          UP BROADCAST MULTICAST  MTU:1500  Metric:1\n";
const char* kRoute =
    "Kernel IP routing table\n"
    "Destination     Gateway         Genmask         Flags Metric Ref    Use Iface\n"
    "192.168.1.0     *               255.255.255.0   U     0      0        0 eth0\n"
    "default         192.168.1.1     0.0.0.0         UG    0      0        0 eth0\n";

// The result is in network byte order, as s_addr holds it. The conversion is not checked, so text
// must be a valid IPv4 address.
uint32_t Ip(const char* text) {
    in_addr a;
    inet_pton(AF_INET, text, &a);
    return a.s_addr;
}

class AmOsinfo : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        PfCommandSetHandler(&sys);
    }
    void TearDown() override {
        // The handler is a member of the fixture, so it is unregistered before the fixture is
        // destroyed.
        PfCommandSetHandler(nullptr);
        BoardTest::TearDown();
    }
    AM_SYSDATAwH_NETWORK Record() {
        AM_SYSDATAwH_NETWORK r;
        // The fill makes a field that the call skipped differ from one it set to zero.
        memset(&r, 0x77, sizeof r);
        return r;
    }
    CannedSystem sys;
};

// Goes through the three states in order: no client is -1, a client without the cache file is -2,
// and both together are 0. Stopping the client depends on that state: a plain kill by process id
// without the cache file, "dhcpcd -k" with it.
TEST_F(AmOsinfo, DhcpClientState) {
    sys.outputs["busybox ps"] = "  PID USER COMMAND\n    1 root init\n";
    EXPECT_EQ(amOsinfoGetDhcpStatusEth0(), -1);
    EXPECT_EQ(amOsinfoKillDhcpEth0(), 1) << "the running test's status";
    sys.outputs["busybox ps"] = kPsWithClient;
    EXPECT_EQ(amOsinfoGetDhcpStatusEth0(), -2);
    sys.ran.clear();
    amOsinfoKillDhcpEth0();
    EXPECT_EQ(sys.ran.back(), "kill 812") << "only the client on eth0";
    sys.files[kAmOsinfoDhcpCache] = "";
    EXPECT_EQ(amOsinfoGetDhcpStatusEth0(), 0);
    // Without this entry the command would answer 127 instead of 0.
    sys.outputs["dhcpcd -k eth0"] = "";
    EXPECT_EQ(amOsinfoKillDhcpEth0(), 0);
    EXPECT_EQ(sys.ran.back(), "dhcpcd -k eth0");

    AM_SYSDATAwH_NETWORK r = Record();
    r.dns1 = 0;
    // The canned system has no entry for either start command and answers 127, yet the request
    // gives 0, so 0 does not show that the client ran.
    EXPECT_EQ(amOsinfoRequestDhcpEth0(&r), 0);
    EXPECT_EQ(sys.ran.back(), "dhcpcd eth0 &");
    r.dns1 = Ip("8.8.8.8");
    EXPECT_EQ(amOsinfoRequestDhcpEth0(&r), 0);
    EXPECT_EQ(sys.ran.back(), "dhcpcd -R eth0 &");
    EXPECT_EQ(amOsinfoRequestDhcpEth0(nullptr), -2);
}

TEST_F(AmOsinfo, NetworkPropertiesWithoutAClient) {
    sys.outputs["busybox ps"] = "";
    sys.outputs["ifconfig eth0"] = kIfconfigNoAddress;
    sys.outputs["route"] = kRoute;
    sys.files[kAmOsinfoResolvConf] = "search example\nnameserver 10.0.0.53\n";
    AM_SYSDATAwH_NETWORK r = Record();
    ASSERT_EQ(amOsinfoGetNetworkPropertyEth0(&r), 0);
    EXPECT_EQ(r.crc, 0x77777777u) << "the first two words are not touched";
    EXPECT_EQ(r.word, 0x77777777u);
    // Without a client the whole word is cleared, 0x77777777 becoming 0.
    EXPECT_EQ(r.mode, 0u);
    EXPECT_EQ(r.address, 0u);
    EXPECT_EQ(r.netmask, 0u);
    EXPECT_EQ(r.gateway, Ip("192.168.1.1")) << "filled from its own test";
    EXPECT_EQ(r.dns1, Ip("10.0.0.53"));
    EXPECT_EQ(r.dns2, 0u);
}

TEST_F(AmOsinfo, NetworkPropertiesWithAClientAndALease) {
    sys.outputs["busybox ps"] = kPsWithClient;
    sys.outputs["ifconfig eth0"] = kIfconfig;
    sys.outputs["route"] = kRoute;
    sys.files[kAmOsinfoDhcpCache] = "";
    sys.files[kAmOsinfoResolvConf] = "nameserver 1.1.1.1\nnameserver 1.1.1.1\n";
    AM_SYSDATAwH_NETWORK r = Record();
    // With a client the lowest bit is added and the rest is kept: 0x10 becomes 0x11.
    r.mode = 0x10;
    ASSERT_EQ(amOsinfoGetNetworkPropertyEth0(&r), 0);
    EXPECT_EQ(r.mode, 0x11u);
    EXPECT_EQ(r.address, Ip("192.168.1.20"));
    EXPECT_EQ(r.netmask, Ip("255.255.255.0"));
    EXPECT_EQ(r.dns1, Ip("1.1.1.1"));
    EXPECT_EQ(r.dns2, 0u) << "the same server twice";
    // Without the lease the address is not taken, whatever ifconfig says.
    sys.files.erase(kAmOsinfoDhcpCache);
    ASSERT_EQ(amOsinfoGetNetworkPropertyEth0(&r), 0);
    // The cache file decides the address alone; the mask still comes from ifconfig.
    EXPECT_EQ(r.address, 0u);
    EXPECT_EQ(r.netmask, Ip("255.255.255.0"));
    // An answer that is not an address ends the call; what came before stays.
    sys.files[kAmOsinfoResolvConf] = "nameserver 1.1.1.1\nnameserver not-an-address\n";
    EXPECT_EQ(amOsinfoGetNetworkPropertyEth0(&r), -1);
    EXPECT_EQ(r.dns1, Ip("1.1.1.1"));
    EXPECT_EQ(amOsinfoGetNetworkPropertyEth0(nullptr), -2);
}

TEST_F(AmOsinfo, BaseboardSerialAndFirmware) {
    char serial[17];
    EXPECT_EQ(amOsinfoGetBaseBoardSerialId(serial), -1) << "no baseboard before the library starts";
    ASSERT_EQ(amLibInit(nullptr), 0);
    // The buffer is filled first, so the string comparison passes only if the call writes the
    // terminator itself.
    memset(serial, 'x', sizeof serial);
    ASSERT_EQ(amOsinfoGetBaseBoardSerialId(serial), 0);
    EXPECT_STREQ(serial, "ZVBB-SIM-0000001") << "16 characters and the terminator";
    char version[8];
    ASSERT_EQ(amOsinfoGetBaseBoardFirmVersion(version), 0);
    EXPECT_STREQ(version, "1.05A");
    uint32_t bcd = 0;
    ASSERT_EQ(amOsinfoGetBaseBoardFirmVersionBCD(&bcd), 0);
    // Major and minor take one byte each from the top, 01 and 05; the letter A is not part of the
    // number.
    EXPECT_EQ(bcd, 0x01050000u);
    EXPECT_EQ(amOsinfoGetBaseBoardSerialId(nullptr), -2);
    EXPECT_EQ(amOsinfoGetBaseBoardFirmVersionBCD(nullptr), -2);
}

// Uses the host's real echo and false rather than the canned tables, so it needs no handler left
// registered.
TEST(PfCommand, RunsProgramsWithoutAShell) {
    char out[64];
    const char* echo[] = {"echo", "a;b", "$(x)", nullptr};
    EXPECT_EQ(PfCommandRun(echo, out, sizeof out), 0);
    EXPECT_STREQ(out, "a;b $(x)\n") << "arguments reach the program as they are";
    const char* falseCmd[] = {"false", nullptr};
    // A program that runs and fails returns its own exit status, while one that cannot be found
    // gives -1.
    EXPECT_EQ(PfCommandRun(falseCmd, nullptr, 0), 1);
    const char* missing[] = {"zv-no-such-program", nullptr};
    EXPECT_EQ(PfCommandRun(missing, out, sizeof out), -1);
    const char* longer[] = {"echo", "0123456789", nullptr};
    // Output too long for the buffer is cut without an error: a size of 5 leaves four characters
    // and the terminator.
    EXPECT_EQ(PfCommandRun(longer, out, 5), 0);
    EXPECT_STREQ(out, "0123");
    EXPECT_EQ(PfCommandFileExists("/"), 1);
    EXPECT_EQ(PfCommandFileExists("/zv-no-such-file"), 0);
    EXPECT_EQ(PfCommandReadFile("/zv-no-such-file", out, sizeof out), -1);
}

}  // namespace
