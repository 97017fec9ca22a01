// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/screen_shots.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "tests/e2e/e2e_paths.h"
#include "tests/e2e/x_command.h"

namespace {

// Pause between grabs in TakeWhen, so a picture is taken about ten times a second until the
// deadline.
constexpr std::chrono::milliseconds kPollStep(100);

} // namespace

ScreenShots::ScreenShots(std::string display, std::string directory)
    : m_display(std::move(display)), m_directory(std::move(directory))
{
    std::filesystem::create_directories(m_directory);
}

std::string ScreenShots::PathFor(const std::string& label)
{
    char number[8];
    // The number counts the paths handed out so far, from 1: the third becomes "03-label.png", and
    // past 99 the field widens.
    std::snprintf(number, sizeof number, "%02zu", m_files.size() + 1);
    m_files.push_back(m_directory + "/" + number + "-" + label + ".png");
    return m_files.back();
}

QImage ScreenShots::Take(const std::string& label)
{
    return Grab(PathFor(label));
}

QImage ScreenShots::TakeWhen(const std::string& label, const std::function<bool(const QImage&)>& done,
                             std::chrono::milliseconds limit)
{
    // One path serves every attempt, so each grab overwrites the file and only the last remains on
    // disk.
    const std::string path = PathFor(label);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        QImage image = Grab(path);
        // The deadline is checked after the grab, so even a zero limit yields one picture.
        if (done(image) || std::chrono::steady_clock::now() >= deadline)
            return image;
        std::this_thread::sleep_for(kPollStep);
    }
}

QImage ScreenShots::Grab(const std::string& path) const
{
    // Reading the written file back turns a missing or unreadable grab into an exception.
    CheckedRunOnDisplay(m_display, { e2e::kScreenGrab, path });
    QImage image(QString::fromStdString(path));
    if (image.isNull())
        throw std::runtime_error("cannot read the screenshot " + path);
    // Callers compare pixels in one format, whatever format the file held.
    return image.convertToFormat(QImage::Format_RGB32);
}

std::string ScreenShots::Keep(const QImage& image, const std::string& label)
{
    const std::string path = PathFor(label);
    image.save(QString::fromStdString(path), "PNG");
    return path;
}
