// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the capture device and its looping buffer, the first time tuning
// starts, and what becomes of the failures.

#include "platform/window/win_app.h"
#include "res/resource.h"
#include "tests/tuner/tuner_window_fixture.h"

namespace {

using Kind = CaptureCallKind;

} // namespace

// The first start opens the default device, initialises it, creates one capture buffer and starts
// it, in that order and with no message. The format follows from 8-bit mono PCM at 11025 Hz. Block
// align is 1 channel × 8 bits / 8 = 1 byte, so the average rate is 11025 × 1 = 11025 bytes per
// second. The 8192-byte buffer then holds 8192 samples, about 0.74 s.
TEST_F(TunerWindowTest, FirstStartCreatesDeviceAndLoopingBufferOfTheFixedFormat)
{
    Command(ID_TUNING_START);
    ASSERT_NE(dlg.m_pCapture, nullptr);
    ASSERT_NE(dlg.m_pCaptureBuffer, nullptr);

    const std::vector<Kind> expected{Kind::CreateDevice, Kind::Initialize, Kind::CreateCaptureBuffer, Kind::Start};
    ASSERT_EQ(source.CallKinds(), expected);
    EXPECT_FALSE(source.Calls()[0].deviceGiven) << "the default capture device";
    // Initialize is given no device either.
    EXPECT_FALSE(source.Calls()[1].deviceGiven);

    const CaptureCall& create = source.Calls()[2];
    EXPECT_FALSE(create.outerGiven);
    ASSERT_TRUE(create.descGiven);
    EXPECT_EQ(create.desc.dwSize, 28u);
    EXPECT_EQ(create.desc.dwFlags, 0u);
    EXPECT_EQ(create.desc.dwBufferBytes, 8192u);
    EXPECT_EQ(create.desc.dwReserved, 0u);
    EXPECT_EQ(create.desc.dwFXCount, 0u);
    EXPECT_EQ(create.desc.lpDSCFXDesc, nullptr);
    ASSERT_TRUE(create.formatGiven);
    EXPECT_EQ(create.format.wFormatTag, WAVE_FORMAT_PCM);
    EXPECT_EQ(create.format.nChannels, 1);
    EXPECT_EQ(create.format.nSamplesPerSec, 11025u);
    EXPECT_EQ(create.format.nAvgBytesPerSec, 11025u);
    EXPECT_EQ(create.format.nBlockAlign, 1);
    EXPECT_EQ(create.format.wBitsPerSample, 8);
    EXPECT_EQ(create.format.cbSize, 0);

    // Looping capture keeps writing round the ring, which each later tick then locks and reads
    // whole.
    EXPECT_EQ(source.Calls()[3].flags, DSCBSTART_LOOPING);
    EXPECT_TRUE(messages.empty());
}

TEST_F(TunerWindowTest, LaterStartsMakeNoCallToTheSoundService)
{
    Command(ID_TUNING_START);
    // The call count after the first start is the baseline. Repeated starts, with a stop in
    // between, must add nothing, and the buffer is never started a second time.
    const auto calls = source.Calls().size();
    Command(ID_TUNING_START);
    Command(ID_TUNING_STOP);
    Command(ID_TUNING_START);
    EXPECT_EQ(source.Calls().size(), calls);
    EXPECT_EQ(source.Count(Kind::CreateDevice), 1u);
    EXPECT_EQ(source.Count(Kind::CreateCaptureBuffer), 1u);
    EXPECT_EQ(source.Count(Kind::Start), 1u);
}

// The sound layer gives a device whether or not a server answers (it then
// connects in the background); creation fails only when the sound library
// cannot run at all, with DSERR_NODRIVER.
TEST_F(TunerWindowTest, FailedDeviceCreationIsSilentAndRetriedAtTheNextStart)
{
    source.FailDeviceCreation(DSERR_NODRIVER);
    Command(ID_TUNING_START);
    EXPECT_EQ(dlg.m_pCapture, nullptr);
    EXPECT_EQ(dlg.m_pCaptureBuffer, nullptr);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(clock->IsSet(dlg.m_hWnd, 1)) << "the cycle runs all the same";
    EXPECT_EQ(dlg.m_bPaused, FALSE);
    // 300 ms are three timer periods, and each tick finds no buffer to read.
    clock->Advance(300);
    EXPECT_EQ(source.Count(Kind::Lock), 0u) << "ticks without a buffer make no access";
    EXPECT_EQ(source.Count(Kind::CreateDevice), 1u) << "only a start tries again";

    // The retry fails again, so buffer creation is still never reached.
    Command(ID_TUNING_START);
    EXPECT_EQ(source.Count(Kind::CreateDevice), 2u);
    EXPECT_EQ(source.Count(Kind::CreateCaptureBuffer), 0u);

    // S_OK lifts the injected failure, so this start is the first to reach buffer creation and
    // Start.
    source.FailDeviceCreation(S_OK);
    Command(ID_TUNING_START);
    EXPECT_NE(dlg.m_pCapture, nullptr);
    EXPECT_NE(dlg.m_pCaptureBuffer, nullptr);
    EXPECT_EQ(source.Count(Kind::Start), 1u);
    EXPECT_TRUE(messages.empty());
}

// Only the directory part and the last extension are dropped, and letter case is kept. For
// example, "/opt/tuner.v1.run" gives "tuner.v1", a name that starts with a dot keeps its whole
// text, and a name with no extension stays as it is.
TEST_F(TunerWindowTest, MessageCaptionIsTheProgramFileWithoutItsExtension)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/local/bin/zawirak", "zawirak"},
        {"Zawirak.EXE", "Zawirak"},
        {"./build/app/a-much-longer-program-name-than-before.bin", "a-much-longer-program-name-than-before"},
        {"/opt/tuner.v1.run", "tuner.v1"},
        {"/home/user/.zawirak", ".zawirak"},
        {"zawirak", "zawirak"},
    };
    for (const auto& [path, caption] : cases) {
        platform::SetProgramPath(path);
        // The list is cleared for each case, so the one box counted belongs to that case.
        messages.clear();
        dlg.MessageBox("Blad przy inicjalizacji DirectX");
        ASSERT_EQ(messages.size(), 1u) << path;
        EXPECT_EQ(messages[0].caption, caption) << path;
    }
}

// Runs the buffer-failure test once for each HRESULT that buffer creation is made to return.
class BufferFailureTest : public TunerWindowTest, public ::testing::WithParamInterface<HRESULT> {};

TEST_P(BufferFailureTest, ShowsTheMessageOnceAndNeverTriesAgain)
{
    platform::SetProgramPath("/usr/local/bin/zawirak");
    source.FailBufferCreation(GetParam());
    Command(ID_TUNING_START);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Blad przy inicjalizacji DirectX");
    EXPECT_EQ(messages[0].caption, "zawirak") << "the application's name: the program file without extension";
    EXPECT_EQ(messages[0].type, MB_OK);
    // The device stays open while the buffer is left null and is never started.
    EXPECT_NE(dlg.m_pCapture, nullptr);
    EXPECT_EQ(dlg.m_pCaptureBuffer, nullptr);
    EXPECT_EQ(source.Count(Kind::Start), 0u) << "no buffer is started";

    // A buffer failure, unlike a device failure, is not retried. Even with creation allowed again,
    // a stop and a start make no second attempt and show no second box. The 500 ms that follow,
    // five periods, find no buffer to lock.
    source.FailBufferCreation(S_OK);
    Command(ID_TUNING_STOP);
    Command(ID_TUNING_START);
    clock->Advance(500);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(source.Count(Kind::CreateCaptureBuffer), 1u);
    EXPECT_EQ(source.Count(Kind::Lock), 0u);
}

INSTANTIATE_TEST_SUITE_P(Results, BufferFailureTest,
                         ::testing::Values(E_INVALIDARG, E_FAIL, E_OUTOFMEMORY, DSERR_NODRIVER));

TEST_F(TunerWindowTest, CaptureGoesOnWhilePausedAndTheFirstTickAfterReadsTheNewestRing)
{
    // Lock n sees 8192 + 5000 n samples: the pause does not hold capture back.
    source.SetClock([](unsigned lock) { return 8192ull + 5000ull * lock; });
    // Samples before index 10000 are silent at 128, and every later one is loud at 240.
    source.SetSignal([](std::uint64_t k) { return static_cast<BYTE>(k < 10000 ? 128 : 240); });
    Command(ID_TUNING_START);
    clock->Advance(100);
    // The first lock sees 8192 captured samples, all below index 10000, so the whole ring is
    // silent and the level is 1.
    EXPECT_EQ(dlg.m_nLevel, 1);
    Command(ID_TUNING_STOP);
    clock->Advance(2000);
    Command(ID_TUNING_START);
    clock->Advance(100);
    // The second lock sees 13192 captured samples. The ring's newest 8192 are samples 5000 to
    // 13191, and 3192 of them are loud, so the level is 240 − 128 + 1 = 113, even though the
    // window was stopped for 2000 ms in between.
    EXPECT_EQ(dlg.m_nLevel, 113) << "the second lock holds samples captured during the pause";
}
