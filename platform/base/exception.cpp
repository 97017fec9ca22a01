// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base/exception.h"

CException::~CException() = default;

void AfxThrowResourceException()
{
    // Every call leaves by this throw; nothing after it runs.
    throw CResourceException();
}
