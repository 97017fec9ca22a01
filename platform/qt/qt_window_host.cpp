// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/qt_window_host.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include "platform/qt/accessible_factory.h"
#include "platform/qt/client_area_widget.h"
#include "platform/qt/dialog_units.h"
#include "platform/qt/icon_image.h"
#include "platform/qt/raster_surface.h"
#include "platform/qt/x11_frame_hints.h"
#include "platform/window/dialog.h"
#include "platform/window/dialog_colours.h"
#include "platform/window/dialog_window.h"
#include "platform/window/menu_record.h"
#include "platform/window/resources.h"
#include "platform/window/window_record.h"
#include "platform/window/window_styles.h"
#include "platform/window/window_surface.h"
#include "platform/window/wnd.h"

namespace {

const QEvent::Type kPostedMessage = static_cast<QEvent::Type>(QEvent::registerEventType());

class PostedMessageEvent final : public QEvent {
public:
    PostedMessageEvent(UINT message, WPARAM wParam, LPARAM lParam)
        : QEvent(kPostedMessage), message(message), wParam(wParam), lParam(lParam)
    {
    }
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

QWidget* HostWidgetOf(HWND hWnd)
{
    if (!platform::IsOpen(hWnd) || !hWnd->host)
        return nullptr;
    return static_cast<platform::QtWindowHost*>(hWnd->host.get());
}

// The system's colours, every role set, so that a widget inside a dialog
// does not take the dialog's colours. Made once: the style keeps the
// pixmaps it draws under the palette's key, and a palette made anew for
// every window would fill its cache with copies of the same pixmaps.
const QPalette& SystemPalette()
{
    static const QPalette palette = [] {
        const QPalette system = QApplication::palette();
        QPalette made;
        for (int group = 0; group < QPalette::NColorGroups; ++group) {
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                const auto g = static_cast<QPalette::ColorGroup>(group);
                const auto r = static_cast<QPalette::ColorRole>(role);
                made.setColor(g, r, system.color(g, r));
            }
        }
        return made;
    }();
    return palette;
}

QImage BitmapImage(UINT id)
{
    const BinaryResource* bitmap = platform::FindBitmap(id);
    if (bitmap == nullptr)
        return {};
    return QImage::fromData(bitmap->data, static_cast<int>(bitmap->size), "BMP");
}

} // namespace

platform::QtWindowHost::QtWindowHost(HWND hWnd, const DialogTemplate& dialog, HWND owner) : m_hWnd(hWnd)
{
    Qt::WindowFlags flags = (owner != nullptr ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint |
                            Qt::MSWindowsFixedSizeDialogHint;
    if (dialog.style & WS_CAPTION)
        flags |= Qt::WindowTitleHint;
    if (dialog.style & WS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (dialog.style & WS_MINIMIZEBOX)
        flags |= Qt::WindowMinimizeButtonHint;
    m_minimiseBox = (dialog.style & WS_MINIMIZEBOX) != 0;
    setWindowFlags(flags);
    setWindowTitle(QString::fromUtf8(dialog.caption != nullptr ? dialog.caption : ""));
    setAttribute(Qt::WA_DeleteOnClose, false);

    const DialogColours& colours = CurrentDialogColours();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(colours.background));
    palette.setColor(QPalette::WindowText, ToQColor(colours.text));
    setPalette(palette);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    int width = 0;
    int height = 0;
    DialogClientSize(dialog, width, height);
    m_client = new ClientAreaWidget(hWnd, width, height, dialog.controls.empty(), this);
    layout->addWidget(m_client);

    if (hWnd->menuBar)
        BuildMenuBar();
    BuildControls(dialog);

    if (dialog.style & WS_SYSMENU) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
        connect(shortcut, &QShortcut::activated, this, [this] { ShowSystemMenu(); });
    }

    if (QWidget* ownerWidget = HostWidgetOf(owner)) {
        winId();
        ownerWidget->winId();
        windowHandle()->setTransientParent(ownerWidget->windowHandle());
    }
}

platform::QtWindowHost::~QtWindowHost()
{
    if (m_modalLoop != nullptr)
        m_modalLoop->quit();
}

void platform::QtWindowHost::BuildMenuBar()
{
    m_menuBar = new QMenuBar(this);
    m_menuBar->setNativeMenuBar(false);
    // Menus keep the system's colours; the dialog colours are for the
    // dialog's own background and texts.
    m_menuBar->setPalette(SystemPalette());
    m_menuBar->setAutoFillBackground(true);
    layout()->setMenuBar(m_menuBar);

    if (m_hWnd->systemMenu) {
        m_systemButton = new QToolButton(m_menuBar);
        m_systemButton->setAutoRaise(true);
        m_systemButton->setFocusPolicy(Qt::NoFocus);
        m_systemButton->setToolTip(QString());
        connect(m_systemButton, &QToolButton::clicked, this, [this] { ShowSystemMenu(); });
        m_menuBar->setCornerWidget(m_systemButton, Qt::TopLeftCorner);
    }
    RefreshMenuBar();
}

void platform::QtWindowHost::RefreshMenuBar()
{
    if (m_menuBar == nullptr || !m_hWnd->menuBar)
        return;
    m_menuBar->clear();
    UINT index = 0;
    for (auto& item : m_hWnd->menuBar->items) {
        const QString text = QString::fromStdString(item.text);
        if (item.popup) {
            QMenu* popup = m_menuBar->addMenu(text);
            MenuRecord* record = item.popup.get();
            connect(popup, &QMenu::aboutToShow, this,
                    [this, popup, record, index] { PreparePopup(popup, record, index, false); });
        } else if (item.flags & MF_SEPARATOR) {
            m_menuBar->addSeparator();
        } else {
            QAction* action = m_menuBar->addAction(text);
            action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
            const UINT id = item.id;
            connect(action, &QAction::triggered, this, [this, id] { Post(WM_COMMAND, id, 0); });
        }
        ++index;
    }
}

void platform::QtWindowHost::PreparePopup(QMenu* menu, MenuRecord* record, UINT index, bool systemMenu)
{
    if (!IsOpen(m_hWnd))
        return;
    // The window brings the items up to date before the popup opens.
    ::SendMessage(m_hWnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(record),
                  MAKELPARAM(static_cast<WORD>(index), systemMenu ? 1 : 0));
    FillPopup(menu, record);
}

void platform::QtWindowHost::FillPopup(QMenu* menu, MenuRecord* record)
{
    menu->clear();
    UINT index = 0;
    for (auto& item : record->items) {
        if (item.flags & MF_SEPARATOR) {
            menu->addSeparator();
        } else if (item.popup) {
            QMenu* sub = menu->addMenu(QString::fromStdString(item.text));
            MenuRecord* subRecord = item.popup.get();
            connect(sub, &QMenu::aboutToShow, this,
                    [this, sub, subRecord, index] { PreparePopup(sub, subRecord, index, false); });
        } else {
            QAction* action = menu->addAction(QString::fromStdString(item.text));
            const bool checked = (item.flags & MF_CHECKED) != 0;
            action->setCheckable(checked);
            action->setChecked(checked);
            action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
            const UINT id = item.id;
            const bool system = record == m_hWnd->systemMenu.get();
            connect(action, &QAction::triggered, this, [this, action, checked, id, system] {
                // The mark shows the window's state, not the click: the next
                // update pass decides it again.
                action->setChecked(checked);
                Post(system ? WM_SYSCOMMAND : WM_COMMAND, id, 0);
            });
        }
        ++index;
    }
}

void platform::QtWindowHost::ShowSystemMenu()
{
    if (!IsOpen(m_hWnd) || !m_hWnd->systemMenu || !isEnabled())
        return;
    if (m_systemMenu == nullptr) {
        m_systemMenu = new QMenu(this);
        m_systemMenu->setPalette(SystemPalette());
    }
    PreparePopup(m_systemMenu, m_hWnd->systemMenu.get(), 0, true);
    const QPoint at = m_systemButton != nullptr ? m_systemButton->mapToGlobal(QPoint(0, m_systemButton->height()))
                                                : mapToGlobal(QPoint(0, 0));
    m_systemMenu->popup(at);
}

void platform::QtWindowHost::BuildControls(const DialogTemplate& dialog)
{
    const QFont font = DialogFont(dialog);
    const QSize units = DialogBaseUnits(font);
    for (const auto& control : dialog.controls) {
        QRect rect = MapDialogRect(units, control.x, control.y, control.cx, control.cy);
        QWidget* widget = nullptr;
        switch (control.kind) {
        case DialogControlTemplate::Kind::PushButton: {
            auto* button = new QPushButton(QString::fromUtf8(control.text), m_client);
            button->setPalette(SystemPalette());
            button->setDefault(control.style & BS_DEFPUSHBUTTON);
            button->setFocusPolicy((control.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::NoFocus);
            button->setProperty("controlId", control.id);
            const int id = control.id;
            connect(button, &QPushButton::clicked, this, [this, id] { Dispatch(WM_COMMAND, MAKEWPARAM(id, 0), 0); });
            widget = button;
            break;
        }
        case DialogControlTemplate::Kind::StaticText: {
            auto* label = new QLabel(QString::fromUtf8(control.text), m_client);
            label->setFont(font);
            label->setWordWrap(false);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            // A line never loses its end to a narrower stand-in font box.
            rect.setWidth(StaticTextWidth(font, control.text, rect.width()));
            widget = label;
            break;
        }
        case DialogControlTemplate::Kind::StaticBitmap: {
            auto* label = new QLabel(m_client);
            const QImage image = BitmapImage(control.imageId);
            label->setPixmap(QPixmap::fromImage(image));
            // The picture control takes the size of its bitmap.
            rect.setSize(image.size());
            widget = label;
            break;
        }
        }
        widget->setFont(font);
        widget->setGeometry(rect);
        widget->setVisible(control.style & WS_VISIBLE);
    }
}

QMenu* platform::QtWindowHost::PopupAt(int barIndex) const
{
    if (m_menuBar == nullptr)
        return nullptr;
    const auto actions = m_menuBar->actions();
    return barIndex >= 0 && barIndex < actions.size() ? actions[barIndex]->menu() : nullptr;
}

QWidget* platform::QtWindowHost::ClientArea() const
{
    return m_client;
}

void platform::QtWindowHost::Show(HWND centreOver)
{
    adjustSize();
    QRect area;
    if (QWidget* ownerWidget = HostWidgetOf(centreOver); ownerWidget != nullptr && ownerWidget->isVisible()) {
        area = ownerWidget->frameGeometry();
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    if (area.isValid()) {
        const QSize size = frameGeometry().size().expandedTo(sizeHint());
        move(area.topLeft() + QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2));
    }
    winId();
    AskForFixedFrame(*this, m_minimiseBox);
    show();
    raise();
    activateWindow();
    // WM_INITDIALOG returned true: the first control that takes the focus gets it.
    for (QWidget* child : m_client->findChildren<QWidget*>()) {
        if (child->focusPolicy() & Qt::TabFocus) {
            child->setFocus();
            return;
        }
    }
    m_client->setFocus();
}

void platform::QtWindowHost::Hide()
{
    m_closingByLayer = true;
    hide();
    m_closingByLayer = false;
}

void platform::QtWindowHost::SetEnabled(bool enabled)
{
    setEnabled(enabled);
}

void platform::QtWindowHost::SetIcon(HICON icon)
{
    const QImage* image = IconImage(icon);
    setWindowIcon(image != nullptr ? QIcon(QPixmap::fromImage(*image)) : QIcon());
    if (m_systemButton != nullptr)
        m_systemButton->setIcon(windowIcon());
}

bool platform::QtWindowHost::IsMinimised() const
{
    return isMinimized();
}

RECT platform::QtWindowHost::ClientRect() const
{
    return RECT{0, 0, m_client->width(), m_client->height()};
}

void platform::QtWindowHost::Present()
{
    // Only the part that the drawing reached goes to the screen again.
    RasterSurface* surface = SurfaceOfWindow(m_hWnd);
    if (surface == nullptr) {
        m_client->update();
        return;
    }
    const QRect changed = surface->TakeChanged();
    if (!changed.isEmpty())
        m_client->update(changed);
}

void platform::QtWindowHost::SetDisplayReading(const DisplayReading& reading)
{
    m_client->SetReading(reading);
}

void platform::QtWindowHost::StartSystemMove()
{
    if (QWindow* window = windowHandle())
        window->startSystemMove();
}

void platform::QtWindowHost::Post(UINT message, WPARAM wParam, LPARAM lParam)
{
    QCoreApplication::postEvent(this, new PostedMessageEvent(message, wParam, lParam));
}

void platform::QtWindowHost::RunModalLoop()
{
    QEventLoop loop;
    m_modalLoop = &loop;
    loop.exec();
    m_modalLoop = nullptr;
}

void platform::QtWindowHost::EndModalLoop()
{
    if (m_modalLoop != nullptr)
        m_modalLoop->quit();
}

bool platform::QtWindowHost::event(QEvent* event)
{
    if (event->type() == kPostedMessage) {
        auto* posted = static_cast<PostedMessageEvent*>(event);
        Dispatch(posted->message, posted->wParam, posted->lParam);
        return true;
    }
    return QWidget::event(event);
}

void platform::QtWindowHost::Dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (IsOpen(m_hWnd))
        ::SendMessage(m_hWnd, message, wParam, lParam);
}

int platform::QtWindowHost::DefaultButtonId() const
{
    for (QPushButton* button : m_client->findChildren<QPushButton*>()) {
        if (button->isDefault())
            return button->property("controlId").toInt();
    }
    return IDOK;
}

void platform::QtWindowHost::keyPressEvent(QKeyEvent* event)
{
    // The dialog manager's keys: Enter chooses the default button, Esc
    // cancels, F1 asks for help; and F10 opens the menu bar's first popup,
    // as in the desktops' own programs.
    switch (event->key()) {
    case Qt::Key_F10:
        if (event->modifiers() == Qt::NoModifier && m_menuBar != nullptr) {
            OpenFirstPopup();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Dispatch(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(DefaultButtonId()), 0), 0);
        return;
    case Qt::Key_Escape:
        Dispatch(WM_COMMAND, IDCANCEL, 0);
        return;
    case Qt::Key_F1:
        Dispatch(WM_COMMAND, ID_HELP, 0);
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void platform::QtWindowHost::OpenFirstPopup()
{
    for (QAction* action : m_menuBar->actions()) {
        if (action->menu() != nullptr && action->isEnabled() && action->isVisible()) {
            // Opened as a click opens it; Esc in it hands the keyboard to
            // the bar, as Alt does.
            m_menuBar->setActiveAction(action);
            return;
        }
    }
}

void platform::QtWindowHost::closeEvent(QCloseEvent* event)
{
    if (m_closingByLayer || !IsOpen(m_hWnd)) {
        event->accept();
        return;
    }
    // The close box and Alt+F4 are the system menu's close command.
    event->ignore();
    if (isEnabled())
        Post(WM_SYSCOMMAND, SC_CLOSE, 0);
}

void platform::QtWindowHost::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !IsOpen(m_hWnd))
        return;
    // Minimising and restoring repaint the whole client area, the background
    // first when the window comes back.
    const bool wasMinimised = static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized;
    if (wasMinimised && !isMinimized())
        FillWindowBackground(m_hWnd);
    if (CWnd* wnd = CWnd::FromHandle(m_hWnd))
        wnd->Invalidate(FALSE);
}

std::unique_ptr<platform::WindowHost> platform::CreateWindowHost(HWND hWnd, const DialogTemplate& dialog, HWND owner)
{
    InstallAccessibleFactory();
    return std::make_unique<QtWindowHost>(hWnd, dialog, owner);
}
