// SPDX-License-Identifier: GPL-3.0-or-later
// Template IDD_ABOUTBOX: the About box.

#include "platform/window/messages.h"
#include "platform/window/resources.h"
#include "res/dialog_templates.h"
#include "res/resource.h"

namespace {

using Kind = DialogControlTemplate::Kind;

// The style shared by every text line of the box: a visible, left-aligned static child that starts
// its own group, so none of the lines is a tab stop.
constexpr DWORD kText = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;

} // namespace

// The About box, 257 by 230 dialog units, with DS_SETFONT making pointSize and faceName apply. The
// OK button at (200, 208) is the default push button and the only tab stop, and the IDB_ABOUT
// bitmap sits at the top left. The text lines stack in rows ten units apart from y 110 to 170,
// with the closing remark at 195. Placement goes by coordinates, not list order, so the line
// listed last appears between the rows at 140 and 160.
const DialogTemplate res::kAboutDialog{
    .extended = false,
    .x = 0,
    .y = 0,
    .cx = 257,
    .cy = 230,
    .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    .exStyle = 0,
    .menuId = 0,
    .caption = "Parę słów o programie...",
    .pointSize = 8,
    .faceName = "MS Sans Serif",
    .controls =
        {
            {Kind::PushButton, IDOK, "OK", 0, 200, 208, 50, 14,
             WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON},
            {Kind::StaticBitmap, IDC_STATIC, nullptr, IDB_ABOUT, 7, 7, 106, 93, WS_CHILD | WS_VISIBLE | SS_BITMAP},
            {Kind::StaticText, IDC_STATIC, "Zawirak ver. 1.0", 0, 147, 18, 81, 8, kText},
            {Kind::StaticText, IDC_STATIC,
             "Tunerek umożliwia strojenie w podstawowej tonacji z dokładnością do 0.5Hz", 0, 7, 110, 243, 8, kText},
            {Kind::StaticText, IDC_STATIC,
             "Automatyczny dobór struny jest dobry w przypadku dostrajania gitary, jednak", 0, 7, 120, 240, 8, kText},
            {Kind::StaticText, IDC_STATIC,
             "przy duży rozregulowaniu zalecam ręczny wybór struny. Można tego dokonać", 0, 7, 130, 243, 8, kText},
            {Kind::StaticText, IDC_STATIC,
             "wybierając odpowiednią opcję z menu, bądź szybciej - za pomocą scrolla.", 0, 7, 140, 231, 8, kText},
            {Kind::StaticText, IDC_STATIC,
             "Szybkie strojenie zalecam w przypadku wolniejszych kompów, jest to jednak", 0, 7, 160, 240, 8, kText},
            {Kind::StaticText, IDC_STATIC, "mniej dokładne.", 0, 7, 170, 52, 8, kText},
            {Kind::StaticText, IDC_STATIC, "Acha i jeszcze jedno, nie odpowiadam za pozrywane struny ;)", 0, 7, 195,
             193, 8, kText},
            {Kind::StaticText, IDC_STATIC,
             "Aby wrócić do automatycznego kliknij prawym przyciskiem myszki na okienku.", 0, 7, 150, 245, 8, kText},
        },
};
