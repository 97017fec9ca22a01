#include "private_pulse_daemon.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

const char* const kScript = ZAWIRAK_PULSE_DAEMON_SCRIPT;

std::string Quoted(const std::string& text)
{
    return "'" + text + "'";
}

} // namespace

CPrivatePulseDaemon::CPrivatePulseDaemon(const std::string& options)
{
    // The script's stop removes the whole directory, also when it is run
    // by the owner's watcher.
    char dir[] = "/tmp/zawirak-pulse-XXXXXX";
    if (mkdtemp(dir) == nullptr)
        return;
    m_dir = dir;
    // Owned by this process: a crash or a sanitizer's abort stops it too.
    const std::string command = Quoted(kScript) + " start " + Quoted(m_dir) + " --lifetime 120 --owner "
        + std::to_string(getpid()) + " " + options + " > /dev/null";
    m_bReady = std::system(command.c_str()) == 0;
}

CPrivatePulseDaemon::~CPrivatePulseDaemon()
{
    if (m_dir.empty())
        return;
    Run("stop");
    rmdir(m_dir.c_str()); // left only when start failed before writing into it

}

std::string CPrivatePulseDaemon::Server() const
{
    return "unix:" + m_dir + "/native";
}

void CPrivatePulseDaemon::UseInThisProcess() const
{
    setenv("PULSE_SERVER", Server().c_str(), 1);
}

bool CPrivatePulseDaemon::Run(const std::string& command, const std::string& arguments) const
{
    const std::string line = Quoted(kScript) + " " + command + " " + Quoted(m_dir) + " " + arguments;
    return std::system(line.c_str()) == 0;
}

pid_t CPrivatePulseDaemon::Pid() const
{
    std::ifstream in(m_dir + "/run/pid");
    pid_t pid = 0;
    in >> pid;
    return pid;
}
