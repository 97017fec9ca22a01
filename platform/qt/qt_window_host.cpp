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
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/drawing/raster_surface.h"
#include "platform/qt/accessible_factory.h"
#include "platform/qt/client_area_widget.h"
#include "platform/qt/dialog_units.h"
#include "platform/qt/icon_image.h"
#include "platform/qt/menu_widgets.h"
#include "platform/qt/x11_frame_hints.h"
#include "platform/window/dialog_colours.h"
#include "platform/window/resources.h"
#include "platform/window/window_styles.h"
#include "platform/window/wnd.h"

namespace {

QWidget* HostWidgetOf(HWND hWnd)
{
    return hWnd != nullptr ? hWnd->Host() : nullptr;
}

// The system's colours, every role set, so that a widget inside a dialog
// does not take the dialog's colours. Made once: the style keeps the
// pixmaps it draws under the palette's key, and a palette made anew for
// every window would fill its cache with copies of the same pixmaps.
const QPalette& SystemPalette()
{
    static const QPalette palette = [] {
        QPalette made = QApplication::palette();
        constexpr int kRoles = static_cast<int>(QPalette::NColorGroups) * QPalette::NColorRoles;
        made.setResolveMask((QPalette::ResolveMask(1) << kRoles) - 1);
        return made;
    }();
    return palette;
}

// Dialog units between one line of a paragraph and the next below it.
constexpr short kLineSpacing = 2;

// A screen reader reads every static text on its own, and Orca passes over
// one of fewer than three words, so a paragraph laid out as a control per
// line loses its short lines. The lines of a paragraph (static texts at one
// left edge, each right under the one before) are read as one text: the
// first line's accessible name holds the paragraph, the lines after it have
// none. What is drawn stays as it is.
void JoinParagraphs(std::vector<std::pair<const DialogControlTemplate*, QLabel*>> lines)
{
    std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
        return std::pair(a.first->x, a.first->y) < std::pair(b.first->x, b.first->y);
    });
    QLabel* first = nullptr;
    QString paragraph;
    const DialogControlTemplate* above = nullptr;
    for (const auto& [control, label] : lines) {
        if (above != nullptr && control->x == above->x && control->y > above->y &&
            control->y <= above->y + above->cy + kLineSpacing) {
            paragraph += ' ' + label->text();
            first->setAccessibleName(paragraph);
            platform::MarkContinuedLine(label);
        } else {
            first = label;
            paragraph = label->text();
        }
        above = control;
    }
}

QImage BitmapImage(UINT id)
{
    const BinaryResource* bitmap = platform::FindBitmap(id);
    if (bitmap == nullptr)
        return {};
    return QImage::fromData(bitmap->data, static_cast<int>(bitmap->size), "BMP");
}

} // namespace

platform::QtWindowHost::QtWindowHost(CWnd* wnd, const DialogTemplate& dialog, HWND owner)
    : m_pWnd(wnd), m_owner(owner)
{
    InstallAccessibleFactory();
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
    m_background = colours.background;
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
    m_surface = std::make_unique<RasterSurface>(width, height, m_background, ScreenSurfaceRatio());
    m_surface->SetPresenter([this] { Present(); });
    m_client = new ClientAreaWidget(this, width, height, dialog.controls.empty());
    layout->addWidget(m_client);

    BuildMenus(dialog);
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

void platform::QtWindowHost::BuildMenus(const DialogTemplate& dialog)
{
    if (dialog.style & WS_SYSMENU) {
        m_systemMenu = new MenuWidget(this, this, WM_SYSCOMMAND);
        m_systemMenu->setPalette(SystemPalette());
        AddMenuItem(m_systemMenu, MF_STRING, SC_MOVE, "&Przenieś");
        AddMenuItem(m_systemMenu, MF_STRING, SC_CLOSE, "&Zamknij\tAlt+F4");
        connect(m_systemMenu, &QMenu::aboutToShow, this, [this] { UpdatePopup(m_systemMenu, true); });
    }
    const std::vector<MenuItemTemplate>* items = dialog.menuId != 0 ? FindMenu(dialog.menuId) : nullptr;
    if (items == nullptr)
        return;
    m_menuBar = new MenuBarWidget(this, this, WM_COMMAND);
    m_menuBar->setNativeMenuBar(false);
    // Menus keep the system's colours; the dialog colours are for the
    // dialog's own background and texts.
    m_menuBar->setPalette(SystemPalette());
    m_menuBar->setAutoFillBackground(true);
    layout()->setMenuBar(m_menuBar);
    AddMenuItems(m_menuBar, *items);
    for (MenuWidget* popup : m_menuBar->findChildren<MenuWidget*>())
        connect(popup, &QMenu::aboutToShow, this, [this, popup] { UpdatePopup(popup, false); });

    if (m_systemMenu != nullptr) {
        m_systemButton = new QToolButton(m_menuBar);
        m_systemButton->setAutoRaise(true);
        m_systemButton->setFocusPolicy(Qt::NoFocus);
        m_systemButton->setToolTip(QString());
        connect(m_systemButton, &QToolButton::clicked, this, [this] { ShowSystemMenu(); });
        m_menuBar->setCornerWidget(m_systemButton, Qt::TopLeftCorner);
    }
}

void platform::QtWindowHost::UpdatePopup(MenuWidget* popup, bool systemMenu)
{
    // The window brings the items up to date before the popup opens.
    const auto siblings = popup->parentWidget() != nullptr ? popup->parentWidget()->actions() : QList<QAction*>();
    const auto index = static_cast<WORD>(std::max<qsizetype>(siblings.indexOf(popup->menuAction()), 0));
    Dispatch(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(&popup->Menu()), MAKELPARAM(index, systemMenu ? 1 : 0));
}

void platform::QtWindowHost::ShowSystemMenu()
{
    if (m_systemMenu == nullptr || !isEnabled())
        return;
    const QPoint at = m_systemButton != nullptr ? m_systemButton->mapToGlobal(QPoint(0, m_systemButton->height()))
                                                : mapToGlobal(QPoint(0, 0));
    m_systemMenu->popup(at);
}

void platform::QtWindowHost::BuildControls(const DialogTemplate& dialog)
{
    const QFont font = DialogFont(dialog);
    const QSize units = DialogBaseUnits(font);
    std::vector<std::pair<const DialogControlTemplate*, QLabel*>> lines;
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
            lines.emplace_back(&control, label);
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
    JoinParagraphs(std::move(lines));
}

CMenu* platform::QtWindowHost::MenuBar() const
{
    return m_menuBar != nullptr ? &m_menuBar->Menu() : nullptr;
}

CMenu* platform::QtWindowHost::SystemMenu() const
{
    return m_systemMenu != nullptr ? &m_systemMenu->Menu() : nullptr;
}

void platform::QtWindowHost::FillBackground()
{
    m_surface->Fill(m_background);
    m_surface->TellPresenter();
}

void platform::QtWindowHost::ShowCentred()
{
    adjustSize();
    QRect area;
    if (QWidget* ownerWidget = HostWidgetOf(m_owner); ownerWidget != nullptr && ownerWidget->isVisible()) {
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
    // The first control that takes the focus gets it; without one, the client area.
    for (QWidget* child : m_client->findChildren<QWidget*>()) {
        if (child->focusPolicy() & Qt::TabFocus) {
            child->setFocus();
            return;
        }
    }
    m_client->setFocus();
}

void platform::QtWindowHost::Close(bool now)
{
    m_pWnd = nullptr;
    m_closingByLayer = true;
    hide();
    if (m_modalLoop != nullptr)
        m_modalLoop->quit();
    if (now)
        delete this;
    else
        deleteLater();
}

HICON platform::QtWindowHost::SetIcon(bool big, HICON icon)
{
    HICON previous = std::exchange(big ? m_bigIcon : m_smallIcon, icon);
    const QImage* image = IconImage(m_bigIcon != nullptr ? m_bigIcon : m_smallIcon);
    setWindowIcon(image != nullptr ? QIcon(QPixmap::fromImage(*image)) : QIcon());
    if (m_systemButton != nullptr)
        m_systemButton->setIcon(windowIcon());
    return previous;
}

RECT platform::QtWindowHost::ClientRect() const
{
    return RECT{0, 0, m_client->width(), m_client->height()};
}

void platform::QtWindowHost::Present()
{
    // Only the pixels that changed go to the screen again.
    const QRect changed = m_surface->TakeChanged();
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
    QMetaObject::invokeMethod(
        this, [this, message, wParam, lParam] { Dispatch(message, wParam, lParam); }, Qt::QueuedConnection);
}

void platform::QtWindowHost::RunModalLoop()
{
    QEventLoop loop;
    m_modalLoop = &loop;
    QPointer<QtWindowHost> self(this);
    loop.exec();
    if (self)
        m_modalLoop = nullptr;
}

void platform::QtWindowHost::EndModalLoop()
{
    if (m_modalLoop != nullptr)
        m_modalLoop->quit();
}

void platform::QtWindowHost::Dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pWnd != nullptr)
        m_pWnd->SendMessage(message, wParam, lParam);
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
    // While a menu of the bar is highlighted, the keys are the menu's, even
    // when the bar has not got the keyboard (a popup opened with the mouse
    // and left with the arrows): Enter runs the item, Esc leaves the bar.
    if (m_menuBar != nullptr && m_menuBar->activeAction() != nullptr && !m_menuBar->hasFocus()) {
        QCoreApplication::sendEvent(m_menuBar, event);
        return;
    }
    // The dialog manager's keys: Enter chooses the default button, Esc
    // cancels, F1 asks for help; and F10 gives the keyboard to the menu bar.
    switch (event->key()) {
    case Qt::Key_F10:
        if (event->modifiers() == Qt::NoModifier && m_menuBar != nullptr) {
            m_menuBar->ToggleKeyboardMode();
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

void platform::QtWindowHost::closeEvent(QCloseEvent* event)
{
    if (m_closingByLayer || m_pWnd == nullptr) {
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
    if (event->type() != QEvent::WindowStateChange || m_pWnd == nullptr)
        return;
    // Minimising and restoring repaint the whole client area, the background
    // first when the window comes back.
    const bool wasMinimised = static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized;
    if (wasMinimised && !isMinimized())
        FillBackground();
    m_pWnd->Invalidate(FALSE);
}
