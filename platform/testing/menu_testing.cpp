// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/testing/menu_testing.h"

#include <QAction>

#include "platform/window/frame.h"
#include "platform/window/menu.h"

namespace platform::testing {

namespace {

QAction* ItemAt(const CMenu& menu, UINT position)
{
    const auto actions = menu.Widget()->actions();
    // Positions are compared as UINT, so any position past the last action, however large, gives
    // null.
    return position < static_cast<UINT>(actions.size()) ? actions[static_cast<int>(position)] : nullptr;
}

} // namespace

TestPopup::TestPopup() : m_widget(std::make_unique<MenuWidget>(nullptr, nullptr, 0)) {}

TestPopup::~TestPopup() = default;

CMenu& TestPopup::Menu()
{
    return m_widget->Menu();
}

HMENU TestPopup::Handle()
{
    // An HMENU is a CMenu pointer, so the handle is the menu object's address.
    return &m_widget->Menu();
}

void TestPopup::AppendPopup(TestPopup& nested, const char* text)
{
    // Ownership passes to the parent's Qt object tree; `nested` is left holding null and its
    // destructor deletes nothing.
    MenuWidget* popup = nested.m_widget.release();
    // Passing the popup's own window flags keeps it a popup; setParent with only a parent would
    // reset them.
    popup->setParent(m_widget.get(), popup->windowFlags());
    popup->setTitle(QString::fromUtf8(text));
    m_widget->addAction(popup->menuAction());
}

UINT MenuItemFlags(const CMenu& menu, UINT position)
{
    const QAction* action = ItemAt(menu, position);
    if (action == nullptr)
        return 0xFFFFFFFF;
    UINT flags = 0;
    if (action->isChecked())
        flags |= MF_CHECKED;
    if (!action->isEnabled())
        flags |= MF_GRAYED | MF_DISABLED;
    if (action->menu() != nullptr)
        flags |= MF_POPUP;
    if (action->isSeparator())
        flags |= MF_SEPARATOR;
    return flags;
}

std::string MenuItemText(const CMenu& menu, UINT position)
{
    const QAction* action = ItemAt(menu, position);
    return action != nullptr ? action->text().toStdString() : std::string();
}

void RemoveMenuItem(CMenu& menu, UINT position)
{
    // An out-of-range position changes nothing.
    if (QAction* action = ItemAt(menu, position))
        menu.Widget()->removeAction(action);
}

} // namespace platform::testing
