#include "screens/skinned_presenter.h"

#include "screens/logging.h"
#include "screens/msg_box.h"

#include <QWidget>

SkinnedPresenter::SkinnedPresenter(CSkin& skin, colSound& sounds, const CResource& resources,
                                   const ScreenInfo* screen)
    : m_skin(skin), m_sounds(sounds), m_resources(resources), m_screen(screen)
{}

SkinnedPresenter::~SkinnedPresenter() = default;

frmMsgBox* SkinnedPresenter::currentDialog() const
{
    return m_current;
}

int SkinnedPresenter::MsgBox(const QString& message, int options, QWidget* parent, QString& answer,
                             int fontSize, const QString& disallowed, const QString& bigMessage)
{
    if (!parent)
        parent = m_mainWindow;

    // Asked from inside an event while another dialog waits: that one gives way with No.
    int handOver = 0;
    if (m_current) {
        qCDebug(lcScreens) << "a new message displaces the open one";
        m_current->CancelDialog(MsgBoxResult::No);
        // The pointer goes back to the main window (a grab by the old dialog ends with it).
        if (QWidget* grabber = QWidget::mouseGrabber())
            grabber->releaseMouse();
        handOver = MsgBoxResult::No;
    }

    auto* dialog = new frmMsgBox(m_skin, m_sounds, m_resources, m_screen);
    const QPointer<frmMsgBox> guard(dialog);
    m_current = dialog;
    const int shown =
        dialog->ShowMsgBox(parent, message, options, fontSize, answer, disallowed, bigMessage);

    int result = shown;
    if (m_pendingCode != 0) {
        // This dialog was displaced while it waited: its caller acts on No.
        result = m_pendingCode;
        m_pendingCode = 0;
    } else {
        m_pendingCode = handOver;
    }
    if (guard) {
        answer = dialog->Answer();
        delete dialog; // a dialog whose owner went away is gone already
    }
    if (m_current == guard)
        m_current = nullptr;
    return result;
}

void SkinnedPresenter::CancelOpenDialog(int returnCode)
{
    if (m_current)
        m_current->CancelDialog(returnCode);
}
