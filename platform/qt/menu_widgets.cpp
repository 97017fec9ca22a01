// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/menu_widgets.h"

#include <QAction>

#include "platform/qt/qt_window_host.h"
#include "platform/window/wnd.h"

void platform::MenuFace::Choose(UINT id) const
{
    if (m_host == nullptr)
        return;
    // Queued so that the message is sent from the event loop after the trigger returns; by then
    // the window may be gone.
    QMetaObject::invokeMethod(
        m_host,
        [host = m_host, message = m_message, id] {
            // The window is looked up only when the call runs, so a host whose window has left
            // sends nothing.
            if (CWnd* wnd = host->Window())
                wnd->SendMessage(message, id, 0);
        },
        Qt::QueuedConnection);
}

CMenu* platform::MenuOf(QWidget* widget)
{
    auto* face = dynamic_cast<MenuFace*>(widget);
    return face != nullptr ? &face->Menu() : nullptr;
}

void platform::AddMenuItem(QWidget* menu, UINT flags, UINT id, const char* text)
{
    // A null text gives an empty label; the menu owns the action.
    auto* action = new QAction(QString::fromUtf8(text != nullptr ? text : ""), menu);
    action->setData(id);
    action->setSeparator((flags & MF_SEPARATOR) != 0);
    action->setCheckable((flags & MF_CHECKED) != 0);
    action->setChecked((flags & MF_CHECKED) != 0);
    action->setEnabled(!(flags & (MF_GRAYED | MF_DISABLED)));
    auto* face = dynamic_cast<MenuFace*>(menu);
    // `face` is null when the widget is not a MenuHolder; the item then reaches no window.
    QObject::connect(action, &QAction::triggered, menu, [action, face, id] {
        // The mark shows the window's state, not the click: the next update
        // pass decides it again.
        if (action->isCheckable())
            action->setChecked(!action->isChecked());
        if (face != nullptr)
            face->Choose(id);
    });
    menu->addAction(action);
}

void platform::AddMenuItems(QWidget* menu, const std::vector<MenuItemTemplate>& items)
{
    auto* face = dynamic_cast<MenuFace*>(menu);
    for (const MenuItemTemplate& item : items) {
        if (!(item.flags & MF_POPUP)) {
            // A plain item without text becomes a separator.
            AddMenuItem(menu, item.text == nullptr ? item.flags | MF_SEPARATOR : item.flags, item.id, item.text);
            continue;
        }
        // Here `face` is dereferenced, so a template with popups needs a MenuHolder menu; each
        // popup shares its host and message.
        auto* popup = new MenuWidget(menu, face->Host(), face->Message());
        popup->setTitle(QString::fromUtf8(item.text));
        AddMenuItems(popup, item.popup);
        menu->addAction(popup->menuAction());
    }
}
