#include "support/scripted_presenter.h"

#include "support/quiet_presenter.h"

#include <QTimer>
#include <utility>

int ScriptedPresenter::MsgBox(const QString& message, int options, QWidget*, QString& answer,
                              int fontSize, const QString& disallowed, const QString& bigMessage)
{
    m_shown.append({message, options, answer, fontSize, disallowed, bigMessage});
    if (m_whileOpen) {
        constexpr int kNotClosed = -1;
        QEventLoop wait;
        QTimer::singleShot(0, &wait, std::exchange(m_whileOpen, {}));
        QTimer::singleShot(m_deadlineMs, &wait, [&wait] { wait.exit(kNotClosed); });
        m_open = &wait;
        m_openMessage = message;
        const int code = wait.exec();
        m_open = nullptr;
        if (code != kNotClosed)
            return code;
    }
    if (m_replies.isEmpty())
        return FirstButton(options);
    const Reply reply = m_replies.takeFirst();
    if ((options & MsgBoxOption::OkCancel) && (options & MsgBoxOption::Answer))
        answer = reply.answer;
    return reply.code;
}

QStringList ScriptedPresenter::messages() const
{
    QStringList result;
    for (const Shown& s : m_shown)
        result << s.message;
    return result;
}

void ScriptedPresenter::holdNextQuestion(std::function<void()> whileOpen, int deadlineMs)
{
    m_whileOpen = std::move(whileOpen);
    m_deadlineMs = deadlineMs;
}

void ScriptedPresenter::CancelOpenDialog(int returnCode)
{
    if (!m_open)
        return;
    m_cancelled.append(m_openMessage);
    m_open->exit(returnCode);
    m_open = nullptr;
}
