// SPDX-License-Identifier: GPL-3.0-or-later
// The entry routine of a program built on the window layer: it prepares the
// toolkit, runs the application object's start routine and ends the process.

#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <unistd.h>

#include "platform/window/win_app.h"

namespace {

constexpr const char* kNoDisplay =
    "Zawirak needs a graphical desktop session (X11 or Wayland), and none was found.\n";

bool SessionNamed()
{
    return std::getenv("QT_QPA_PLATFORM") != nullptr || std::getenv("DISPLAY") != nullptr ||
           std::getenv("WAYLAND_DISPLAY") != nullptr;
}

bool Named(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// Unless the user chose the toolkit's platform, the window goes to an X
// server wherever there is one, XWayland in a Wayland session included:
// there it opens centred and keeps its fixed size. Wayland is the second
// choice in such a session and the only one with a compositor alone; where
// the toolkit has no Wayland platform, that start fails with the sentence
// above.
void ChooseDisplayServer()
{
    if (Named("QT_QPA_PLATFORM"))
        return;
    if (Named("DISPLAY"))
        setenv("QT_QPA_PLATFORM", Named("WAYLAND_DISPLAY") ? "xcb;wayland" : "xcb", 1);
    else if (Named("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "wayland", 1);
}

// On an X server the window's changed pixels travel in the drawing request
// itself, unless the user chose otherwise. Through shared memory the
// toolkit would ask the server, before each paint, whether it has finished
// with the last one: a round trip that wakes the program a second time
// every tick, for a window whose changes are a few kilobytes.
void SendPixelsInRequests()
{
    if (std::getenv("QT_XCB_NO_MITSHM") == nullptr)
        setenv("QT_XCB_NO_MITSHM", "1", 1);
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

// The tuning cycle takes a fresh frame of up to 256 KiB every 100 ms and
// gives it back at once. By default glibc serves a block that large from
// its own mapping, or trims the heap after it, so every tick would fault
// its pages in again; kept on the heap, the block's pages stay mapped.
void KeepLargeBlocksOnTheHeap()
{
    constexpr int kLargestTickBlock = 1 << 20;
    mallopt(M_MMAP_THRESHOLD, kLargestTickBlock);
    mallopt(M_TRIM_THRESHOLD, 4 * kLargestTickBlock);
}

} // namespace

int main(int argc, char** argv)
{
    if (!SessionNamed()) {
        std::fputs(kNoDisplay, stderr);
        return 1;
    }
    ChooseDisplayServer();
    SendPixelsInRequests();
    KeepLargeBlocksOnTheHeap();
    // The desktop finds the program's entry and icon by these: the X11
    // window class (the entry's StartupWMClass) and the entry's own name.
    QApplication::setApplicationName(QStringLiteral(ZAWIRAK_WINDOW_CLASS));
    QApplication::setDesktopFileName(QStringLiteral(ZAWIRAK_DESKTOP_ID));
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
