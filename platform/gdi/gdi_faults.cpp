/*
 * Keeps two countdowns and a running count of pen and brush creations: pens and brushes share one
 * countdown, and fonts have the other. Creation code asks the gdi functions once for each
 * creation. The testing functions arm or disarm the countdowns and read the count.
 */
#include "platform/gdi/gdi_faults.h"

#include "platform/gdi/gdi_testing.h"

namespace {

// A countdown to one failing creation: 0 is disarmed, 1 fails the next one.
class FailureCountdown {
public:
    void Arm(int nth) { m_remaining = nth > 0 ? nth : 0; }
    bool Take()
    {
        if (m_remaining == 0)
            return false;
        // After Arm(3), the calls return false, false and true, and then false until the countdown
        // is armed again.
        return --m_remaining == 0;
    }

private:
    int m_remaining { 0 };
};

FailureCountdown g_penOrBrushFailure;
FailureCountdown g_fontFailure;
int g_penOrBrushCreations = 0;

} // namespace

namespace platform::gdi {

bool PenOrBrushCreationFails()
{
    ++g_penOrBrushCreations;
    return g_penOrBrushFailure.Take();
}

bool FontCreationFails()
{
    return g_fontFailure.Take();
}

int PenOrBrushCreations()
{
    return g_penOrBrushCreations;
}

} // namespace platform::gdi

namespace platform::testing {

void FailPenOrBrushCreation(int nth)
{
    g_penOrBrushFailure.Arm(nth);
}

void FailFontCreation(int nth)
{
    g_fontFailure.Arm(nth);
}

void ClearInjectedFailures()
{
    g_penOrBrushFailure.Arm(0);
    g_fontFailure.Arm(0);
}

int PenOrBrushCreationCount()
{
    return gdi::PenOrBrushCreations();
}

} // namespace platform::testing
