// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// Screenshots of a display, each kept as a numbered PNG in one directory so
// that a failing run can be looked at afterwards.
class ScreenShots final {
public:
    // Keeps its pictures in `directory`, creating it if need be.
    ScreenShots(std::string display, std::string directory);

    // The whole screen, saved as "NN-label.png". Throws std::runtime_error
    // when the grab fails.
    QImage Take(const std::string& label);
    // Takes screenshots until `done` holds for one or `limit` has passed;
    // returns the last, which alone is kept.
    QImage TakeWhen(const std::string& label, const std::function<bool(const QImage&)>& done,
                    std::chrono::milliseconds limit);
    // Keeps an image made by the test (a reference, a crop) the same way.
    std::string Keep(const QImage& image, const std::string& label);
    // The numbered path for a picture that some other program writes.
    std::string PathFor(const std::string& label);

    const std::string& Directory() const { return m_directory; }
    const std::vector<std::string>& Files() const { return m_files; }

private:
    QImage Grab(const std::string& path) const;

    std::string m_display;
    std::string m_directory;
    std::vector<std::string> m_files;
};
