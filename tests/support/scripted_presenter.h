#pragma once

#include "app/message_presenter.h"

#include <QList>
#include <QStringList>

// Answers questions from a script instead of a person and records every message shown.
// With an empty script every question is answered with its first button (OK or yes).
class ScriptedPresenter final : public MessagePresenter {
public:
    struct Shown {
        QString message;
        int options = 0;
        QString answerIn;
        int fontSize = 0;
        QString disallowed;
        QString bigMessage;
    };

    struct Reply {
        int code = MsgBoxResult::Ok;
        QString answer; // typed into the answer field, when the options show one
    };

    int MsgBox(const QString& message, int options, QWidget* parent, QString& answer,
               int fontSize, const QString& disallowed, const QString& bigMessage) override;

    void queue(int code, const QString& answer = QString()) { m_replies.append({code, answer}); }

    const QList<Shown>& shown() const { return m_shown; }
    QStringList messages() const;
    void clear() { m_shown.clear(); }

private:
    QList<Reply> m_replies;
    QList<Shown> m_shown;
};
