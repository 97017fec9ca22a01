// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/wnd.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>
#include <xcb/xcb.h>

#include "platform/base/exception.h"
#include "platform/drawing/raster.h"
#include "platform/window/frame.h"
#include "platform/window/messages.h"
#include "platform/window/win_app.h"
#include "platform/window/window_timers.h"

namespace {

// The window manager hints of the Motif convention (_MOTIF_WM_HINTS).
constexpr std::uint32_t kHintsFunctions = 1u << 0;
constexpr std::uint32_t kHintsDecorations = 1u << 1;

// Bits of the functions word; this code sets only move, minimise and close.
constexpr std::uint32_t kFunctionMove = 1u << 2;
constexpr std::uint32_t kFunctionMinimise = 1u << 3;
constexpr std::uint32_t kFunctionClose = 1u << 5;

// Bits of the decorations word.
constexpr std::uint32_t kDecorationBorder = 1u << 1;
constexpr std::uint32_t kDecorationTitle = 1u << 3;
constexpr std::uint32_t kDecorationMenu = 1u << 4;
constexpr std::uint32_t kDecorationMinimise = 1u << 5;

// Interns the property name on each call and waits for the server's reply; with only_if_exists 0
// the server creates the atom if needed. Returns XCB_ATOM_NONE when no reply arrives.
xcb_atom_t MotifHintsAtom(xcb_connection_t* connection)
{
    constexpr const char* kName = "_MOTIF_WM_HINTS";
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(kName)), kName);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (reply == nullptr)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    // xcb allocates the reply with malloc, so it is released with free.
    std::free(reply);
    return atom;
}

// Tells an X11 window manager what a fixed-size dialog frame offers: a
// title bar with its system menu, moving and closing, a minimise box only
// when asked for, and no sizing border, resizing or maximise box. The
// toolkit itself always offers resizing there. Does nothing on other
// platforms (offscreen, Wayland). The window must have its native window;
// call before it is shown, and again after its window flags change.
void AskForFixedFrame(QWidget& window, bool minimiseBox)
{
    // Null both without a GUI application and on platforms other than X11, where no X11 native
    // interface is available.
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 == nullptr || x11->connection() == nullptr)
        return;
    xcb_connection_t* connection = x11->connection();
    const xcb_atom_t atom = MotifHintsAtom(connection);
    if (atom == XCB_ATOM_NONE)
        return;

    // Example: without a minimise box, functions hold move and close, and decorations hold border,
    // title and menu; with one, both words also gain their minimise bit.
    std::uint32_t functions = kFunctionMove | kFunctionClose;
    std::uint32_t decorations = kDecorationBorder | kDecorationTitle | kDecorationMenu;
    if (minimiseBox) {
        functions |= kFunctionMinimise;
        decorations |= kDecorationMinimise;
    }
    // flags, functions, decorations, input mode, status
    const std::uint32_t hints[5] = {kHintsFunctions | kHintsDecorations, functions, decorations, 0, 0};
    // Replaces the whole property with five 32-bit items, typed with the atom itself. winId() must
    // already have created the native window whose id is used here.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), atom, atom,
                        32, 5, hints);
    // Flushes so that the hint reaches the server before the show() that follows maps the window.
    xcb_flush(connection);
}

// Null for a null handle or for a window that has no host.
QWidget* HostWidgetOf(HWND hWnd)
{
    return hWnd != nullptr ? hWnd->Host() : nullptr;
}

LPARAM PackPoint(int x, int y)
{
    // Each coordinate is cut to 16 signed bits; x goes in the low word and y in the high word.
    // Example: x = -1 becomes 0xFFFF, so a handler that reads signed words gets -1 back.
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)), static_cast<WORD>(static_cast<short>(y)));
}

HWND HandleOf(CWnd* pWnd)
{
    // Null for a null window; otherwise m_hWnd, which is null before AttachHost and after
    // DestroyWindow.
    return pWnd ? pWnd->m_hWnd : nullptr;
}

RasterSurface* SurfaceOf(HWND hWnd)
{
    return hWnd ? hWnd->Surface() : nullptr;
}

RasterSurface* PaintedSurface(HWND hWnd)
{
    RasterSurface* surface = SurfaceOf(hWnd);
    // Throwing here, rather than returning null, keeps a CPaintDC from being built on no surface;
    // WindowProc catches the exception and marks the paint done.
    if (!surface)
        AfxThrowResourceException();
    return surface;
}

// Keyed by window and timer id. Each QTimer is owned by its entry, so erasing the entry destroys
// the timer and stops it.
std::map<std::pair<HWND, UINT_PTR>, std::unique_ptr<QTimer>>& Timers()
{
    static std::map<std::pair<HWND, UINT_PTR>, std::unique_ptr<QTimer>> timers;
    return timers;
}

} // namespace

CWnd::~CWnd()
{
    // A window not yet destroyed is torn down here: its timers, its destroy messages and its host.
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CWnd::Create(LPCTSTR, LPCTSTR, DWORD, const RECT&, CWnd*, UINT, void*)
{
    // Always returns FALSE and makes no window; a window gets its handle only through AttachHost.
    return FALSE;
}

void CWnd::AttachHost(platform::QtWindowHost* host)
{
    m_pHost = host;
    // The handle is the object itself, so calls made through an HWND go straight to this CWnd.
    m_hWnd = this;
}

// Keeps the message on m_messages while it is handled, so Default() can replay it; a handler that
// sends another message stacks that message on top. WM_COMMAND goes through command routing, other
// messages through the message map, and any message left unhandled to DefWindowProc.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A window with no handle, never attached or already destroyed, answers 0 without dispatching.
    if (m_hWnd == nullptr)
        return 0;
    m_messages.push_back({message, wParam, lParam});
    LRESULT result = 0;
    try {
        if (message == WM_COMMAND) {
            // The command id is the low word of wParam; the high word is not looked at.
            if (!OnCmdMsg(LOWORD(wParam), nullptr))
                result = DefWindowProc(message, wParam, lParam);
        } else if (const MessageMapEntry* entry = GetMessageMap()->Find(MessageEntryKind::Message, message)) {
            result = entry->invoke(this, wParam, lParam, nullptr);
        } else {
            result = DefWindowProc(message, wParam, lParam);
        }
    } catch (const CException&) {
        // A handler that could not finish (a drawing object that could not be
        // made, say) ends its message; the program goes on with the next one.
        if (message == WM_PAINT)
            MarkPainted();
        result = 0;
    }
    // Popped after the catch, so a handler that threw a CException still leaves the message stack
    // balanced.
    m_messages.pop_back();
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        // An unhandled paint still counts as done, so later Invalidate calls post again.
        MarkPainted();
        return 0;
    case WM_ICONERASEBKGND:
        if (m_pHost != nullptr)
            m_pHost->FillBackground();
        // Returns 1 to report that the background was erased.
        return 1;
    case WM_SYSCOMMAND:
        // The low four bits of a system command are masked off before the command is compared.
        if ((static_cast<UINT>(wParam) & 0xFFF0) == SC_CLOSE)
            SendMessage(WM_CLOSE);
        else if ((static_cast<UINT>(wParam) & 0xFFF0) == SC_MOVE && m_pHost != nullptr && m_pHost->windowHandle())
            m_pHost->windowHandle()->startSystemMove();
        return 0;
    case WM_CLOSE:
        // By default, closing destroys the window; a WM_CLOSE handler that never reaches this
        // point keeps the window open.
        DestroyWindow();
        return 0;
    case WM_SETICON:
        if (m_pHost == nullptr)
            return 0;
        // The result is the icon of that size that was set before.
        return reinterpret_cast<LRESULT>(m_pHost->SetIcon(wParam == ICON_BIG, reinterpret_cast<HICON>(lParam)));
    case WM_NCDESTROY:
        // The application drops its main-window pointer as this window ends, so it does not keep
        // pointing at a destroyed window.
        if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == this)
            app->m_pMainWnd = nullptr;
        return 0;
    default:
        return 0;
    }
}

// Replays the innermost message now being handled through DefWindowProc; outside any handler it
// returns 0.
LRESULT CWnd::Default()
{
    if (m_messages.empty())
        return 0;
    const CurrentMessage current = m_messages.back();
    return DefWindowProc(current.message, current.wParam, current.lParam);
}

// Tries the window's own command map first, then the application's; returns FALSE when neither
// handles the id or there is no application.
BOOL CWnd::OnCmdMsg(UINT id, CCmdUI* update)
{
    if (CCmdTarget::OnCmdMsg(id, update))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->OnCmdMsg(id, update) ? TRUE : FALSE;
}

// Synchronous: the message is handled before this returns, unlike QtWindowHost::Post, which queues
// it.
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return WindowProc(message, wParam, lParam);
}

// The timer procedure argument is ignored, because each expiry arrives as WM_TIMER. Returns the
// id, or 0 for a window that has no handle.
UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void (*)(HWND, UINT, UINT_PTR, DWORD))
{
    if (m_hWnd == nullptr)
        return 0;
    platform::SetWindowTimer(m_hWnd, nIDEvent, nElapse);
    return nIDEvent;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    return m_hWnd != nullptr && platform::KillWindowTimer(m_hWnd, nIDEvent) ? TRUE : FALSE;
}

CMenu* CWnd::GetSystemMenu(BOOL) const
{
    return m_pHost != nullptr ? m_pHost->SystemMenu() : nullptr;
}

CMenu* CWnd::GetMenu() const
{
    return m_pHost != nullptr ? m_pHost->MenuBar() : nullptr;
}

BOOL CWnd::IsWindowEnabled() const
{
    return m_pHost != nullptr && m_pHost->isEnabled() ? TRUE : FALSE;
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    if (m_pHost == nullptr)
        return FALSE;
    // Follows the Win32 convention: the result is nonzero when the window was disabled before the
    // call.
    const BOOL wasDisabled = m_pHost->isEnabled() ? FALSE : TRUE;
    m_pHost->setEnabled(bEnable != FALSE);
    return wasDisabled;
}

void CWnd::GetClientRect(LPRECT rect) const
{
    ::GetClientRect(m_hWnd, rect);
}

// Coalesces requests: while a paint is pending, further calls post nothing, and the flag clears
// when a paint is handled. The erase argument is ignored.
void CWnd::Invalidate(BOOL)
{
    if (m_pHost == nullptr || std::exchange(m_bPaintPending, true))
        return;
    m_pHost->Post(WM_PAINT, 0, 0);
}

RasterSurface* CWnd::Surface() const
{
    return m_pHost != nullptr ? &m_pHost->Surface() : nullptr;
}

void CWnd::MarkPainted()
{
    m_bPaintPending = false;
}

void CWnd::SetDisplayReading(const DisplayReading& reading)
{
    if (m_pHost != nullptr)
        m_pHost->SetDisplayReading(reading);
}

// Order matters. Timers are stopped first, so no WM_TIMER arrives during teardown. WM_DESTROY and
// WM_NCDESTROY are sent while the host still exists. Then the handle is cleared, so WindowProc
// ignores later messages and a second call returns FALSE.
BOOL CWnd::DestroyWindow()
{
    if (m_pHost == nullptr)
        return FALSE;
    platform::KillWindowTimers(this);
    SendMessage(WM_DESTROY);
    SendMessage(WM_NCDESTROY);
    // A handler of this window may still be running below us: its widget
    // goes once the event loop has returned to it.
    platform::QtWindowHost* host = std::exchange(m_pHost, nullptr);
    m_hWnd = nullptr;
    // A paint still queued dies with the widget; a window made again asks anew.
    m_bPaintPending = false;
    // The widget is deleted at once only when no message of this window is being handled;
    // otherwise the event loop deletes it later.
    host->Close(m_messages.empty());
    return TRUE;
}

BOOL IsIconic(HWND hWnd)
{
    return hWnd != nullptr && hWnd->Host() != nullptr && hWnd->Host()->isMinimized() ? TRUE : FALSE;
}

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A null handle yields 0 without any dispatch.
    return hWnd != nullptr ? hWnd->SendMessage(message, wParam, lParam) : 0;
}

HICON LoadIcon(HINSTANCE, LPCTSTR name)
{
    // Only integer resource ids are accepted, and the id is the pointer value itself; a name
    // string gives null.
    if (!IS_INTRESOURCE(name))
        return nullptr;
    const UINT id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name));
    const BinaryResource* file = platform::FindIcon(id);
    return file != nullptr ? platform::IconFromFile(id, file->data, file->size) : nullptr;
}

BOOL GetClientRect(HWND hWnd, RECT* rect)
{
    if (rect == nullptr || hWnd == nullptr || hWnd->Host() == nullptr)
        return FALSE;
    *rect = hWnd->Host()->ClientRect();
    return TRUE;
}

// The base is built first, and it throws when the window has no surface. The body then marks the
// paint done, so an Invalidate made while painting posts a new WM_PAINT.
CPaintDC::CPaintDC(CWnd* pWnd) : CDC(PaintedSurface(HandleOf(pWnd)), HandleOf(pWnd))
{
    Window()->MarkPainted();
}

HDC GetDC(HWND hWnd)
{
    RasterSurface* surface = SurfaceOf(hWnd);
    if (!surface)
        return nullptr;
    return new CDC(surface, hWnd);
}

int ReleaseDC(HWND hWnd, HDC hDC)
{
    // A context paired with a different window stays allocated, and the call returns 0.
    if (!hDC || hDC->Window() != hWnd)
        return 0;
    delete hDC;
    return 1;
}

// A window's message box is a QMessageBox in the dialogs' colours.
int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT)
{
    if (caption == nullptr) {
        CWinApp* app = AfxGetApp();
        // Without a caption, the application name is used, or an empty caption when there is none.
        caption = app != nullptr && app->m_pszAppName != nullptr ? app->m_pszAppName : "";
    }
    // Modal over the host window with a single OK button, so the result is IDOK whatever the type
    // argument asks for.
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(caption), QString::fromUtf8(text != nullptr ? text : ""),
                    QMessageBox::Ok, m_pHost);
    const platform::DialogColours& colours = platform::CurrentDialogColours();
    QPalette palette = box.palette();
    palette.setColor(QPalette::Window, ToQColor(colours.background));
    palette.setColor(QPalette::WindowText, ToQColor(colours.text));
    box.setPalette(palette);
    box.exec();
    return IDOK;
}

// Made once: the style keeps the pixmaps it draws under the palette's key,
// and a palette made anew for every window would fill its cache with
// copies of the same pixmaps.
const QPalette& platform::SystemPalette()
{
    static const QPalette palette = [] {
        QPalette made = QApplication::palette();
        constexpr int kRoles = static_cast<int>(QPalette::NColorGroups) * QPalette::NColorRoles;
        // Sets one resolve bit for each colour role in each group, marking every role as
        // explicitly set.
        made.setResolveMask((QPalette::ResolveMask(1) << kRoles) - 1);
        return made;
    }();
    return palette;
}

platform::QtWindowHost::QtWindowHost(CWnd* wnd, const DialogTemplate& dialog, HWND owner)
    : m_pWnd(wnd), m_owner(owner)
{
    InstallAccessibleFactory();
    // CustomizeWindowHint turns off the default title-bar buttons, so each button added below
    // appears only when its style bit asks for it. An owned window becomes a Qt dialog.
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
    // Closing does not delete the widget; Close() deletes it explicitly.
    setAttribute(Qt::WA_DeleteOnClose, false);

    const DialogColours& colours = CurrentDialogColours();
    // Kept for FillBackground, which erases the surface with it.
    m_background = colours.background;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(colours.background));
    palette.setColor(QPalette::WindowText, ToQColor(colours.text));
    setPalette(palette);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A fixed-size constraint makes the window exactly as large as its contents: the client area
    // plus any menu bar.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    int width = 0;
    int height = 0;
    // The template's client size in pixels, written into width and height.
    DialogClientSize(dialog, width, height);
    m_surface = std::make_unique<RasterSurface>(width, height, m_background, ScreenSurfaceRatio());
    // Each change to the surface calls Present, which repaints only the changed area.
    m_surface->SetPresenter([this] { Present(); });
    // Tells the client area whether the template lists no controls; only then does it announce
    // display readings.
    m_client = new ClientAreaWidget(this, width, height, dialog.controls.empty());
    layout->addWidget(m_client);

    BuildMenus(dialog);
    BuildControls(dialog);

    if (dialog.style & WS_SYSMENU) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
        connect(shortcut, &QShortcut::activated, this, [this] { ShowSystemMenu(); });
    }

    // An owned window is made transient for its owner's window. This needs both native windows, so
    // winId() creates them first.
    if (QWidget* ownerWidget = HostWidgetOf(owner)) {
        winId();
        ownerWidget->winId();
        windowHandle()->setTransientParent(ownerWidget->windowHandle());
    }
}

platform::QtWindowHost::~QtWindowHost()
{
    // Quits any modal loop still running on this host, so RunModalLoop returns.
    if (m_modalLoop != nullptr)
        m_modalLoop->quit();
}

void platform::QtWindowHost::BuildMenus(const DialogTemplate& dialog)
{
    if (dialog.style & WS_SYSMENU) {
        // Items of the system menu send WM_SYSCOMMAND, with SC_MOVE and SC_CLOSE as their ids.
        m_systemMenu = new MenuWidget(this, this, WM_SYSCOMMAND);
        m_systemMenu->setPalette(SystemPalette());
        AddMenuItem(m_systemMenu, MF_STRING, SC_MOVE, "&Przenieś");
        AddMenuItem(m_systemMenu, MF_STRING, SC_CLOSE, "&Zamknij\tAlt+F4");
        // Each opening first sends WM_INITMENUPOPUP with the system-menu flag set.
        connect(m_systemMenu, &QMenu::aboutToShow, this, [this] { UpdatePopup(m_systemMenu, true); });
    }
    // A zero menu id, or an id with no menu, leaves the window without a menu bar.
    const std::vector<MenuItemTemplate>* items = dialog.menuId != 0 ? FindMenu(dialog.menuId) : nullptr;
    if (items == nullptr)
        return;
    m_menuBar = new MenuBarWidget(this, this, WM_COMMAND);
    // The bar stays inside the window rather than becoming a platform-wide menu bar, so the
    // layout's fixed size includes it.
    m_menuBar->setNativeMenuBar(false);
    // Menus keep the system's colours; the dialog colours are for the
    // dialog's own background and texts.
    m_menuBar->setPalette(SystemPalette());
    m_menuBar->setAutoFillBackground(true);
    layout()->setMenuBar(m_menuBar);
    AddMenuItems(m_menuBar, *items);
    // findChildren searches recursively, so nested popups also send WM_INITMENUPOPUP before they
    // open.
    for (MenuWidget* popup : m_menuBar->findChildren<MenuWidget*>())
        connect(popup, &QMenu::aboutToShow, this, [this, popup] { UpdatePopup(popup, false); });

    if (m_systemMenu != nullptr) {
        // With a system menu, the bar gets a button in its top-left corner; SetIcon puts the
        // window icon on it.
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
    // The popup's position among its parent's actions becomes the low word. A popup not found
    // there counts as 0 instead of -1. Example: the third menu of the bar gives index 2.
    const auto index = static_cast<WORD>(std::max<qsizetype>(siblings.indexOf(popup->menuAction()), 0));
    Dispatch(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(&popup->Menu()), MAKELPARAM(index, systemMenu ? 1 : 0));
}

void platform::QtWindowHost::ShowSystemMenu()
{
    // Nothing opens while the window is disabled or has no system menu.
    if (m_systemMenu == nullptr || !isEnabled())
        return;
    // The menu opens just below the corner button, or at the window's top-left corner when there
    // is no button.
    const QPoint at = m_systemButton != nullptr ? m_systemButton->mapToGlobal(QPoint(0, m_systemButton->height()))
                                                : mapToGlobal(QPoint(0, 0));
    m_systemMenu->popup(at);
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
    // Fills the whole surface with the dialog background and asks for it to be shown.
    m_surface->Fill(m_background);
    m_surface->TellPresenter();
}

void platform::QtWindowHost::ShowCentred()
{
    adjustSize();
    QRect area;
    // The window is centred over its owner only while the owner is visible, otherwise over the
    // primary screen's available area; with neither, its position is left unchanged.
    if (QWidget* ownerWidget = HostWidgetOf(m_owner); ownerWidget != nullptr && ownerWidget->isVisible()) {
        area = ownerWidget->frameGeometry();
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    if (area.isValid()) {
        // Example: an area 800 wide and a window 300 wide put the window's left edge 250 pixels
        // inside the area.
        const QSize size = frameGeometry().size().expandedTo(sizeHint());
        move(area.topLeft() + QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2));
    }
    // The native window must exist before the frame hints are written and before show() maps it.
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
    // Detaches from the CWnd, so that Dispatch drops anything still queued. The flag marks this
    // close as the layer's own, which closeEvent then accepts.
    m_pWnd = nullptr;
    m_closingByLayer = true;
    hide();
    if (m_modalLoop != nullptr)
        m_modalLoop->quit();
    // Deleting at once is for a close made while no handler of the window is running; otherwise
    // deleteLater waits for the event loop.
    if (now)
        delete this;
    else
        deleteLater();
}

HICON platform::QtWindowHost::SetIcon(bool big, HICON icon)
{
    // Returns the icon that was replaced. The window shows the big icon when one is set, else the
    // small one, and with neither an empty icon.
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
    if (const QRect changed = m_surface->TakeChanged(); !changed.isEmpty())
        m_client->update(changed);
}

void platform::QtWindowHost::SetDisplayReading(const DisplayReading& reading)
{
    m_client->SetReading(reading);
}

// Queued for this object's event loop. A call still pending when the host is deleted is dropped,
// and Dispatch ignores one that arrives after Close.
void platform::QtWindowHost::Post(UINT message, WPARAM wParam, LPARAM lParam)
{
    QMetaObject::invokeMethod(
        this, [this, message, wParam, lParam] { Dispatch(message, wParam, lParam); }, Qt::QueuedConnection);
}

void platform::QtWindowHost::RunModalLoop()
{
    // A nested event loop. Close may delete the host while it runs, so the QPointer checks the
    // host still exists before the pointer is cleared.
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
    // Messages stop here once Close has detached the host from its window.
    if (m_pWnd != nullptr)
        m_pWnd->SendMessage(message, wParam, lParam);
}

int platform::QtWindowHost::DefaultButtonId() const
{
    // The first default button found gives its controlId property; when none is marked default,
    // the result is IDOK.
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
        // F10 with modifiers, or in a window without a menu bar, falls through to ordinary key
        // handling.
        if (event->modifiers() == Qt::NoModifier && m_menuBar != nullptr) {
            m_menuBar->ToggleKeyboardMode();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter sends the default button's id as a command, as if that button had been clicked.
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
    // Closes started by Close(), and any close after the window is detached, go through.
    if (m_closingByLayer || m_pWnd == nullptr) {
        event->accept();
        return;
    }
    // The close box and Alt+F4 are the system menu's close command.
    event->ignore();
    // A disabled window ignores the request. The command is posted so that it runs after this
    // event handler has returned.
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
    // Only a return from the minimised state erases the background first; every state change
    // invalidates the client area.
    if (wasMinimised && !isMinimized())
        FillBackground();
    m_pWnd->Invalidate(FALSE);
}

platform::ClientAreaWidget::ClientAreaWidget(QtWindowHost* host, int width, int height, bool noControls)
    : QWidget(host), m_host(host), m_noControls(noControls)
{
    // Fixed to the template's pixel size. Painting is opaque because paintEvent covers each
    // exposed pixel from the surface, and strong focus lets the area take the keyboard.
    setFixedSize(width, height);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void platform::ClientAreaWidget::SetReading(const DisplayReading& reading)
{
    // A client area that holds controls ignores readings; otherwise the old and new readings both
    // go to AnnounceReading.
    if (!m_noControls)
        return;
    const DisplayReading before = std::exchange(m_reading, reading);
    AnnounceReading(this, before, m_reading);
}

void platform::ClientAreaWidget::paintEvent(QPaintEvent* event)
{
    const RasterSurface& surface = m_host->Surface();
    QPainter painter(this);
    const int ratio = surface.Ratio();
    // The surface image holds ratio device pixels per logical pixel. Example: with ratio 2, the
    // exposed area (10,10) of size 5×5 reads the image's (20,20) of size 10×10.
    for (const QRect& area : event->region())
        painter.drawImage(area, surface.Image(), QRect(area.topLeft() * ratio, area.size() * ratio));
}

void platform::ClientAreaWidget::mousePressEvent(QMouseEvent* event)
{
    // Only the right button becomes a message, WM_RBUTTONDOWN with client coordinates; other
    // buttons, or a detached host, get the widget's default handling.
    if (event->button() != Qt::RightButton || m_host->Window() == nullptr) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    ::SendMessage(m_host->Window(), WM_RBUTTONDOWN, 0, PackPoint(at.x(), at.y()));
}

void platform::ClientAreaWidget::wheelEvent(QWheelEvent* event)
{
    // Horizontal scrolling and the empty begin/end events of touchpads are
    // not turns of the wheel.
    const int delta = event->angleDelta().y();
    if (delta == 0 || m_host->Window() == nullptr) {
        event->ignore();
        return;
    }
    // Clamped to 16 signed bits for the high word of wParam; one standard notch is 120 in both Qt
    // and Win32.
    const short distance = static_cast<short>(std::clamp(delta, -32768, 32767));
    // The wheel message carries the pointer in screen coordinates.
    const QPoint at = event->globalPosition().toPoint();
    ::SendMessage(m_host->Window(), WM_MOUSEWHEEL,
                  MAKEWPARAM(0, static_cast<WORD>(distance)),
                  PackPoint(at.x(), at.y()));
    event->accept();
}

void platform::qt_timers::Start(HWND hWnd, UINT_PTR id, UINT milliseconds)
{
    // The window's existing timer for this id is reused, so setting the id again restarts it with
    // the new period instead of adding a second timer.
    auto& timer = Timers()[{hWnd, id}];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        timer->setTimerType(Qt::PreciseTimer);
        // The connection lives as long as its QTimer, so erasing the map entry also ends the
        // connection.
        QObject::connect(timer.get(), &QTimer::timeout, [hWnd, id] { ::SendMessage(hWnd, WM_TIMER, id, 0); });
    }
    // A zero period is raised to 1 ms.
    timer->start(static_cast<int>(std::max<UINT>(milliseconds, 1)));
}

bool platform::qt_timers::Stop(HWND hWnd, UINT_PTR id)
{
    // Erasing destroys the QTimer and so stops it; the result is true only when the timer existed.
    return Timers().erase({hWnd, id}) != 0;
}

void platform::qt_timers::StopAll(HWND hWnd)
{
    // Removes every timer of that window; DestroyWindow calls this before it sends WM_DESTROY.
    std::erase_if(Timers(), [hWnd](const auto& timer) { return timer.first.first == hWnd; });
}
