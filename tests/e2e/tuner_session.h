// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/e2e_limits.h"
#include "tests/e2e/qt_printers.h"
#include "tests/e2e/screen_shots.h"
#include "tests/e2e/tuner_menus.h"
#include "tests/e2e/tuner_program.h"
#include "tests/e2e/x_input.h"
#include "tests/e2e/x_server.h"
#include "tests/e2e/x_window_queries.h"

// A fixture that runs the real program on a private X server of its own,
// with the tools to click it and to look at it. Everything it starts ends
// in TearDown, whatever the test's outcome; a failing test names the
// directory that keeps its screenshots and logs.
class TunerSession : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs between the start of the X server and the start of the program.
    virtual void BeforeProgram() {}
    // The PULSE_SERVER the program gets: by default a socket where no server
    // listens, so that no real sound server is touched.
    virtual std::string PulseServer() const;
    // The DBUS_SESSION_BUS_ADDRESS the program gets: by default none.
    virtual std::string SessionBus() const { return {}; }
    // How long the X server and the program may live before they are ended
    // from outside, should the test not end them.
    virtual std::chrono::seconds Lifetime() const { return e2e::kLifetime; }

    const std::string& Artefacts() const { return m_artefacts; }
    const std::string& Display() const { return m_server->Display(); }
    TunerProgram& Program() { return *m_program; }
    const XWindowQueries& Queries() const { return *m_queries; }
    const XInput& Input() const { return *m_input; }
    ScreenShots& Shots() { return *m_shots; }
    TunerMenus& Menus() { return *m_menus; }

    // A screenshot cut down to the client area.
    QImage ClientShot(const std::string& label);
    // Client-area screenshots until `done` holds for one or `limit` passes.
    QImage ClientShotWhen(const std::string& label, const std::function<bool(const QImage&)>& done,
                          std::chrono::milliseconds limit = e2e::kReactionLimit);
    // The status band as it must look with `text`.
    const QImage& ExpectedStatus(const std::string& text);
    bool StatusShows(const QImage& client, const std::string& text);
    // Presses keys as a user types them, `pause` apart: the first on the
    // tuner's window, the rest for whatever has the keyboard then (an open
    // popup included).
    void TypeKeys(const std::vector<const char*>& keys, std::chrono::milliseconds pause);
    // The client area's point `client` on the screen.
    QPoint ScreenPoint(QPoint client) const { return m_program->ToScreen(client); }

private:
    std::string m_artefacts;
    std::unique_ptr<XServer> m_server;
    std::unique_ptr<XWindowQueries> m_queries;
    std::unique_ptr<XInput> m_input;
    std::unique_ptr<ScreenShots> m_shots;
    std::unique_ptr<TunerProgram> m_program;
    std::unique_ptr<TunerMenus> m_menus;
    std::map<std::string, QImage> m_expectedStatus;
};
