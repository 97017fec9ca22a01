// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/minimised_icon.h"

#include "platform/framework.h"

void PaintMinimisedIcon(CWnd* pWnd, HICON hIcon)
{
    // CPaintDC wraps BeginPaint and EndPaint around the whole body.
    CPaintDC dc(pWnd);
    ::SendMessage(pWnd->m_hWnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);

    const int cxIcon = GetSystemMetrics(SM_CXICON);
    const int cyIcon = GetSystemMetrics(SM_CYICON);
    CRect rect;
    pWnd->GetClientRect(&rect);
    // Adding 1 before halving rounds an odd margin up: a client width of 37 with a 32 icon gives
    // (37 - 32 + 1) / 2 = 3.
    const int x = (rect.Width() - cxIcon + 1) / 2;
    const int y = (rect.Height() - cyIcon + 1) / 2;
    dc.DrawIcon(x, y, hIcon);
}
