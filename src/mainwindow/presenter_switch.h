#pragma once

#include "app/message_presenter.h"

// The presenter every part of the program holds: it hands each question to the presenter in
// force, the plain boxes during start-up and the skinned dialog once the main window has its
// skin, so that objects made early never keep the start-up boxes.
class PresenterSwitch final : public MessagePresenter {
public:
    explicit PresenterSwitch(MessagePresenter& initial) : m_initial(&initial), m_target(&initial) {}

    void setTarget(MessagePresenter& target) { m_target = &target; }
    // Back to the start-up presenter (the skinned one is going away).
    void restoreInitial() { m_target = m_initial; }
    MessagePresenter& target() const { return *m_target; }

    int MsgBox(const QString& message, int options, QWidget* parent, QString& answer, int fontSize,
               const QString& disallowed, const QString& bigMessage) override
    {
        return m_target->MsgBox(message, options, parent, answer, fontSize, disallowed, bigMessage);
    }

    void CancelOpenDialog(int returnCode) override { m_target->CancelOpenDialog(returnCode); }

private:
    MessagePresenter* m_initial;
    MessagePresenter* m_target;
};
