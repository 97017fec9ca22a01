// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/menu.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

#include <utility>

#include "platform/window/frame.h"
#include "platform/window/win_app.h"
#include "platform/window/wnd.h"

namespace {

// Returned by GetMenuItemID for an item that opens a popup or a missing position, and by
// CheckMenuItem and EnableMenuItem for a missing position.
constexpr UINT kNoItem = 0xFFFFFFFF;

// Positions count every action of the widget, separators and popup items included; anything at or
// past the count gives null, so a negative int position from GetMenuItemID or GetSubMenu,
// converted to UINT, also gives null.
QAction* ItemAt(const CMenu* menu, UINT pos)
{
    const auto actions = menu->Widget()->actions();
    return pos < static_cast<UINT>(actions.size()) ? actions[static_cast<int>(pos)] : nullptr;
}

// Dynamic property names kept on an item's QAction: the accessible name from the menu template,
// and the mark MarkCheckable sets so that an item reads as checkable even while Qt's own
// checkability is off.
constexpr const char* kAccessibleName = "accessibleName";
constexpr const char* kCheckable = "canCarryCheckMark";

// A command of a menu or of the menu bar as assistive technology reads it,
// as Qt's own menu item reads it but for its name and its checkability.
class MenuItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // The owner is the widget the action is parented to, which AddMenuItem makes the menu or bar
    // itself; both are QPointers, so they become null once deleted.
    explicit MenuItemAccessible(QAction* action)
        : m_action(action), m_owner(qobject_cast<QWidget*>(action->parent()))
    {
    }

    // Reports the interface invalid once either the action or its menu has been deleted, so no
    // member below reads a destroyed object.
    bool isValid() const override { return m_action != nullptr && m_owner != nullptr; }
    QObject* object() const override { return m_action; }
    QWindow* window() const override { return m_owner->window()->windowHandle(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // The item's parent is the accessible object of the menu or bar holding it.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_owner); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override
    {
        return m_action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }

    // Only the name is answered: the template's accessible name when set, else the shown text
    // without its '&' mnemonic markers, so "&Open" reads as "Open".
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return {};
        const QString name = m_action->property(kAccessibleName).toString();
        return !name.isEmpty() ? name : QString(m_action->text()).remove('&');
    }

    // The action's geometry in its menu's coordinates, moved to screen coordinates by the menu's
    // global origin; an owner that is neither a bar nor a menu leaves an empty rectangle.
    QRect rect() const override
    {
        QRect rect;
        if (auto* bar = qobject_cast<QMenuBar*>(m_owner))
            rect = bar->actionGeometry(m_action);
        else if (auto* menu = qobject_cast<QMenu*>(m_owner))
            rect = menu->actionGeometry(m_action);
        return rect.translated(m_owner->mapToGlobal(QPoint(0, 0)));
    }

    // An item is hidden when either it or its menu is hidden, and focused while it is the active
    // action of its bar or menu.
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !m_owner->isVisible() || !m_action->isVisible();
        if (auto* bar = qobject_cast<QMenuBar*>(m_owner))
            state.focused = bar->activeAction() == m_action;
        else if (auto* menu = qobject_cast<QMenu*>(m_owner))
            state.focused = menu->activeAction() == m_action;
        state.focusable = true;
        // Separators always read as disabled, so assistive technology does not offer them.
        state.disabled = m_action->isSeparator() || !m_action->isEnabled();
        // CheckMenuItem switches Qt's checkability off for an unchecked item, so the kCheckable
        // mark is what keeps such an item readable as checkable.
        state.checkable = m_action->isCheckable() || m_action->property(kCheckable).toBool();
        state.checked = m_action->isChecked();
        return state;
    }

    // Only the action interface is offered; any other interface type gives null.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    // A separator offers no action; every other item offers the press action alone.
    QStringList actionNames() const override
    {
        return m_action->isSeparator() ? QStringList() : QStringList(pressAction());
    }
    // Pressing triggers the action as a click would, through AddMenuItem's handler, but only while
    // the item is enabled.
    void doAction(const QString& name) override
    {
        if (name == pressAction() && m_action->isEnabled())
            m_action->trigger();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QAction> m_action;
    QPointer<QWidget> m_owner;
};

// Fusion, the toolkit's own style, marks a menu of the bar only while its
// popup is open: with the keyboard on the bar (F10, a lone Alt) and no popup
// open, nothing would show which menu the arrows and Enter act on. While the
// bar has the keyboard, its current menu is drawn as an open one.
class MenuBarStyle final : public QProxyStyle {
public:
    // Wraps a new instance of the style the application uses, looked up by its name, and is
    // parented to the bar so it is deleted with it.
    explicit MenuBarStyle(QObject* owner) : QProxyStyle(QApplication::style()->name()) { setParent(owner); }

    // Only a selected menu-bar item drawn while the bar has keyboard focus changes: a copy of its
    // option gets State_Sunken, which draws it as an open menu; every other element passes through
    // unchanged.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element != CE_MenuBarItem || item == nullptr || !(item->state & State_Selected) || widget == nullptr ||
            !widget->hasFocus()) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QStyleOptionMenuItem shown = *item;
        shown.state |= State_Sunken;
        QProxyStyle::drawControl(element, &shown, painter, widget);
    }
};

// Marks an item as one that can carry a check mark: assistive technology
// hears it as checkable, checked or not, though only a checked item shows
// the mark's place.
void MarkCheckable(QAction* item)
{
    // Only sets the property; Qt's own checkability is left to the caller.
    item->setProperty(kCheckable, true);
}

} // namespace

// Posted, not sent, so the command reaches the window once the menu has closed. The window is read
// when the call runs, so a host whose CWnd is gone by then gets nothing. The identifier is the
// WPARAM, and the LPARAM is 0.
void platform::MenuHolder::Choose(UINT id) const
{
    if (m_host == nullptr)
        return;
    QMetaObject::invokeMethod(
        m_host,
        [host = m_host, message = m_message, id] {
            if (CWnd* wnd = host->Window())
                wnd->SendMessage(message, id, 0);
        },
        Qt::QueuedConnection);
}

// Gives the bar the style that marks its current menu while it has the keyboard.
platform::MenuBarWidget::MenuBarWidget(QWidget* parent, QtWindowHost* host, UINT message)
    : QMenuBar(parent), MenuHolder(this, host, message)
{
    setStyle(new MenuBarStyle(this));
}

// The three events are sent synchronously to the top-level window, in the order the bar expects of
// a real lone Alt, so one call toggles the mode once.
void platform::MenuBarWidget::ToggleKeyboardMode()
{
    // The bar's own way in and out is a lone Alt, which it watches for on
    // its window: pressed (its shortcut override first), then released.
    for (auto [type, modifiers] : { std::pair(QEvent::ShortcutOverride, Qt::AltModifier),
                                    std::pair(QEvent::KeyPress, Qt::AltModifier),
                                    std::pair(QEvent::KeyRelease, Qt::NoModifier) }) {
        QKeyEvent alt(type, Qt::Key_Alt, modifiers);
        QCoreApplication::sendEvent(window(), &alt);
    }
}

// Both MenuWidget and MenuBarWidget derive from MenuHolder, so this finds the CMenu of either; a
// null widget or any other widget gives null.
CMenu* platform::MenuOf(QWidget* widget)
{
    auto* face = dynamic_cast<MenuHolder*>(widget);
    return face != nullptr ? &face->Menu() : nullptr;
}

// Items that open a popup are left to Qt's own interface, and so are actions not owned by one of
// this layer's menu widgets; both give null here.
QAccessibleInterface* platform::MenuItemInterface(QObject* object)
{
    auto* action = qobject_cast<QAction*>(object);
    if (action == nullptr || action->menu() != nullptr || MenuOf(qobject_cast<QWidget*>(action->parent())) == nullptr)
        return nullptr;
    return new MenuItemAccessible(action);
}

// A null text becomes an empty one. The identifier is kept in the action's data for GetMenuItemID.
// Qt's checkability is on only for an item created checked. MF_GRAYED and MF_DISABLED each disable
// the item.
QAction* platform::AddMenuItem(QWidget* menu, UINT flags, UINT id, const char* text)
{
    auto* action = new QAction(QString::fromUtf8(text != nullptr ? text : ""), menu);
    action->setData(id);
    action->setSeparator((flags & MF_SEPARATOR) != 0);
    action->setCheckable((flags & MF_CHECKED) != 0);
    action->setChecked((flags & MF_CHECKED) != 0);
    action->setEnabled(!(flags & (MF_GRAYED | MF_DISABLED)));
    auto* face = dynamic_cast<MenuHolder*>(menu);
    // The menu is the connection's context, so the handler goes away with the menu widget.
    QObject::connect(action, &QAction::triggered, menu, [action, face, id] {
        // The mark shows the window's state, not the click: the next update
        // pass decides it again.
        if (action->isCheckable())
            action->setChecked(!action->isChecked());
        // In a widget that is not a MenuHolder, a choice only flips the mark and reaches no
        // window.
        if (face != nullptr)
            face->Choose(id);
    });
    menu->addAction(action);
    return action;
}

// A template item without text is added as a separator. For a popup item, `menu` must be a
// MenuHolder, because its host and message are read through `face` unchecked.
void platform::AddMenuItems(QWidget* menu, const std::vector<MenuItemTemplate>& items)
{
    auto* face = dynamic_cast<MenuHolder*>(menu);
    for (const MenuItemTemplate& item : items) {
        if (!(item.flags & MF_POPUP)) {
            QAction* action =
                AddMenuItem(menu, item.text == nullptr ? item.flags | MF_SEPARATOR : item.flags, item.id, item.text);
            if (item.accessibleName != nullptr)
                action->setProperty(kAccessibleName, QString::fromUtf8(item.accessibleName));
            continue;
        }
        // The popup takes its parent's host and message, so a choice at any depth reaches the same
        // window as the same message; parented to `menu`, it is deleted with it.
        auto* popup = new MenuWidget(menu, face->Host(), face->Message());
        popup->setTitle(QString::fromUtf8(item.text));
        AddMenuItems(popup, item.popup);
        // Its menu action is the popup's item here; because that action's menu() is set,
        // GetMenuItemID and GetSubMenu can tell it apart from a command.
        menu->addAction(popup->menuAction());
    }
}

// Separators and popup items count as well.
UINT CMenu::GetMenuItemCount() const
{
    return static_cast<UINT>(m_pWidget->actions().size());
}

// For items [Open with identifier 100, a separator, a popup]: position 0 gives 100, position 1
// gives 0, and positions 2 and 3 give 0xFFFFFFFF.
UINT CMenu::GetMenuItemID(int pos) const
{
    const QAction* action = ItemAt(this, static_cast<UINT>(pos));
    if (action == nullptr || action->menu() != nullptr)
        return kNoItem;
    return action->isSeparator() ? 0 : action->data().toUInt();
}

// For a command or a separator, action->menu() is null, and MenuOf(null) gives null.
CMenu* CMenu::GetSubMenu(int pos) const
{
    const QAction* action = ItemAt(this, static_cast<UINT>(pos));
    return action != nullptr ? platform::MenuOf(action->menu()) : nullptr;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idNewItem, LPCTSTR text)
{
    // Popups can only come from a menu template through AddMenuItems; asked for one here, the call
    // returns FALSE and adds nothing.
    if (flags & MF_POPUP)
        return FALSE;
    platform::AddMenuItem(m_pWidget, flags, static_cast<UINT>(idNewItem), text);
    return TRUE;
}

// `item` is always read as a position, and MF_BYPOSITION in `check` is not looked at; the return
// is MF_CHECKED or MF_UNCHECKED as it was before the call.
UINT CMenu::CheckMenuItem(UINT item, UINT check)
{
    QAction* action = ItemAt(this, item);
    if (action == nullptr)
        return kNoItem;
    const UINT previous = action->isChecked() ? MF_CHECKED : MF_UNCHECKED;
    // Only a marked item shows the mark's place; assistive technology hears
    // the item as checkable either way.
    MarkCheckable(action);
    action->setCheckable((check & MF_CHECKED) != 0);
    action->setChecked((check & MF_CHECKED) != 0);
    return previous;
}

// Returns the previous state, MF_ENABLED (0) or MF_GRAYED | MF_DISABLED (3), and disables the item
// for either flag in `enable`.
UINT CMenu::EnableMenuItem(UINT item, UINT enable)
{
    QAction* action = ItemAt(this, item);
    if (action == nullptr)
        return kNoItem;
    const UINT previous = action->isEnabled() ? MF_ENABLED : (MF_GRAYED | MF_DISABLED);
    action->setEnabled(!(enable & (MF_GRAYED | MF_DISABLED)));
    return previous;
}

// Acts only on a menu item that is not itself a popup opener; m_nIndex is the item's position in
// m_pMenu.
void CCmdUI::Enable(BOOL bOn)
{
    if (m_pMenu != nullptr && m_pSubMenu == nullptr)
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_pMenu != nullptr && m_pSubMenu == nullptr)
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
}

// An identifier of 0 (a separator, by GetMenuItemID) or one whose low word is 0xFFFF is skipped
// and counted as handled.
BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler)
{
    if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF)
        return TRUE;

    const BOOL handled = target->OnCmdMsg(m_nID, this);
    // When no update handler ran, the item is enabled only if the target's message map chain, or
    // the application's, has a command entry for the identifier.
    if (!handled && disableIfNoHandler) {
        // An item is available exactly when something would handle its command.
        const auto hasHandler = [this](const CCmdTarget* owner) {
            return owner != nullptr && owner->GetMessageMap()->Find(MessageEntryKind::Command, m_nID) != nullptr;
        };
        Enable(hasHandler(target) || hasHandler(AfxGetApp()) ? TRUE : FALSE);
    }
    return handled;
}
