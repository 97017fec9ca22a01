// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/dialog.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QString>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/window/frame.h"
#include "platform/window/resources.h"
#include "platform/window/win_app.h"

namespace {

// MulDiv: a × b / c rounded to the nearest integer.
int ScaleRounded(int a, int b, int c)
{
    const long long product = static_cast<long long>(a) * b;
    return static_cast<int>((product + (product >= 0 ? c / 2 : -c / 2)) / c);
}

// The font a template names, as this system can show it.
QFont DialogFont(const DialogTemplate& dialog)
{
    // The classic dialog face is a bitmap font this system does not have;
    // Liberation Sans, metric-compatible with Arial, stands in for it.
    static const bool substituted = [] {
        QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
        QFont::insertSubstitution("MS Shell Dlg", "Liberation Sans");
        return true;
    }();
    (void)substituted;
    QFont font(QString::fromUtf8(dialog.faceName != nullptr ? dialog.faceName : "MS Sans Serif"));
    font.setPointSize(dialog.pointSize > 0 ? dialog.pointSize : 8);
    return font;
}

// The dialog base units of a font: the average character width and the
// character height, in pixels.
QSize DialogBaseUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int alphabet =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return QSize((alphabet / 26 + 1) / 2, metrics.height());
}

// Dialog units to pixels: x and widths in quarters of the average character
// width, y and heights in eighths of the character height.
QRect MapDialogRect(const QSize& baseUnits, int x, int y, int cx, int cy)
{
    return QRect(ScaleRounded(x, baseUnits.width(), 4), ScaleRounded(y, baseUnits.height(), 8),
                 ScaleRounded(cx, baseUnits.width(), 4), ScaleRounded(cy, baseUnits.height(), 8));
}

// The width of a one-line static text in pixels: what the template gives it,
// or more when the text needs more in this font.
int StaticTextWidth(const QFont& font, const char* text, int templateWidth)
{
    const QString line = QString::fromUtf8(text != nullptr ? text : "");
    return std::max(templateWidth, QFontMetrics(font).horizontalAdvance(line) + 1);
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

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() = default;

const MessageMap* CDialog::GetThisMessageMap()
{
    static const MessageMapEntry entries[] = {
        MapMessage<WM_INITDIALOG, &CDialog::HandleInitDialog>(),
        MapCommand<IDOK, &CDialog::OnOK>(),
        MapCommand<IDCANCEL, &CDialog::OnCancel>(),
    };
    static const MessageMap map{CWnd::GetThisMessageMap(), entries, std::size(entries)};
    return &map;
}

const MessageMap* CDialog::GetMessageMap() const
{
    return GetThisMessageMap();
}

INT_PTR CDialog::DoModal()
{
    HWND owner = m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : nullptr;
    if (owner == nullptr) {
        CWinApp* app = AfxGetApp();
        if (app != nullptr && app->m_pMainWnd != nullptr && app->m_pMainWnd != this)
            owner = app->m_pMainWnd->m_hWnd;
    }
    if (!CreateFromTemplate(owner))
        return -1;

    const bool disableOwner = owner != nullptr && owner->IsWindowEnabled();
    if (disableOwner)
        owner->EnableWindow(FALSE);
    if (m_hWnd != nullptr && !m_bModalEnded) {
        ShowCentred();
        Host()->RunModalLoop();
    }
    const int result = m_hWnd != nullptr ? m_nModalResult : IDCANCEL;
    // The owner gets its input back before the box goes, so it is the one
    // that is activated.
    if (disableOwner && owner->m_hWnd != nullptr)
        owner->EnableWindow(TRUE);
    DestroyWindow();
    return result;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDTemplate = nIDTemplate;
    m_pParentWnd = pParentWnd;
    const DialogTemplate* tmpl = CreateFromTemplate(pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr);
    if (tmpl == nullptr)
        return FALSE;
    if (tmpl->style & WS_VISIBLE)
        ShowCentred();
    return TRUE;
}

void CDialog::EndDialog(int nResult)
{
    if (Host() == nullptr)
        return;
    m_nModalResult = nResult;
    m_bModalEnded = true;
    if (Host()->RunsModalLoop())
        Host()->EndModalLoop();
    else
        Host()->hide();
}

const DialogTemplate* CDialog::CreateFromTemplate(HWND owner)
{
    const DialogTemplate* tmpl = platform::FindDialog(m_nIDTemplate);
    if (tmpl == nullptr || m_hWnd != nullptr)
        return nullptr;
    m_bModalEnded = false;
    m_nModalResult = IDCANCEL;
    AttachHost(new platform::QtWindowHost(this, *tmpl, owner));
    SendMessage(WM_INITDIALOG, 0, 0);
    return tmpl;
}

void CDialog::ShowCentred()
{
    if (Host() == nullptr)
        return;
    Host()->ShowCentred();
    // The surface starts in the background colour: only the paint is due.
    Invalidate(FALSE);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    return OnInitDialog();
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL)
{
    CDataExchange exchange;
    DoDataExchange(&exchange);
    return TRUE;
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The dialog manager turns a close request into the Cancel command.
    if (message == WM_CLOSE) {
        SendMessage(WM_COMMAND, IDCANCEL, 0);
        return 0;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}

void platform::DialogClientSize(const DialogTemplate& dialog, int& width, int& height)
{
    const QFont font = DialogFont(dialog);
    const QSize units = DialogBaseUnits(font);
    const QRect r = MapDialogRect(units, 0, 0, dialog.cx, dialog.cy);
    width = std::max<int>(r.width(), dialog.minClientWidth);
    height = std::max<int>(r.height(), dialog.minClientHeight);

    // A line of text may come out wider in the stand-in font than the
    // template allows for; the box then grows so that the whole line shows,
    // keeping the template's left margin on the right as well.
    int margin = width;
    int textRight = 0;
    for (const auto& control : dialog.controls) {
        const QRect place = MapDialogRect(units, control.x, control.y, control.cx, control.cy);
        margin = std::min(margin, place.left());
        if (control.kind == DialogControlTemplate::Kind::StaticText)
            textRight = std::max(textRight, place.left() + StaticTextWidth(font, control.text, place.width()));
    }
    if (textRight > 0)
        width = std::max(width, textRight + std::max(margin, 0));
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
