// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/status_text_reference.h"

#include <stdexcept>

#include "tests/e2e/e2e_paths.h"
#include "tests/e2e/screen_shots.h"
#include "tests/e2e/x_command.h"

namespace {

// Each run of non-space characters becomes one dash-prefixed piece, so leading, trailing and
// repeated spaces vanish; an empty or all-space text yields just "expected".
std::string Label(const std::string& text)
{
    // "expected-Auto-struna-E" for " Auto struna E".
    std::string label = "expected";
    bool blank = true;
    for (char c : text) {
        if (c != ' ' && blank)
            label += '-';
        if (c != ' ')
            label += c;
        blank = c == ' ';
    }
    return label;
}

} // namespace

QImage StatusTextReference(const std::string& display, ScreenShots& shots, const std::string& text)
{
    // The label names the screenshot file, so the reference for a text is kept beside the test's
    // other pictures.
    const std::string path = shots.PathFor(Label(text));
    CheckedRunOnDisplay(display, { e2e::kStatusTextTool, path, text });
    QImage image(QString::fromStdString(path));
    if (image.isNull())
        throw std::runtime_error("the status text tool left no picture in " + path);
    // A loaded PNG keeps the file's own pixel format; converting it gives every reference one
    // fixed format.
    return image.convertToFormat(QImage::Format_RGB32);
}
