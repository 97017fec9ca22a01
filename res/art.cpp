// SPDX-License-Identifier: GPL-3.0-or-later
// The icon IDR_MAINFRAME and the bitmap IDB_ABOUT, from the files in art/.

#include "platform/window/resources.h"
#include "res/art_bytes.h"
#include "res/resource.h"

namespace {

const BinaryResource kIcon{kZawirakIco, kZawirakIcoSize};
const BinaryResource kBitmap{kAboutBmp, kAboutBmpSize};

} // namespace

const BinaryResource* platform::FindIcon(UINT id)
{
    return id == IDR_MAINFRAME ? &kIcon : nullptr;
}

const BinaryResource* platform::FindBitmap(UINT id)
{
    return id == IDB_ABOUT ? &kBitmap : nullptr;
}
