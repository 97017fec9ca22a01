// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base/exception.h"

CException::~CException() = default;

const char* CException::What() const
{
    return "framework exception";
}

const char* CResourceException::What() const
{
    return "a drawing resource could not be created";
}

void AfxThrowResourceException()
{
    throw CResourceException();
}
