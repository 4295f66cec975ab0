// OS information: the DHCP client on the first Ethernet interface and that interface's
// addresses, from the system's own tools run without a shell, and the baseboard's serial id
// and firmware version from its system-information command.
#pragma once

#include <cstdint>

#include "board/am_sysdata.h"

constexpr const char* kAmOsinfoDhcpCache = "/etc/dhcpc/dhcpcd-eth0.cache";
constexpr const char* kAmOsinfoResolvConf = "/etc/resolv.conf";
constexpr int kAmOsinfoSerialChars = 16;  // the buffer needs one more

// Failures besides kAmErrFailed (a tool, the baseboard or its answer failed).
constexpr int kAmOsinfoErrNull = -2;
// The DHCP client's states.
constexpr int kAmOsinfoDhcpLeased = 0;
constexpr int kAmOsinfoDhcpNotRunning = -1;
constexpr int kAmOsinfoDhcpNoLease = -2;

extern int amOsinfoDebugLevel;
extern const char* amOsinfoVersion;

// 0 running with a lease, -1 not running, -2 running without a lease.
int amOsinfoGetDhcpStatusEth0();
// Starts the client in the background ("-R" when the record names a first name server).
// 0; -2 for a null record; -1 when the client could not be started.
int amOsinfoRequestDhcpEth0(const AM_SYSDATAwH_NETWORK* record);
// The stop command's status; when the client is not running, the running test's (nonzero).
int amOsinfoKillDhcpEth0();
// Fills the mode word and the five addresses (network byte order, 0 when unknown); the
// record's first two words are left alone. 0; -2 for a null record; -1 when a tool's output
// is not an address (the fields before it stay filled).
int amOsinfoGetNetworkPropertyEth0(AM_SYSDATAwH_NETWORK* record);
int amOsinfoGetBaseBoardSerialId(char* text);
int amOsinfoGetBaseBoardFirmVersion(char* text);  // "%x.%02x%c": major, minor, letter
int amOsinfoGetBaseBoardFirmVersionBCD(uint32_t* value);
