// SPDX-License-Identifier: GPL-3.0-or-later
#include <QMessageBox>

#include "platform/backend.h"
#include "platform/qt/qt_window_host.h"
#include "platform/qt/raster_surface.h"
#include "platform/window/dialog_colours.h"
#include "platform/window/messages.h"
#include "platform/window/wnd.h"

int platform::ShowMessageBox(HWND owner, const char* text, const char* caption, UINT)
{
    QWidget* parent = owner != nullptr ? owner->Host() : nullptr;
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(caption), QString::fromUtf8(text), QMessageBox::Ok, parent);
    const auto& colours = platform::CurrentDialogColours();
    QPalette palette = box.palette();
    palette.setColor(QPalette::Window, ToQColor(colours.background));
    palette.setColor(QPalette::WindowText, ToQColor(colours.text));
    box.setPalette(palette);
    box.exec();
    return IDOK;
}

