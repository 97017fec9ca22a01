// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/message_box.h"

#include <utility>

#include "platform/backend.h"

namespace {

// Created on first use and empty until SetMessageBoxPresenter assigns one.
platform::MessageBoxPresenter& Presenter()
{
    static platform::MessageBoxPresenter presenter;
    return presenter;
}

} // namespace

// A presenter, once set, takes every message box; assigning an empty function sends them back to
// the on-screen box.
int platform::ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    if (Presenter())
        return Presenter()(owner, text, caption, type);
    return ShowMessageBoxOnScreen(owner, text, caption, type);
}

void platform::SetMessageBoxPresenter(MessageBoxPresenter presenter)
{
    Presenter() = std::move(presenter);
}
