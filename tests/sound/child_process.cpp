/*
 * Starts a program with posix_spawn, its standard input and output on pipes and its standard error
 * in a temporary file, so a test can write lines to it, read lines back within a time limit, and
 * reap it. The constructor keeps only the parent's pipe ends. ReadLine keeps partial output in
 * m_pending across calls. Wait reaps the child once and clears m_nPid; the destructor calls
 * Wait(0), so a child still running then is killed, and it unlinks the error file that Errors
 * reads.
 */
#include "child_process.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

std::vector<std::string> MergedEnvironment(const std::vector<std::string>& additions)
{
    std::vector<std::string> merged = additions;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        // The name keeps its '=', so "HOME=/x" gives "HOME=": an addition "HOME=/y" replaces it,
        // while "HOMEDIR=/z" does not.
        const std::string name = variable.substr(0, variable.find('=') + 1);
        bool replaced = false;
        for (const std::string& addition : additions)
            replaced = replaced || addition.compare(0, name.size(), name) == 0;
        if (!replaced)
            merged.push_back(variable);
    }
    return merged;
}

// The pointers point into `strings`, which must outlive them and not be resized; the trailing null
// ends argv and envp.
std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

CChildProcess::CChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                             const std::vector<std::string>& environment)
{
    char errorsPath[] = "/tmp/zawirak-child-errors-XXXXXX";
    const int errors = mkstemp(errorsPath);
    if (errors < 0)
        return;
    m_errorsPath = errorsPath;
    int input[2];
    int output[2];
    if (pipe(input) != 0 || pipe(output) != 0) {
        close(errors);
        return;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in order in the child: the dup2 calls set up descriptors 0, 1 and 2 before
    // the originals are closed.
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errors, 2);
    for (int fd : { input[0], input[1], output[0], output[1], errors })
        posix_spawn_file_actions_addclose(&actions, fd);

    std::vector<std::string> argv { program };
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp = MergedEnvironment(environment);
    std::vector<char*> argvPointers = Pointers(argv);
    std::vector<char*> envpPointers = Pointers(envp);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argvPointers.data(), envpPointers.data()) == 0)
        m_nPid = pid;
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes the child's ends, so a read on m_nOutput returns 0 once the child has
    // exited.
    close(input[0]);
    close(output[1]);
    close(errors);
    m_nInput = input[1];
    m_nOutput = output[0];
}

CChildProcess::~CChildProcess()
{
    Wait(0);
    if (m_nInput >= 0)
        close(m_nInput);
    if (m_nOutput >= 0)
        close(m_nOutput);
    if (!m_errorsPath.empty())
        unlink(m_errorsPath.c_str());
}

bool CChildProcess::WriteLine(const std::string& line)
{
    const std::string text = line + "\n";
    return m_nInput >= 0 && write(m_nInput, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

bool CChildProcess::ReadLine(std::string& line, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Output is read in chunks until a newline is buffered; bytes after the newline stay in
    // m_pending for the next call.
    while (m_pending.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || m_nOutput < 0)
            return false;
        pollfd watch { m_nOutput, POLLIN, 0 };
        if (poll(&watch, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char chunk[256];
        const ssize_t got = read(m_nOutput, chunk, sizeof chunk);
        // Zero means the child closed its output.
        if (got <= 0)
            return false;
        m_pending.append(chunk, static_cast<std::size_t>(got));
    }
    const std::size_t end = m_pending.find('\n');
    line = m_pending.substr(0, end);
    m_pending.erase(0, end + 1);
    return true;
}

int CChildProcess::Wait(int timeoutMs)
{
    if (m_nPid <= 0)
        return -1;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    pid_t done = 0;
    // The exit is checked every 10 ms until the deadline; Wait(0) checks only once.
    while ((done = waitpid(m_nPid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Still running at the deadline: it is killed and reaped, and -1 is returned.
    if (done == 0) {
        kill(m_nPid, SIGKILL);
        waitpid(m_nPid, &status, 0);
    }
    m_nPid = -1;
    // A negative `done` is a waitpid error.
    if (done <= 0)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string CChildProcess::Errors() const
{
    std::ifstream in(m_errorsPath);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
