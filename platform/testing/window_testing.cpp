// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/testing/window_testing.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <map>
#include <set>

#include "platform/drawing/raster.h"
#include "platform/testing/manual_timer_driver.h"
#include "platform/window/dialog.h"
#include "platform/window/frame.h"
#include "platform/window/menu.h"

namespace {

// The widget that shows a window's client area.
QWidget* ClientAreaOf(const platform::QtWindowHost* host)
{
    // The search is recursive; the first ClientAreaWidget in Qt's child order is taken, and null
    // comes back when there is none.
    for (QWidget* child : host->findChildren<QWidget*>()) {
        if (auto* client = dynamic_cast<platform::ClientAreaWidget*>(child))
            return client;
    }
    return nullptr;
}

// The property of a test window's widget that counts its presents.
constexpr const char* kPresents = "zawirakPresents";

platform::QtWindowHost* HostOf(CWnd& window)
{
    return window.Host();
}

QMenuBar* BarOf(const platform::QtWindowHost* host)
{
    CMenu* bar = host != nullptr ? host->MenuBar() : nullptr;
    // The bar's widget is cast to QMenuBar without a check, so it relies on a menu bar's CMenu
    // wrapping one.
    return bar != nullptr ? static_cast<QMenuBar*>(bar->Widget()) : nullptr;
}

QMenu* PopupAt(const platform::QtWindowHost* host, int barIndex)
{
    QMenuBar* bar = BarOf(host);
    if (bar == nullptr)
        return nullptr;
    const auto actions = bar->actions();
    // An index out of range, or a bar entry with no popup behind it, gives null.
    return barIndex >= 0 && barIndex < actions.size() ? actions[barIndex]->menu() : nullptr;
}

QMenu* SystemPopup(const platform::QtWindowHost* host)
{
    return host != nullptr && host->SystemMenu() != nullptr ? static_cast<QMenu*>(host->SystemMenu()->Widget())
                                                            : nullptr;
}

RECT ToRect(const QRect& r)
{
    // RECT's right and bottom lie one past the last pixel, so width and height are added rather
    // than using QRect's inclusive right(): QRect(10, 20, 30, 40) becomes {10, 20, 40, 60}.
    return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

COLORREF FromQColor(const QColor& c)
{
    // Red goes in the low byte and alpha is dropped: opaque red becomes 0x0000FF.
    return RGB(static_cast<BYTE>(c.red()), static_cast<BYTE>(c.green()), static_cast<BYTE>(c.blue()));
}

// Reads the actions as they stand now; nothing is opened, so no update pass runs here.
std::vector<platform::testing::MenuItemState> ReadMenu(QMenu* menu)
{
    std::vector<platform::testing::MenuItemState> items;
    for (QAction* action : menu->actions()) {
        platform::testing::MenuItemState item;
        item.text = action->text().toStdString();
        item.separator = action->isSeparator();
        item.popup = action->menu() != nullptr;
        item.checkable = action->isCheckable();
        item.checked = action->isChecked();
        item.enabled = action->isEnabled();
        items.push_back(item);
    }
    return items;
}

// Opens a popup the way a click does (its aboutToShow runs the window's
// update pass) and closes it again.
void OpenAndClose(QMenu* menu, const std::function<void()>& open)
{
    open();
    // Lets aboutToShow and what it queued run before the popup is hidden; the second round
    // delivers what hiding posts, so the next test step starts with the menu closed.
    QCoreApplication::processEvents();
    menu->hide();
    QCoreApplication::processEvents();
}

} // namespace

bool platform::testing::CreateForTest(CDialog& dialog, UINT templateId)
{
    // Shown like a window whose template is visible, and owned by none.
    if (!dialog.Create(templateId))
        return false;
    // Only a dialog its template left hidden is centred, and invalidated so a first paint is
    // queued for ProcessEvents to deliver.
    if (!dialog.Host()->isVisible()) {
        dialog.Host()->ShowCentred();
        dialog.Invalidate(FALSE);
    }
    ProcessEvents();
    return true;
}

QWidget* platform::testing::ClientArea(CWnd& window)
{
    return window.Host() != nullptr ? ClientAreaOf(window.Host()) : nullptr;
}

void platform::testing::ProcessEvents()
{
    // Twice: a handler of the first round may post what the second delivers.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

namespace {

// The dialogs whose modal loop runs now.
std::set<CDialog*> DialogsInModalLoops()
{
    std::set<CDialog*> dialogs;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* host = dynamic_cast<platform::QtWindowHost*>(widget);
        // Only hosts that report a running modal loop and wrap a CDialog are collected.
        if (host != nullptr && host->Window() != nullptr && host->RunsModalLoop())
            if (auto* dialog = dynamic_cast<CDialog*>(host->Window()))
                dialogs.insert(dialog);
    }
    return dialogs;
}

// Runs `look` every millisecond, from whichever event loop runs, in place of
// what `watch` ran before; with no `look`, nothing runs any more.
void Poll(QTimer*& watch, std::function<void()> look)
{
    // Deleting the previous timer stops it; deleting null does nothing.
    delete watch;
    watch = nullptr;
    if (!look)
        return;
    // The timer has no parent and fires from whatever event loop is running, including a dialog's
    // own modal loop, which is how a loop started by the code under test is seen.
    watch = new QTimer;
    watch->setInterval(1);
    QObject::connect(watch, &QTimer::timeout, std::move(look));
    watch->start();
}

} // namespace

void platform::testing::SetModalLoopHook(std::function<void(CDialog&)> hook)
{
    // Watches, from the event loops themselves, for a dialog whose modal loop
    // was not running yet when the hook was set.
    static QTimer* watch = nullptr;
    if (!hook) {
        Poll(watch, nullptr);
        return;
    }
    // `before` is taken when the hook is set, so dialogs already in modal loops are ignored and
    // only one that starts later fires the hook.
    Poll(watch, [hook = std::move(hook), before = DialogsInModalLoops()] {
        for (CDialog* dialog : DialogsInModalLoops()) {
            if (before.count(dialog) == 0) {
                // The timer goes once this call has returned.
                watch->stop();
                // deleteLater rather than delete, because this lambda is running inside the
                // timer's own timeout.
                watch->deleteLater();
                // Clearing the static pointer keeps a later Poll from deleting this timer a second
                // time.
                watch = nullptr;
                hook(*dialog);
                return;
            }
        }
    });
}

void platform::testing::AnswerMessageBoxes(MessageBoxSeen seen)
{
    static QTimer* watch = nullptr;
    if (!seen) {
        Poll(watch, nullptr);
        return;
    }
    Poll(watch, [seen = std::move(seen)] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Polled every millisecond: nothing happens until a modal box is both active and shown.
        if (box == nullptr || !box->isVisible())
            return;
        // Only a box whose buttons are exactly one OK button is reported as MB_OK; every other set
        // of buttons is reported as 0xFFFFFFFF.
        const UINT type = box->standardButtons() == QMessageBox::Ok ? MB_OK : 0xFFFFFFFF;
        seen(box->text().toStdString(), box->windowTitle().toStdString(), type);
        // Closing with OK ends the box's own loop, so control returns to the code that opened it.
        box->done(QMessageBox::Ok);
    });
}

void platform::testing::PressKey(CWnd& window, Qt::Key key)
{
    QtWindowHost* host = HostOf(window);
    if (host == nullptr)
        return;
    QWidget* target = QApplication::focusWidget();
    // The key goes to the focused widget only when it belongs to this window; otherwise the host
    // itself receives it.
    if (target == nullptr || target->window() != host)
        target = host;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
    ProcessEvents();
}

void platform::testing::RightClick(CWnd& window, int x, int y)
{
    QtWindowHost* host = HostOf(window);
    if (host == nullptr)
        return;
    QWidget* client = ClientAreaOf(host);
    const QPointF at(x, y);
    // x and y are client-area coordinates; the global position is derived from them, and the
    // release carries no held buttons, since none remain down after it.
    QMouseEvent press(QEvent::MouseButtonPress, at, client->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, client->mapToGlobal(at), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(client, &press);
    QApplication::sendEvent(client, &release);
    ProcessEvents();
}

void platform::testing::TurnWheel(CWnd& window, int delta, int x, int y)
{
    QtWindowHost* host = HostOf(window);
    if (host == nullptr)
        return;
    QWidget* client = ClientAreaOf(host);
    const QPointF at(x, y);
    // The delta is put in angleDelta's vertical part with no pixel delta, so only vertical turning
    // is reported.
    QWheelEvent wheel(at, client->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(client, &wheel);
    ProcessEvents();
}

void platform::testing::ClickButton(CWnd& window, const std::string& text)
{
    QtWindowHost* host = HostOf(window);
    if (host == nullptr)
        return;
    // Compares with text() as stored, so any '&' the button's text holds must be in `text` too;
    // only the first match is clicked.
    for (QPushButton* button : ClientAreaOf(host)->findChildren<QPushButton*>()) {
        if (button->text().toStdString() == text) {
            button->click();
            break;
        }
    }
    // Events are processed even when no button matched.
    ProcessEvents();
}

void platform::testing::RequestClose(CWnd& window)
{
    if (QtWindowHost* host = HostOf(window)) {
        // close() sends a close event that the window's handlers may refuse, leaving it open.
        host->close();
        ProcessEvents();
    }
}

std::vector<std::string> platform::testing::MenuBarTexts(CWnd& window)
{
    std::vector<std::string> texts;
    // BarOf returns null for a null host, so a window without a host yields an empty list.
    if (QtWindowHost* host = HostOf(window); BarOf(host) != nullptr) {
        for (QAction* action : BarOf(host)->actions())
            texts.push_back(action->text().toStdString());
    }
    return texts;
}

std::vector<platform::testing::MenuItemState> platform::testing::OpenPopup(CWnd& window, int barIndex)
{
    QtWindowHost* host = HostOf(window);
    QMenu* menu = host != nullptr ? PopupAt(host, barIndex) : nullptr;
    if (menu == nullptr)
        return {};
    QAction* action = BarOf(host)->actions()[barIndex];
    std::vector<MenuItemState> items;
    OpenAndClose(menu, [&] {
        // Making the entry active opens its popup; popup() at the host's top-left is used only
        // when that did not make it visible.
        BarOf(host)->setActiveAction(action);
        if (!menu->isVisible())
            menu->popup(host->mapToGlobal(QPoint(0, 0)));
        // Read inside the opener, after aboutToShow has run the update pass, so the items are as
        // the user would see them.
        items = ReadMenu(menu);
    });
    return items;
}

std::vector<platform::testing::MenuItemState> platform::testing::PopupAsLastShown(CWnd& window, int barIndex)
{
    QtWindowHost* host = HostOf(window);
    QMenu* menu = host != nullptr ? PopupAt(host, barIndex) : nullptr;
    // No update pass runs, so items keep whatever state the last opening left.
    return menu != nullptr ? ReadMenu(menu) : std::vector<MenuItemState>{};
}

std::vector<platform::testing::MenuItemState> platform::testing::OpenSystemMenu(CWnd& window)
{
    QtWindowHost* host = HostOf(window);
    if (host == nullptr)
        return {};
    host->ShowSystemMenu();
    QMenu* menu = SystemPopup(host);
    if (menu == nullptr)
        return {};
    // Read after ShowSystemMenu has prepared the menu; the empty opener below then only processes
    // events and hides it.
    std::vector<MenuItemState> items = ReadMenu(menu);
    OpenAndClose(menu, [] {});
    return items;
}

void platform::testing::ChoosePopupItem(CWnd& window, int barIndex, int itemIndex)
{
    QtWindowHost* host = HostOf(window);
    QMenu* menu = host != nullptr ? PopupAt(host, barIndex) : nullptr;
    if (menu == nullptr)
        return;
    BarOf(host)->setActiveAction(BarOf(host)->actions()[barIndex]);
    if (!menu->isVisible())
        menu->popup(host->mapToGlobal(QPoint(0, 0)));
    // One round of events lets the opening's update pass run before the item is chosen.
    QCoreApplication::processEvents();
    const auto actions = menu->actions();
    if (itemIndex >= 0 && itemIndex < actions.size()) {
        QAction* item = actions[itemIndex];
        // Hidden before triggering, so the command handler runs with no popup open.
        menu->hide();
        item->trigger();
    }
    ProcessEvents();
}

void platform::testing::ChooseSystemMenuItem(CWnd& window, int itemIndex)
{
    QtWindowHost* host = HostOf(window);
    if (host == nullptr)
        return;
    host->ShowSystemMenu();
    QMenu* menu = SystemPopup(host);
    if (menu == nullptr)
        return;
    const auto actions = menu->actions();
    menu->hide();
    // With an index out of range the menu is only hidden and nothing is triggered.
    if (itemIndex >= 0 && itemIndex < actions.size())
        actions[itemIndex]->trigger();
    ProcessEvents();
}

void platform::testing::ChooseBarCommand(CWnd& window, int barIndex)
{
    QtWindowHost* host = HostOf(window);
    if (BarOf(host) == nullptr)
        return;
    const auto actions = BarOf(host)->actions();
    if (barIndex >= 0 && barIndex < actions.size())
        actions[barIndex]->trigger();
    ProcessEvents();
}

std::vector<platform::testing::ControlState> platform::testing::Controls(CWnd& window)
{
    std::vector<ControlState> controls;
    QtWindowHost* host = HostOf(window);
    if (host == nullptr)
        return controls;
    // Only direct children of the client area are listed; widgets nested deeper, and children that
    // are neither push buttons nor labels, are left out.
    for (QWidget* child : ClientAreaOf(host)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        ControlState state;
        state.rect = ToRect(child->geometry());
        // isVisibleTo(host) tells whether the control would show while the host is shown, whatever
        // the host's own visibility.
        state.visible = child->isVisibleTo(host);
        state.hasFocus = child == host->focusWidget();
        state.textColour = FromQColor(child->palette().color(QPalette::WindowText));
        if (auto* button = qobject_cast<QPushButton*>(child)) {
            state.kind = "button";
            state.text = button->text().toStdString();
            state.isDefault = button->isDefault();
        } else if (auto* label = qobject_cast<QLabel*>(child)) {
            const QPixmap picture = label->pixmap();
            // A label holding a pixmap counts as a picture even if it also has text.
            if (!picture.isNull()) {
                state.kind = "picture";
                state.pictureWidth = picture.width();
                state.pictureHeight = picture.height();
            } else {
                state.kind = "text";
                state.text = label->text().toStdString();
            }
        } else {
            continue;
        }
        controls.push_back(state);
    }
    return controls;
}

platform::testing::FrameState platform::testing::Frame(CWnd& window)
{
    FrameState state;
    QtWindowHost* host = HostOf(window);
    if (host == nullptr)
        return state;
    const Qt::WindowFlags flags = host->windowFlags();
    state.title = host->windowTitle().toStdString();
    state.visible = host->isVisible();
    state.enabled = host->isEnabled();
    // A window counts as fixed-size when its minimum and maximum sizes are equal.
    state.fixedSize = host->minimumSize() == host->maximumSize();
    state.minimiseButton = flags.testFlag(Qt::WindowMinimizeButtonHint);
    state.maximiseButton = flags.testFlag(Qt::WindowMaximizeButtonHint);
    state.closeButton = flags.testFlag(Qt::WindowCloseButtonHint);
    state.frame = ToRect(host->frameGeometry());
    QWidget* client = ClientAreaOf(host);
    // The client rectangle is built from the widget's global top-left corner and its size.
    state.client = ToRect(QRect(client->mapToGlobal(QPoint(0, 0)), client->size()));
    // Without a screen, the screen rectangle keeps its default value.
    if (QScreen* screen = host->screen())
        state.screen = ToRect(screen->availableGeometry());
    state.background = FromQColor(host->palette().color(QPalette::Window));
    return state;
}

void platform::testing::CountPresents(CWnd& window)
{
    // Counted on the window's widget, then shown as the window shows them.
    QtWindowHost* host = HostOf(window);
    if (host == nullptr)
        return;
    // Replaces the surface's presenter; the property starts unset and toInt reads that as 0, so
    // the first present stores 1.
    host->Surface().SetPresenter([host] {
        host->setProperty(kPresents, host->property(kPresents).toInt() + 1);
        host->Present();
    });
}

int platform::testing::PresentCount(CWnd& window)
{
    QtWindowHost* host = HostOf(window);
    // 0 for a window whose presents were never counted.
    return host != nullptr ? host->property(kPresents).toInt() : 0;
}

COLORREF platform::testing::PixelAt(CWnd& window, int x, int y)
{
    RasterSurface* surface = window.Surface();
    // 0xFFFFFFFF cannot be confused with a colour, since RGB always leaves the top byte zero.
    if (surface == nullptr || !surface->Image().rect().contains(x, y))
        return 0xFFFFFFFF;
    // Read from the drawn surface alone, without the controls that RenderedColours includes.
    return FromQColor(QColor(surface->Image().pixel(x, y)));
}

std::map<COLORREF, int> platform::testing::RenderedColours(CWnd& window, const RECT& rect)
{
    std::map<COLORREF, int> colours;
    QtWindowHost* host = HostOf(window);
    if (host == nullptr)
        return colours;
    // grab renders the client widget with its child controls drawn over the surface.
    const QImage image = ClientAreaOf(host)->grab().toImage();
    // The exclusive RECT becomes inclusive corners and is clipped to the image: {0, 0, 10, 5}
    // covers 10 by 5, so 50 pixels, and a rectangle wholly outside the image counts nothing.
    const QRect area = QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)) & image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++colours[FromQColor(QColor(image.pixel(x, y)))];
    return colours;
}

int platform::testing::SurfaceWidth(CWnd& window)
{
    RasterSurface* surface = window.Surface();
    // 0 for a window without a surface, as in SurfaceHeight.
    return surface != nullptr ? surface->Width() : 0;
}

int platform::testing::SurfaceHeight(CWnd& window)
{
    RasterSurface* surface = window.Surface();
    return surface != nullptr ? surface->Height() : 0;
}

bool platform::testing::SaveSurface(CWnd& window, const std::string& pngPath)
{
    RasterSurface* surface = window.Surface();
    // False both when there is no surface and when writing the PNG fails.
    return surface != nullptr && surface->Image().save(QString::fromStdString(pngPath), "PNG");
}
