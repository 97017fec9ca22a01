// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The real program in a desktop session with a screen reader: a private
// session bus with the accessibility bus launcher, accessibility switched
// on by the reader before the program starts, and the private PulseAudio
// daemon's tone of the sound tests.

#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "tests/e2e/accessibility_bus.h"
#include "tests/e2e/screen_reader.h"
#include "tests/e2e/sound_session.h"

namespace accessibility_session {

class AccessibilitySession : public sound_session::SoundSession {
protected:
    void BeforeProgram() override
    {
        SoundSession::BeforeProgram();
        m_bus = std::make_unique<AccessibilityBus>(Display(), Artefacts(), Lifetime());
        m_reader = std::make_unique<ScreenReader>(m_bus->SessionBus(), Display(), Artefacts(), Lifetime());
    }

    std::string SessionBus() const override { return m_bus->SessionBus(); }

    void TearDown() override
    {
        // The reader, the program and its X server, then the buses.
        m_reader.reset();
        SoundSession::TearDown();
        m_bus.reset();
    }

    ScreenReader& Reader() { return *m_reader; }

    // Prints the accessible tree as the reader sees it and keeps it among
    // the artefacts as tree-<label>.txt.
    void ShowTree(const std::string& label)
    {
        const std::string tree = Reader().Tree();
        std::ofstream(Artefacts() + "/tree-" + label + ".txt") << tree << "\n";
        std::cout << "[ tree     ] " << label << " (" << Artefacts() << "/tree-" << label << ".txt)\n"
                  << tree << "\n";
    }

private:
    std::unique_ptr<AccessibilityBus> m_bus;
    std::unique_ptr<ScreenReader> m_reader;
};

} // namespace accessibility_session
