// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/drawing/gdi_objects.h"
#include "platform/testing/gdi_testing.h"

// The tests' account of the drawing services, linked in place of the
// program's gdi_object_ledger.cpp: it counts what it hears of and fails the
// creations asked for.

namespace {

// A countdown to one failing creation: 0 is disarmed, 1 fails the next one.
class FailureCountdown {
public:
    void Arm(int nth) { m_remaining = nth > 0 ? nth : 0; }
    bool Take()
    {
        if (m_remaining == 0)
            return false;
        return --m_remaining == 0;
    }

private:
    int m_remaining { 0 };
};

struct TestLedger {
    FailureCountdown penOrBrushFailure;
    FailureCountdown fontFailure;
    int penOrBrushCreations { 0 };
    int liveObjects { 0 };
    int selectionViolations { 0 };
    int liveContexts { 0 };
    int releasedWithObjectSelected { 0 };
};

TestLedger g_ledger;

} // namespace

namespace platform::gdi::ledger {

bool MayCreate(ObjectKind kind)
{
    if (kind == ObjectKind::Font)
        return !g_ledger.fontFailure.Take();
    ++g_ledger.penOrBrushCreations;
    return !g_ledger.penOrBrushFailure.Take();
}

void Created()
{
    ++g_ledger.liveObjects;
}

void Deleted()
{
    --g_ledger.liveObjects;
}

void DeleteRefused()
{
    ++g_ledger.selectionViolations;
}

void ContextOpened()
{
    ++g_ledger.liveContexts;
}

void ContextClosed(bool ownObjectSelected)
{
    --g_ledger.liveContexts;
    if (ownObjectSelected)
        ++g_ledger.releasedWithObjectSelected;
}

} // namespace platform::gdi::ledger

namespace platform::testing {

void FailPenOrBrushCreation(int nth)
{
    g_ledger.penOrBrushFailure.Arm(nth);
}

void FailFontCreation(int nth)
{
    g_ledger.fontFailure.Arm(nth);
}

void ClearInjectedFailures()
{
    g_ledger.penOrBrushFailure.Arm(0);
    g_ledger.fontFailure.Arm(0);
}

int PenOrBrushCreationCount()
{
    return g_ledger.penOrBrushCreations;
}

int LiveGdiObjectCount()
{
    return g_ledger.liveObjects;
}

int LiveDeviceContextCount()
{
    return g_ledger.liveContexts;
}

int SelectionViolationCount()
{
    return g_ledger.selectionViolations;
}

int ReleasedWithObjectSelectedCount()
{
    return g_ledger.releasedWithObjectSelected;
}

} // namespace platform::testing
