#pragma once

// A child program run by a test, with pipes to its standard input and
// output and its standard error collected; killed if it outlives the test.

#include <string>
#include <sys/types.h>
#include <vector>

class CChildProcess final {
public:
    // Runs `program` with `arguments`, in this process's environment with
    // `environment` ("NAME=value") added or replacing.
    CChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                  const std::vector<std::string>& environment);
    ~CChildProcess();
    CChildProcess(const CChildProcess&) = delete;
    CChildProcess& operator=(const CChildProcess&) = delete;

    bool IsRunning() const { return m_nPid > 0; }
    bool WriteLine(const std::string& line);
    // A line from the child's output (without the newline), or nothing if
    // none came within `timeoutMs`.
    bool ReadLine(std::string& line, int timeoutMs);
    // Waits up to `timeoutMs` for the end; kills the child if it is still
    // running then. The exit status, or -1 when it was killed or crashed.
    int Wait(int timeoutMs);
    // Everything the child wrote to its standard error (after Wait).
    std::string Errors() const;

private:
    pid_t m_nPid { -1 };
    int m_nInput { -1 };
    int m_nOutput { -1 };
    std::string m_errorsPath;
    std::string m_pending;
};
