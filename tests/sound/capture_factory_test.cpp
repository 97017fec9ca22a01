// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/capture_device_factory.h"
#include "platform/sound/dsound.h"

#include <gtest/gtest.h>

namespace {

// A device that does nothing; only its address matters here.
class CIdleDevice final : public IDirectSoundCapture {
public:
    // Initialize succeeds and CreateCaptureBuffer fails; Release returns 0 and frees nothing,
    // since the device lives in the fixture.
    HRESULT Initialize(LPCGUID) override { return S_OK; }
    HRESULT CreateCaptureBuffer(const DSCBUFFERDESC*, IDirectSoundCaptureBuffer**, void*) override { return E_FAIL; }
    ULONG Release() override { return 0; }
};

class CaptureFactory : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The stub counts calls, records the device pointer, writes &idle when handOut is set and
        // returns result; tests change handOut and result before calling.
        SetCaptureDeviceFactory([this](LPCGUID device, IDirectSoundCapture** capture) {
            ++calls;
            lastDevice = device;
            if (handOut)
                *capture = &idle;
            return result;
        });
    }
    // The default factory is put back, so the stub, which holds this fixture, is not left in place
    // after the test.
    void TearDown() override { ResetCaptureDeviceFactory(); }

    CIdleDevice idle;
    int calls = 0;
    LPCGUID lastDevice = nullptr;
    bool handOut = true;
    HRESULT result = S_OK;
};

TEST_F(CaptureFactory, HandsOutTheFactorysDevice)
{
    IDirectSoundCapture* capture = nullptr;
    // A null device reaches the factory as null, and its device is handed out with S_OK.
    EXPECT_EQ(DirectSoundCaptureCreate(nullptr, &capture, nullptr), S_OK);
    EXPECT_EQ(capture, &idle);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lastDevice, nullptr);
}

TEST_F(CaptureFactory, PassesTheDeviceOn)
{
    const GUID device {};
    IDirectSoundCapture* capture = nullptr;
    DirectSoundCaptureCreate(&device, &capture, nullptr);
    EXPECT_EQ(lastDevice, &device);
}

TEST_F(CaptureFactory, RefusesBadArgumentsWithoutAskingTheFactory)
{
    int outer = 0;
    IDirectSoundCapture* capture = &idle;
    // An outer pointer gives DSERR_NOAGGREGATION and clears the caller's pointer, and a null out
    // pointer gives E_INVALIDARG; neither call reaches the factory.
    EXPECT_EQ(DirectSoundCaptureCreate(nullptr, &capture, &outer), DSERR_NOAGGREGATION);
    EXPECT_EQ(capture, nullptr);
    EXPECT_EQ(DirectSoundCaptureCreate(nullptr, nullptr, nullptr), E_INVALIDARG);
    EXPECT_EQ(calls, 0);
}

TEST_F(CaptureFactory, AFailureLeavesNoDevice)
{
    result = DSERR_NODRIVER; // the factory fails but has written a pointer
    IDirectSoundCapture* capture = nullptr;
    EXPECT_EQ(DirectSoundCaptureCreate(nullptr, &capture, nullptr), DSERR_NODRIVER);
    // Although the stub wrote &idle, the failure leaves the caller's pointer null.
    EXPECT_EQ(capture, nullptr);
}

TEST_F(CaptureFactory, SuccessWithoutADeviceIsAFailure)
{
    handOut = false;
    IDirectSoundCapture* capture = &idle;
    // S_OK with no device written becomes E_FAIL, and the caller's earlier non-null pointer is
    // cleared.
    EXPECT_EQ(DirectSoundCaptureCreate(nullptr, &capture, nullptr), E_FAIL);
    EXPECT_EQ(capture, nullptr);
}

TEST_F(CaptureFactory, AnEmptyFactoryRestoresTheDefault)
{
    // An empty factory puts back the default, so the stub is never called and its counter stays at
    // zero.
    SetCaptureDeviceFactory(nullptr);
    // The default factory knows no device but the default one, and says so
    // without going to a server.
    const GUID device {};
    IDirectSoundCapture* capture = nullptr;
    EXPECT_EQ(DirectSoundCaptureCreate(&device, &capture, nullptr), DSERR_NODRIVER);
    EXPECT_EQ(capture, nullptr);
    EXPECT_EQ(calls, 0);
}

} // namespace
