// SPDX-License-Identifier: GPL-3.0-or-later
// The icon IDR_MAINFRAME and the bitmap IDB_ABOUT, from the files in art/.

#include "platform/window/resources.h"
#include "res/art_bytes.h"
#include "res/resource.h"

namespace {

const bool kRegistered = [] {
    platform::RegisterIcon(IDR_MAINFRAME, {kZawirakIco, kZawirakIcoSize});
    platform::RegisterBitmap(IDB_ABOUT, {kAboutBmp, kAboutBmpSize});
    return true;
}();

} // namespace
