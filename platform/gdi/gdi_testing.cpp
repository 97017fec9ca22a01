/*
 * Gives tests the drawing services' live object and context counts and their selection and release
 * counters; each is a direct read of the gdi internals.
 */
#include "platform/gdi/gdi_testing.h"

#include "platform/gdi/dc_record.h"
#include "platform/gdi/gdi_object_record.h"

namespace platform::testing {

int LiveGdiObjectCount()
{
    return gdi::LiveObjectCount();
}

int LiveDeviceContextCount()
{
    return gdi::LiveContextCount();
}

int SelectionViolationCount()
{
    return gdi::SelectionViolations();
}

int ReleasedWithObjectSelectedCount()
{
    return gdi::ReleasesWithObjectSelected();
}

} // namespace platform::testing
