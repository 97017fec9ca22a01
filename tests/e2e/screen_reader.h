// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonObject>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/e2e_limits.h"
#include "tests/support/child_process.h"

// What a screen reader finds of the main window's display.
struct DisplayView {
    bool found = false;
    std::string role;
    std::string name;
    std::string description;
    bool readOnly = false;
    bool hasValue = false;
    double value = 0.0;
    double minimum = 0.0;
    double maximum = 0.0;

    std::string Describe() const;
};

// A dialog of the program other than the main window, and its texts.
struct DialogView {
    std::string name;
    std::vector<std::string> texts;
};

// The announcements a screen reader heard of the display, by what changed,
// and those of the program's other objects.
struct Announcements {
    int name = 0;
    int description = 0;
    int value = 0;
    int elsewhere = 0;
    // What each of the display's name and description events carried, in
    // order: the text a screen reader speaks.
    std::vector<std::string> carried;

    int Total() const { return name + description + value; }
    std::string Describe() const;
};

// A screen reader's view of the tuner through the AT-SPI client library
// (tests/e2e/atspi_reader.py, run by Debian's python3 with pyatspi). On
// start it switches accessibility on, as a screen reader does, on the
// session bus given. Ended when the object goes, leaving what it wrote to
// its standard error in screen-reader.log among the artefacts. Throws
// std::runtime_error when it does not start or stops answering.
class ScreenReader final {
public:
    ScreenReader(const std::string& sessionBus, const std::string& display, const std::string& artefacts,
                 std::chrono::seconds lifetime);
    ~ScreenReader();
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    DisplayView Display();
    // Reads the display until `done` holds for a reading or `limit` passes;
    // returns the last reading.
    DisplayView DisplayWhen(const std::function<bool(const DisplayView&)>& done,
                            std::chrono::milliseconds limit = e2e::kReactionLimit);
    // The main window's role and name ("" when it is not found).
    std::pair<std::string, std::string> MainWindow();
    // The program's accessible tree as the reader sees it, one object a line.
    std::string Tree();
    // The items of each popup menu that shows.
    std::vector<std::vector<std::string>> Popups();
    std::vector<DialogView> Dialogs();
    // The role and name of the object that has the keyboard ("" when none
    // but the window).
    std::pair<std::string, std::string> Focus();

    void StartCounting();
    Announcements StopCounting();

private:
    QJsonObject Ask(const std::string& command);

    std::unique_ptr<ChildProcess> m_process;
    std::string m_logPath;
};
