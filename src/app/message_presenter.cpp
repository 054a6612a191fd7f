#include "app/message_presenter.h"

namespace {
constexpr int kFontSize = 16;
}

void MessagePresenter::ShowError(const QString& message, const QString& errDesc, QWidget* parent)
{
    QString answer;
    MsgBox(message + QStringLiteral("\r\n") + errDesc, MsgBoxOption::Warning, parent, answer,
           kFontSize, QString(), QString());
}

int MessagePresenter::Ask(const QString& message, int options, QWidget* parent)
{
    QString answer;
    return MsgBox(message, options, parent, answer, kFontSize, QString(), QString());
}
