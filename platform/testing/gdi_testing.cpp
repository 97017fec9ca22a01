// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/testing/gdi_testing.h"

#include "platform/gdi/gdi_watcher.h"

namespace {

// A countdown to one failing creation: 0 is disarmed, 1 fails the next one.
class FailureCountdown {
public:
    // Negative counts disarm the countdown, just like 0.
    void Arm(int nth) { m_remaining = nth > 0 ? nth : 0; }
    bool Take()
    {
        if (m_remaining == 0)
            return false;
        // Example: after Arm(2), the first Take leaves 1 and returns false, the second reaches 0
        // and returns true, and later ones return false until it is rearmed.
        return --m_remaining == 0;
    }

private:
    int m_remaining { 0 };
};

// Counts what the drawing services report and fails the creations asked
// for. Installed before main, so that it hears of every object.
class CountingWatcher final : public platform::gdi::Watcher {
public:
    // Registers itself while the global below is constructed, so it is in place before main.
    CountingWatcher() { platform::gdi::SetWatcher(this); }

    bool MayCreate(platform::gdi::ObjectKind kind) override
    {
        if (kind == platform::gdi::ObjectKind::Font)
            return !fontFailure.Take();
        // Pens and brushes are counted before the countdown is consulted, so failed creations
        // count too. Fonts are never counted.
        ++penOrBrushCreations;
        return !penOrBrushFailure.Take();
    }
    void Created() override { ++liveObjects; }
    void Deleted() override { --liveObjects; }
    void DeleteRefused() override { ++selectionViolations; }
    void ContextOpened() override { ++liveContexts; }
    void ContextClosed(bool ownObjectSelected) override
    {
        // A context closed with its own object still selected is also counted separately.
        --liveContexts;
        if (ownObjectSelected)
            ++releasedWithObjectSelected;
    }

    FailureCountdown penOrBrushFailure;
    FailureCountdown fontFailure;
    int penOrBrushCreations { 0 };
    int liveObjects { 0 };
    int selectionViolations { 0 };
    int liveContexts { 0 };
    int releasedWithObjectSelected { 0 };
};

// The single instance that the functions below arm and read.
CountingWatcher g_watcher;

} // namespace

namespace platform::testing {

void FailPenOrBrushCreation(int nth)
{
    g_watcher.penOrBrushFailure.Arm(nth);
}

void FailFontCreation(int nth)
{
    g_watcher.fontFailure.Arm(nth);
}

// Only the countdowns are disarmed; the counters are left as they are.
void ClearInjectedFailures()
{
    g_watcher.penOrBrushFailure.Arm(0);
    g_watcher.fontFailure.Arm(0);
}

int PenOrBrushCreationCount()
{
    return g_watcher.penOrBrushCreations;
}

int LiveGdiObjectCount()
{
    return g_watcher.liveObjects;
}

int LiveDeviceContextCount()
{
    return g_watcher.liveContexts;
}

int SelectionViolationCount()
{
    return g_watcher.selectionViolations;
}

int ReleasedWithObjectSelectedCount()
{
    return g_watcher.releasedWithObjectSelected;
}

} // namespace platform::testing
