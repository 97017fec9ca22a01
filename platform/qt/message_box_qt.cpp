// SPDX-License-Identifier: GPL-3.0-or-later
// A window's message box is a QMessageBox in the dialogs' colours.

#include <QMessageBox>

#include "platform/drawing/raster_surface.h"
#include "platform/qt/qt_window_host.h"
#include "platform/window/dialog_colours.h"
#include "platform/window/win_app.h"
#include "platform/window/wnd.h"

int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT)
{
    if (caption == nullptr) {
        CWinApp* app = AfxGetApp();
        // A null caption becomes the application's name, or empty when there is no application or
        // name.
        caption = app != nullptr && app->m_pszAppName != nullptr ? app->m_pszAppName : "";
    }
    // Only an Ok button is shown, whatever style is passed; after the modal run the result is
    // always IDOK.
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(caption), QString::fromUtf8(text != nullptr ? text : ""),
                    QMessageBox::Ok, m_pHost);
    const platform::DialogColours& colours = platform::CurrentDialogColours();
    // The dialog colours are set on the box's own palette so that the box matches the windows.
    QPalette palette = box.palette();
    palette.setColor(QPalette::Window, ToQColor(colours.background));
    palette.setColor(QPalette::WindowText, ToQColor(colours.text));
    box.setPalette(palette);
    box.exec();
    return IDOK;
}
