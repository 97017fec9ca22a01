// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/framework.h"

// The About box: title, version, a picture and advice on using the tuner.
class CAboutDlg : public CDialog {
public:
    CAboutDlg();
    ~CAboutDlg() override;

    static const MessageMap* GetThisMessageMap();
    const MessageMap* GetMessageMap() const override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The main window's ticks go on while the box is open; the box has no
    // timer of its own.
    void OnTimer(UINT_PTR nIDEvent);
};
