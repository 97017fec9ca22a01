#include "private_pulse_daemon.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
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
    char root[] = "/tmp/zawirak-pulse-XXXXXX";
    if (mkdtemp(root) == nullptr)
        return;
    m_root = root;
    m_dir = m_root + "/daemon";
    const std::string command = Quoted(kScript) + " start " + Quoted(m_dir) + " --lifetime 120 " + options
        + " > /dev/null";
    m_bReady = std::system(command.c_str()) == 0;
}

CPrivatePulseDaemon::~CPrivatePulseDaemon()
{
    if (m_root.empty())
        return;
    Run("stop");
    rmdir(m_root.c_str());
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
