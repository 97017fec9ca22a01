// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a picture of the main window's display to a PNG file:
//     display_snapshot <file.png> [magnification]
// The window is drawn on the offscreen platform in a state of tuning: the
// automatic string A found a little flat, with a loud signal.

#include <QApplication>
#include <QImage>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/window/window_surface.h"
#include "platform/testing/window_testing.h"
#include "platform/qt/raster_surface.h"
#include "tuner/tuner_dlg.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <file.png> [magnification]\n", argv[0]);
        return 2;
    }
    const std::string path = argv[1];
    const int magnification = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;

    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    platform::testing::UseManualTimers();
    AfxGetApp()->SetDialogBkColor(RGB(0, 0, 60), RGB(255, 255, 255));

    CTunerDlg dlg;
    if (!platform::testing::CreateForTest(dlg))
        return 1;
    dlg.m_bPaused = FALSE;
    dlg.m_nString = -1;
    dlg.m_nAutoString = 1;
    dlg.m_fDeviation[1] = 0.25f;
    dlg.m_bSignal = TRUE;
    dlg.m_nLevel = 90;
    dlg.OnPaint();

    const QImage& image = platform::SurfaceOfWindow(dlg.m_hWnd)->Image();
    const QImage shown = image.scaled(image.size() * magnification, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const bool saved = shown.save(QString::fromStdString(path), "PNG");
    dlg.DestroyWindow();
    return saved ? 0 : 1;
}
