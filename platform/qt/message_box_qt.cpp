#include <QMessageBox>

#include "platform/qt/qt_window_host.h"
#include "platform/qt/raster_surface.h"
#include "platform/window/dialog_colours.h"
#include "platform/window/message_box.h"
#include "platform/window/messages.h"
#include "platform/window/window_record.h"

namespace {

platform::MessageBoxPresenter& Presenter()
{
    static platform::MessageBoxPresenter presenter;
    return presenter;
}

int ShowOnScreen(HWND owner, const char* text, const char* caption, UINT)
{
    QWidget* parent = nullptr;
    if (platform::IsOpen(owner) && owner->host)
        parent = static_cast<platform::QtWindowHost*>(owner->host.get());
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(caption), QString::fromUtf8(text), QMessageBox::Ok, parent);
    const auto& colours = platform::CurrentDialogColours();
    QPalette palette = box.palette();
    palette.setColor(QPalette::Window, ToQColor(colours.background));
    palette.setColor(QPalette::WindowText, ToQColor(colours.text));
    box.setPalette(palette);
    box.exec();
    return IDOK;
}

} // namespace

int platform::ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    if (Presenter())
        return Presenter()(owner, text, caption, type);
    return ShowOnScreen(owner, text, caption, type);
}

void platform::SetMessageBoxPresenter(MessageBoxPresenter presenter)
{
    Presenter() = std::move(presenter);
}
