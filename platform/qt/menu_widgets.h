// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMenu>
#include <QMenuBar>

#include <functional>
#include <vector>

#include "platform/window/menu.h"
#include "platform/window/resources.h"

namespace platform {

// What a menu does with a chosen item: the item's identifier.
using MenuChoice = std::function<void(UINT id)>;

// The framework's face of a Qt menu, kept inside the widget itself.
class MenuFace {
public:
    MenuFace(QWidget* widget, MenuChoice chosen) : m_menu(widget), m_chosen(std::move(chosen)) {}
    virtual ~MenuFace() = default;

    CMenu& Menu() { return m_menu; }
    const MenuChoice& Chosen() const { return m_chosen; }

private:
    CMenu m_menu;
    MenuChoice m_chosen;
};

class MenuWidget final : public QMenu, public MenuFace {
public:
    MenuWidget(QWidget* parent, MenuChoice chosen) : QMenu(parent), MenuFace(this, std::move(chosen)) {}
};

class MenuBarWidget final : public QMenuBar, public MenuFace {
public:
    MenuBarWidget(QWidget* parent, MenuChoice chosen) : QMenuBar(parent), MenuFace(this, std::move(chosen)) {}
};

// The menu a Qt menu is, or null for another widget (or none).
CMenu* MenuOf(QWidget* widget);

// Appends a command (with MF_CHECKED, MF_GRAYED, MF_DISABLED) or a
// separator (MF_SEPARATOR) to a menu widget.
void AddMenuItem(QWidget* menu, UINT flags, UINT id, const char* text);

// Appends a menu template's items, popups included.
void AddMenuItems(QWidget* menu, const std::vector<MenuItemTemplate>& items);

} // namespace platform
