// SPDX-License-Identifier: GPL-3.0-or-later
#include "tuner/tuner_dlg.h"

#include <cstring>

#include "dsp/string_table.h"
#include "res/resource.h"

// The icon is loaded from the resource handle here but is set on the window only in OnInitDialog.
CTunerDlg::CTunerDlg(CWnd* pParent) : CDialog(IDD_TUNER_DIALOG, pParent)
{
    m_hIcon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_MAINFRAME));
    // The capture objects start null; nothing in the constructor creates them.
    m_pCapture = nullptr;
    m_pCaptureBuffer = nullptr;
}

CTunerDlg::~CTunerDlg() = default;

const MessageMap* CTunerDlg::GetThisMessageMap()
{
    // ID_TUNING_FAST and each string identifier appear twice, once as a command and once as an
    // update rule, as separate entries.
    static const MessageMapEntry entries[] = {
        MapSysCommand<&CTunerDlg::OnSysCommand>(),
        MapPaint<&CTunerDlg::OnPaint>(),
        MapQueryDragIcon<&CTunerDlg::OnQueryDragIcon>(),
        MapTimer<&CTunerDlg::OnTimer>(),
        MapCommand<ID_TUNING_START, &CTunerDlg::StartTuning>(),
        MapCommand<ID_TUNING_STOP, &CTunerDlg::StopTuning>(),
        MapCommand<ID_STRING_AUTO, &CTunerDlg::OnStringAuto>(),
        MapCommand<ID_STRING_A, &CTunerDlg::OnStringA>(),
        MapCommand<ID_STRING_B, &CTunerDlg::OnStringB>(),
        MapCommand<ID_STRING_D, &CTunerDlg::OnStringD>(),
        MapCommand<ID_STRING_LOW_E, &CTunerDlg::OnStringLowE>(),
        MapCommand<ID_STRING_G, &CTunerDlg::OnStringG>(),
        MapCommand<ID_STRING_HIGH_E, &CTunerDlg::OnStringHighE>(),
        MapCommandUpdate<ID_TUNING_FAST, &CTunerDlg::OnUpdateTuningFast>(),
        MapCommand<ID_TUNING_FAST, &CTunerDlg::OnTuningFast>(),
        MapInitMenuPopup<&CTunerDlg::OnInitMenuPopup>(),
        MapCommandUpdate<ID_STRING_LOW_E, &CTunerDlg::OnUpdateStringLowE>(),
        MapCommandUpdate<ID_STRING_A, &CTunerDlg::OnUpdateStringA>(),
        MapCommandUpdate<ID_STRING_D, &CTunerDlg::OnUpdateStringD>(),
        MapCommandUpdate<ID_STRING_G, &CTunerDlg::OnUpdateStringG>(),
        MapCommandUpdate<ID_STRING_B, &CTunerDlg::OnUpdateStringB>(),
        MapCommandUpdate<ID_STRING_HIGH_E, &CTunerDlg::OnUpdateStringHighE>(),
        MapCommandUpdate<ID_STRING_AUTO, &CTunerDlg::OnUpdateStringAuto>(),
        MapCommand<ID_HELP_ABOUT, &CTunerDlg::OnHelpAbout>(),
        MapMouseWheel<&CTunerDlg::OnMouseWheel>(),
        MapRButtonDown<&CTunerDlg::OnRButtonDown>(),
    };
    // Chains to CDialog's map, so messages this table lacks are looked up there; the map is built
    // once, on the first call.
    static const MessageMap map{CDialog::GetThisMessageMap(), entries, std::size(entries)};
    return &map;
}

const MessageMap* CTunerDlg::GetMessageMap() const
{
    return GetThisMessageMap();
}

// Ignores the class name, title, style, rectangle, identifier and context, and always builds from
// the tuner template with the given parent.
BOOL CTunerDlg::Create(LPCTSTR, LPCTSTR, DWORD, const RECT&, CWnd* pParentWnd, UINT, void*)
{
    return CDialog::Create(IDD_TUNER_DIALOG, pParentWnd);
}

void CTunerDlg::DoDataExchange(CDataExchange*) {}

BOOL CTunerDlg::OnInitDialog()
{
    // Runs the base setup first, before the system menu and icon are touched.
    CDialog::OnInitDialog();

    if (CMenu* pSysMenu = GetSystemMenu(FALSE)) {
        CString strAboutMenu;
        strAboutMenu.LoadString(IDS_ABOUTBOX);
        // The separator and About item are added only when the string resource loads non-empty.
        if (!strAboutMenu.IsEmpty()) {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
        }
    }

    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));

    // The tuner state.
    m_bPaused = FALSE;
    // Copies exactly sizeof m_chStringName bytes, so kStringLetters must hold at least that many.
    std::memcpy(m_chStringName, kStringLetters, sizeof m_chStringName);
    m_nAutoString = 0;
    for (float& deviation : m_fDeviation)
        deviation = 1.0f;
    // Starts in automatic string selection with 2 FFT blocks, the state in which the fast-tuning
    // item is unchecked.
    m_nString = -1;
    m_nFftBlocks = 2;
    // Returning TRUE lets the dialog manager set the initial focus.
    return TRUE;
}

HCURSOR CTunerDlg::OnQueryDragIcon()
{
    return m_hIcon;
}
