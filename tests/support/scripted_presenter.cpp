#include "support/scripted_presenter.h"

int ScriptedPresenter::MsgBox(const QString& message, int options, QWidget*, QString& answer,
                              int fontSize, const QString& disallowed, const QString& bigMessage)
{
    m_shown.append({message, options, answer, fontSize, disallowed, bigMessage});
    if (m_replies.isEmpty())
        return (options & MsgBoxOption::OkCancel) || !(options & MsgBoxOption::YesNo)
                   ? MsgBoxResult::Ok
                   : MsgBoxResult::Yes;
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
