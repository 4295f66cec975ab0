// Programs of the project run end to end by tests: started without a shell, their standard
// error (and output) read on a pipe, ended and their status taken as the shell gives it.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

struct ChildProcess {
    pid_t pid = -1;
    int err = -1;  // the read end of standard error (standard output too when merged)
};

struct ChildOutcome {
    int exitCode = -1;  // 128 + signal for a program a signal ended
    std::string err;
};

// Starts `program` with `args` (argv[0] is added), in this process's environment with `set`
// ("NAME=value") added and the names in `unset` removed, in `cwd` when given; standard error
// goes to the pipe, and standard output too when `mergeOutput`.
ChildProcess ChildStart(const std::string& program, std::vector<std::string> args,
                        const std::vector<std::string>& set = {}, const std::vector<std::string>& unset = {},
                        const std::string& cwd = "", bool mergeOutput = false);

// Reads standard error into *err until `marker` appears, it ends, or `deadlineMs` passes;
// true when the marker appeared (*ended: the program closed it).
bool ChildReadUntil(const ChildProcess& child, const std::string& marker, std::string* err, int deadlineMs,
                    bool* ended = nullptr);

// The rest of standard error (adding to `err`), then the status; a program still running
// after `deadlineMs` is killed (status 128 + 9).
ChildOutcome ChildFinish(const ChildProcess& child, std::string err, int deadlineMs);
