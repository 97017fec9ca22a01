// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMenu>
#include <QMenuBar>

class QAccessibleInterface;

#include <vector>

#include "platform/window/menu.h"
#include "platform/window/resources.h"

namespace platform {

class QtWindowHost;

// Holds the framework's CMenu of a Qt menu, inside the widget itself. A chosen
// item reaches the window as `message` (WM_COMMAND or WM_SYSCOMMAND) with
// its identifier, from the event loop, once the menu has closed.
class MenuHolder {
public:
    MenuHolder(QWidget* widget, QtWindowHost* host, UINT message) : m_menu(widget), m_host(host), m_message(message)
    {
    }
    virtual ~MenuHolder() = default;

    CMenu& Menu() { return m_menu; }
    QtWindowHost* Host() const { return m_host; }
    UINT Message() const { return m_message; }
    void Choose(UINT id) const;

private:
    CMenu m_menu;
    QtWindowHost* m_host;
    UINT m_message;
};

class MenuWidget final : public QMenu, public MenuHolder {
public:
    MenuWidget(QWidget* parent, QtWindowHost* host, UINT message)
        : QMenu(parent), MenuHolder(this, host, message)
    {
    }
};

class MenuBarWidget final : public QMenuBar, public MenuHolder {
public:
    MenuBarWidget(QWidget* parent, QtWindowHost* host, UINT message)
        : QMenuBar(parent), MenuHolder(this, host, message)
    {
    }

    // Takes the keyboard with the first menu highlighted, as a lone Alt
    // does, or gives it back when the bar has it.
    void ToggleKeyboardMode();
};

// The menu a Qt menu is, or null for another widget (or none).
CMenu* MenuOf(QWidget* widget);

// Appends a command (with MF_CHECKED, MF_GRAYED, MF_DISABLED) or a
// separator (MF_SEPARATOR) to a menu widget.
QAction* AddMenuItem(QWidget* menu, UINT flags, UINT id, const char* text);

// Marks an item as one that can carry a check mark: assistive technology
// hears it as checkable, checked or not, though only a checked item shows
// the mark's place.
void MarkCheckable(QAction* item);

// How assistive technology finds a command of the layer's menus: by its
// accessible name, if it has one, and as checkable where it is so marked.
// Null for anything else (a popup's own item, another object).
QAccessibleInterface* MenuItemInterface(QObject* object);

// Appends a menu template's items, popups included.
void AddMenuItems(QWidget* menu, const std::vector<MenuItemTemplate>& items);

} // namespace platform
