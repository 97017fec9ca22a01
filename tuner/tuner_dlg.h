// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "display/display_description.h"
#include "platform/framework.h"
#include "platform/sound/dsound.h"

class CDC;
class CCmdUI;
class CMenu;

// The main window: one dialog whose client area is drawn entirely by
// OnPaint, holding the tuner's state, the tuning cycle and the capture.
class CTunerDlg : public CDialog {
public:
    explicit CTunerDlg(CWnd* pParent = nullptr);
    ~CTunerDlg() override;

    static const MessageMap* GetThisMessageMap();
    const MessageMap* GetMessageMap() const override;

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, void* pContext = nullptr) override;

    // Tuning cycle.
    void StartTuning();
    void StopTuning();
    void ProcessCapture();

    // Capture.
    void InitCapture();
    void LockCaptureRing(DWORD& count);
    DWORD GetReadPosition();
    void UnlockCaptureRing(DWORD count);

    // Display.
    void OnPaint();
    void DrawLamp(CDC* pDC, int left, int top, int lit);
    // Tells assistive technology, in words, what the display shows of the
    // tuner state: after each pass, and when tuning stops or starts.
    void TellReading();

    // Commands and input.
    void OnStringAuto();
    void OnStringLowE();
    void OnStringA();
    void OnStringD();
    void OnStringG();
    void OnStringB();
    void OnStringHighE();
    void OnTuningFast();
    void OnUpdateTuningFast(CCmdUI* pCmdUI);
    void OnUpdateStringAuto(CCmdUI* pCmdUI);
    void OnUpdateStringLowE(CCmdUI* pCmdUI);
    void OnUpdateStringA(CCmdUI* pCmdUI);
    void OnUpdateStringD(CCmdUI* pCmdUI);
    void OnUpdateStringG(CCmdUI* pCmdUI);
    void OnUpdateStringB(CCmdUI* pCmdUI);
    void OnUpdateStringHighE(CCmdUI* pCmdUI);
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnRButtonDown(UINT nFlags, CPoint point);

    // About box.
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnHelpAbout();

    // Start-up.
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    HCURSOR OnQueryDragIcon();
    void OnTimer(UINT_PTR nIDEvent);

    // Tuner state.
    char m_chStringName[6];
    BOOL m_bPaused;
    float m_fDeviation[6];
    int m_nString;
    int m_nFftBlocks;
    std::uint8_t m_nAutoString;
    // Until the first tick that reads the ring: no input level and no signal,
    // so the lamps stay dark and the needle grey.
    std::uint8_t m_nLevel = 0;
    BOOL m_bSignal = FALSE;
    // What the words of the display keep between passes.
    ReadingMemory m_ReadingMemory;

    // Capture.
    IDirectSoundCapture* m_pCapture;
    IDirectSoundCaptureBuffer* m_pCaptureBuffer;
    DSCBUFFERDESC m_CaptureDesc;
    BYTE* m_pCaptureData = nullptr;

protected:
    HICON m_hIcon;
};
