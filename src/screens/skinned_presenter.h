#pragma once

#include "app/message_presenter.h"

#include <QPointer>

class CResource;
class CSkin;
class ScreenInfo;
class colSound;
class frmMsgBox;

// The program's presenter once the main window has its skin: every question, notice and error
// report is shown in the skinned message dialog, one dialog per call.
//
// A dialog requested while one is still open (from a timer or another event while the first
// waits) closes the open one with No (7): the displaced caller receives 7, the new caller its
// own answer. A call without a parent shows the dialog over the main window.
class SkinnedPresenter final : public MessagePresenter {
public:
    // screen decides the dialogs' display-density scaling; none means the primary screen.
    SkinnedPresenter(CSkin& skin, colSound& sounds, const CResource& resources,
                     const ScreenInfo* screen = nullptr);
    ~SkinnedPresenter() override;
    SkinnedPresenter(const SkinnedPresenter&) = delete;
    SkinnedPresenter& operator=(const SkinnedPresenter&) = delete;

    // The owner of dialogs asked for without a parent.
    void setMainWindow(QWidget* window) { m_mainWindow = window; }

    // Icon bits (16, 48) of options are ignored: the skinned dialog has no icon.
    int MsgBox(const QString& message, int options, QWidget* parent, QString& answer, int fontSize,
               const QString& disallowed, const QString& bigMessage) override;

    void CancelOpenDialog(int returnCode) override;
    // The dialog shown through MsgBox and still open, or none.
    frmMsgBox* currentDialog() const;

private:
    CSkin& m_skin;
    colSound& m_sounds;
    const CResource& m_resources;
    const ScreenInfo* m_screen;
    QPointer<QWidget> m_mainWindow;
    QPointer<frmMsgBox> m_current;
    int m_pendingCode = 0; // what a displaced caller receives when its dialog's wait ends
};
