// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a picture of the main window's display to a PNG file:
//     display_snapshot <file.png> [magnification] [state]
// The window is drawn on the offscreen platform in a state of tuning, by
// default the automatic string A found a little flat, with a loud signal.
// The other states (1 to 3) paint over that first one: paused on string D,
// no signal on high E, and string G in tune at a middling level.

#include <QApplication>
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/drawing/raster.h"
#include "platform/testing/window_testing.h"
#include "res/resource.h"
#include "tuner/tuner_dlg.h"

namespace {

struct SnapshotState {
    BOOL paused;
    int string;
    float deviation;
    BOOL signal;
    int level;
};

constexpr SnapshotState kStates[] = {
    { FALSE, -1, 0.25f, TRUE, 90 },
    { TRUE, 2, -0.6f, TRUE, 30 },
    { FALSE, 5, -1.0f, FALSE, 0 },
    { FALSE, 3, 0.0f, TRUE, 55 },
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <file.png> [magnification]\n", argv[0]);
        return 2;
    }
    const std::string path = argv[1];
    const int magnification = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    const int state = argc > 3 ? std::clamp(std::atoi(argv[3]), 0, 3) : 0;

    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    platform::testing::UseManualTimers();
    AfxGetApp()->SetDialogBkColor(RGB(0, 0, 60), RGB(255, 255, 255));

    CTunerDlg dlg;
    if (!platform::testing::CreateForTest(dlg, IDD_TUNER_DIALOG))
        return 1;
    dlg.m_nAutoString = 1;
    for (int shown : { 0, state }) {
        const SnapshotState& drawn = kStates[shown];
        dlg.m_bPaused = drawn.paused;
        dlg.m_nString = drawn.string;
        dlg.m_fDeviation[drawn.string < 0 ? 1 : drawn.string] = drawn.deviation;
        dlg.m_bSignal = drawn.signal;
        dlg.m_nLevel = static_cast<std::uint8_t>(drawn.level);
        dlg.OnPaint();
    }

    const QImage& image = dlg.Surface()->Image();
    const QImage shown = image.scaled(image.size() * magnification, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const bool saved = shown.save(QString::fromStdString(path), "PNG");
    dlg.DestroyWindow();
    return saved ? 0 : 1;
}
