// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/screen_reader.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/e2e/runtime_dir.h"
#include "tests/support/child_environment.h"

namespace {

// Debian's interpreter: the one that sees Debian's pyatspi.
constexpr const char* kPython = "/usr/bin/python3";
// Starting includes waiting for the accessibility bus launcher.
constexpr std::chrono::milliseconds kStartLimit(20000);
// Bounds the wait for each answer after the startup handshake.
constexpr std::chrono::milliseconds kAnswerLimit(10000);
constexpr std::chrono::milliseconds kPollInterval(100);

std::string Text(const QJsonObject& object, const char* key)
{
    // A missing key, or a value that is not a string, gives "".
    return object.value(key).toString().toStdString();
}

std::vector<std::string> Texts(const QJsonArray& array)
{
    std::vector<std::string> texts;
    // Entries that are not strings become "".
    for (const QJsonValue& value : array)
        texts.push_back(value.toString().toStdString());
    return texts;
}

} // namespace

std::string DisplayView::Describe() const
{
    if (!found)
        return "no display found";
    std::ostringstream text;
    // For example: dial "Wskaźnik" "" value 3 (-50 .. 50).
    text << role << " \"" << name << "\" \"" << description << "\"";
    if (hasValue)
        text << " value " << value << " (" << minimum << " .. " << maximum << ")";
    else
        text << " without a value";
    return text.str();
}

std::string Announcements::Describe() const
{
    // Shows the total, then each count it is made up from.
    return std::to_string(Total()) + " (name " + std::to_string(name) + ", description " +
           std::to_string(description) + ", value " + std::to_string(value) + "; other objects " +
           std::to_string(elsewhere) + ")";
}

ScreenReader::ScreenReader(const std::string& sessionBus, const std::string& display, const std::string& artefacts,
                           std::chrono::seconds lifetime)
    : m_logPath(artefacts + "/screen-reader.log")
{
    ChildEnvironment env;
    env.Set("DBUS_SESSION_BUS_ADDRESS", sessionBus)
        .Set("DISPLAY", display)
        .Set("XDG_RUNTIME_DIR", PrivateRuntimeDir())
        .Set("PYTHONDONTWRITEBYTECODE", "1");
    // The reader script runs under timeout, so it ends by `lifetime` even if the destructor never
    // runs. Lines go in and come out through pipes, and stderr is kept for messages and the log.
    ChildSpec spec { { "timeout", "-k", "5", std::to_string(lifetime.count()), kPython, ZAWIRAK_E2E_ATSPI_READER },
                     env.Entries() };
    spec.pipeInput = true;
    spec.pipeOutput = true;
    spec.collectErrors = true;
    m_process = std::make_unique<ChildProcess>(spec);

    std::string line;
    // The first line must match this exact text; any other spelling fails the start.
    if (!m_process->ReadLine(line, kStartLimit) || line != R"({"ready": true})")
        throw std::runtime_error("the screen reader did not start: " + line + "\n" + m_process->Errors());
}

ScreenReader::~ScreenReader()
{
    // The reader is stopped first, so all of its stderr has been collected before it is written to
    // the log.
    m_process->Stop();
    std::ofstream(m_logPath) << m_process->Errors();
}

// Sends one command line and reads one answer line, so requests and answers pair up in order. A
// failed write or read throws, and so does any answer that carries "error".
QJsonObject ScreenReader::Ask(const std::string& command)
{
    std::string line;
    if (!m_process->WriteLine(command) || !m_process->ReadLine(line, kAnswerLimit))
        throw std::runtime_error("the screen reader did not answer \"" + command + "\"\n" + m_process->Errors());
    // A line that is not a JSON object gives an empty object, so every field then reads as empty,
    // false or 0.
    const QJsonObject answer = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
    if (answer.contains("error"))
        throw std::runtime_error("the screen reader could not read \"" + command + "\": " + Text(answer, "error"));
    return answer;
}

DisplayView ScreenReader::Display()
{
    const QJsonObject answer = Ask("display");
    DisplayView view;
    view.found = answer.value("found").toBool();
    view.role = Text(answer, "role");
    view.name = Text(answer, "name");
    view.description = Text(answer, "description");
    view.readOnly = answer.value("readOnly").toBool();
    // hasValue depends only on whether the key is present; without it, `value` reads as 0.
    view.hasValue = answer.contains("value");
    view.value = answer.value("value").toDouble();
    view.minimum = answer.value("minimum").toDouble();
    view.maximum = answer.value("maximum").toDouble();
    return view;
}

// Reads once before the deadline is checked, so even a zero limit gives one fresh view. The last
// view is returned whether or not `done` held, so callers must test it again.
DisplayView ScreenReader::DisplayWhen(const std::function<bool(const DisplayView&)>& done,
                                      std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    DisplayView view = Display();
    while (!done(view) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(kPollInterval);
        view = Display();
    }
    return view;
}

std::pair<std::string, std::string> ScreenReader::MainWindow()
{
    const QJsonObject answer = Ask("window");
    return { Text(answer, "role"), Text(answer, "name") };
}

std::string ScreenReader::Tree()
{
    return Text(Ask("tree"), "tree");
}

std::vector<std::vector<std::string>> ScreenReader::Popups()
{
    std::vector<std::vector<std::string>> popups;
    // Each popup gives one list of its item texts, in the order the answer lists them.
    for (const QJsonValue& popup : Ask("popups").value("popups").toArray())
        popups.push_back(Texts(popup.toObject().value("items").toArray()));
    return popups;
}

std::vector<DialogView> ScreenReader::Dialogs()
{
    std::vector<DialogView> dialogs;
    // Each dialog's name is kept together with its texts.
    for (const QJsonValue& value : Ask("dialogs").value("dialogs").toArray()) {
        const QJsonObject dialog = value.toObject();
        dialogs.push_back({ Text(dialog, "name"), Texts(dialog.value("texts").toArray()) });
    }
    return dialogs;
}

void ScreenReader::StartCounting()
{
    // Starts the reader's count; StopCounting collects it.
    Ask("count-start");
}

Announcements ScreenReader::StopCounting()
{
    const QJsonObject answer = Ask("count-stop");
    const QJsonObject counts = answer.value("counts").toObject();
    // Counts the reader leaves out read as 0. `carried` is filled in from the event texts below.
    Announcements announcements { counts.value("name").toInt(), counts.value("description").toInt(),
                                  counts.value("value").toInt(), counts.value("elsewhere").toInt(), {} };
    for (const QJsonValue& event : answer.value("carried").toArray())
        announcements.carried.push_back(Text(event.toObject(), "text"));
    return announcements;
}

std::pair<std::string, std::string> ScreenReader::Focus()
{
    // Returns the role and name of the focused object, "" for any that is missing.
    const QJsonObject focus = Ask("focus");
    return { Text(focus, "role"), Text(focus, "name") };
}
