// The entry routine of a program built on the window layer: it prepares the
// toolkit, runs the application object's start routine and ends the process.

#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "platform/window/program_path.h"
#include "platform/window/win_app.h"

namespace {

constexpr const char* kNoDisplay =
    "Zawirak needs a graphical desktop session (X11 or Wayland), and none was found.\n";

bool SessionNamed()
{
    return std::getenv("QT_QPA_PLATFORM") != nullptr || std::getenv("DISPLAY") != nullptr ||
           std::getenv("WAYLAND_DISPLAY") != nullptr;
}

QStringList& StartupMessages()
{
    static QStringList messages;
    return messages;
}

// While the toolkit connects to the display, a failure to connect ends the
// process with the sentence above instead of an abort; other messages of
// that moment are shown once the connection stands.
void StartupMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fputs(kNoDisplay, stderr);
        std::fflush(stderr);
        _exit(1);
    }
    if (type != QtDebugMsg && type != QtInfoMsg)
        StartupMessages().append(message);
}

} // namespace

int main(int argc, char** argv)
{
    if (!SessionNamed()) {
        std::fputs(kNoDisplay, stderr);
        return 1;
    }
    const QtMessageHandler previous = qInstallMessageHandler(StartupMessageHandler);
    QApplication application(argc, argv);
    qInstallMessageHandler(previous);
    for (const QString& message : StartupMessages())
        std::fprintf(stderr, "%s\n", qPrintable(message));

    platform::SetProgramPath(argc > 0 ? argv[0] : "");
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return 1;
    app->InitInstance();
    return app->ExitInstance();
}
