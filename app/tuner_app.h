// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/framework.h"

// The application: one modal dialog, the tuner's main window.
class CTunerApp : public CWinApp {
public:
    CTunerApp();
    ~CTunerApp() override;

    static const MessageMap* GetThisMessageMap();
    const MessageMap* GetMessageMap() const override;

    BOOL InitInstance() override;
};
