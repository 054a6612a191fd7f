/*
 * Carries out the presenter's own helpers on top of the subclass's MsgBox. Each call goes out at
 * font size 16, with no refused answers and no large line, and the answer text that comes back is
 * dropped.
 */
#include "app/message_presenter.h"

#include "app/program_texts.h"

namespace {
constexpr int kFontSize = 16;
}

void MessagePresenter::ShowError(const QString& message, const QString& errDesc, QWidget* parent)
{
    // MsgBox takes the answer field by reference even when it shows none, so a local string stands
    // in for it.
    QString answer;
    MsgBox(message + QStringLiteral("\r\n") + errDesc, MsgBoxOption::Warning, parent, answer,
           kFontSize, QString(), QString());
}

void MessagePresenter::ShowError(ProgramText::Id message, const QString& errDesc, QWidget* parent)
{
    ShowError(Text(message), errDesc, parent);
}

QString MessagePresenter::Text(ProgramText::Id id) const
{
    return ProgramTextOf(m_strings, id);
}

int MessagePresenter::Ask(const QString& message, int options, QWidget* parent)
{
    QString answer;
    return MsgBox(message, options, parent, answer, kFontSize, QString(), QString());
}
