// Fixed programs of the operating system (ps, ifconfig, route, dhcpcd, kill) run without a
// shell: an argument vector, the program looked up on PATH, its standard output captured and
// nothing else of it read. System files are read through here too, so tests can answer every
// question the board library asks of the system with canned outputs.
#pragma once

#include <cstddef>
#include <string>

// Runs argv (null-terminated) and waits for it, at most kPfCommandWaitUs: the exit status
// (0-255), or -1 when it could not be started or did not end in time (it is then killed).
// Standard output is kept up to outSize - 1 bytes and terminated; out may be null.
int PfCommandRun(const char* const* argv, char* out, size_t outSize);
// Starts argv in the background in a session of its own; 0, or -1 when it could not start.
int PfCommandSpawn(const char* const* argv);
// 1 when the file exists, else 0.
int PfCommandFileExists(const char* path);
// Reads up to size - 1 bytes of a file and terminates them: the bytes read, or -1.
long PfCommandReadFile(const char* path, char* out, size_t size);

constexpr long long kPfCommandWaitUs = 5000000;

// Tests: every call above goes to the handler instead of the system (null restores it).
class PfCommandHandler {
public:
    virtual ~PfCommandHandler() = default;
    // argv joined with single blanks, e.g. "ifconfig eth0"; the status as PfCommandRun gives.
    virtual int Run(const std::string& command, std::string* out, bool background) = 0;
    virtual bool FileExists(const std::string& path) = 0;
    virtual bool ReadFile(const std::string& path, std::string* out) = 0;
};
void PfCommandSetHandler(PfCommandHandler* handler);
