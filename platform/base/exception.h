// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Exceptions of the framework layer. They are thrown by value and caught as
// `const CException&` by the message dispatch.

class CException {
public:
    CException() = default;
    CException(const CException&) = default;
    CException& operator=(const CException&) = default;
    virtual ~CException();
};

// A pen, brush or other drawing object could not be created.
class CResourceException : public CException {};

[[noreturn]] void AfxThrowResourceException();
