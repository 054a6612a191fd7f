#pragma once

#include "app/message_presenter.h"

#include <QEventLoop>
#include <QList>
#include <QStringList>
#include <functional>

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

    int MsgBox(const QString& message, int options, QWidget* parent, QString& answer, int fontSize,
               const QString& disallowed, const QString& bigMessage) override;

    void queue(int code, const QString& answer = QString()) { m_replies.append({code, answer}); }

    // The next question stays open as a dialog does: whileOpen runs from the event loop while
    // it waits. CancelOpenDialog closes it, and its caller receives that code; a question that
    // nothing closes ends after deadlineMs with the next scripted reply.
    void holdNextQuestion(std::function<void()> whileOpen, int deadlineMs = 5000);
    void CancelOpenDialog(int returnCode) override;
    // The questions CancelOpenDialog closed.
    const QStringList& cancelled() const { return m_cancelled; }
    void clearCancelled() { m_cancelled.clear(); }

    const QList<Shown>& shown() const { return m_shown; }
    QStringList messages() const;
    void clear() { m_shown.clear(); }

private:
    QList<Reply> m_replies;
    QList<Shown> m_shown;
    std::function<void()> m_whileOpen;
    int m_deadlineMs = 0;
    QEventLoop* m_open = nullptr; // the wait of the question being held
    QString m_openMessage;
    QStringList m_cancelled;
};
