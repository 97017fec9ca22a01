// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Exceptions of the framework layer. They are thrown by value and caught as
// `const CException&` by the message dispatch.

class CException {
public:
    virtual ~CException() = default;
};

// A pen, brush or other drawing object could not be created.
class CResourceException : public CException {};

[[noreturn]] inline void AfxThrowResourceException()
{
    throw CResourceException();
}
