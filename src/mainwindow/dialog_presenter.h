#pragma once

#include "app/message_presenter.h"

// Shows the program's notices and questions in plain message boxes, used until the skinned
// message dialog is up (start-up errors, the missing sound output).
class DialogPresenter final : public MessagePresenter {
public:
    int MsgBox(const QString& message, int options, QWidget* parent, QString& answer, int fontSize,
               const QString& disallowed, const QString& bigMessage) override;
};
