/*
 * Builds an invoke request for a movie function one argument at a time and hands it to a
 * MoviePlayer, showing any failure through the presenter. The two free functions send the host's
 * "Message" request without that box. create resets the name, the arguments and any recorded
 * argument error, so one CFlashCall can be reused for several calls.
 */
#include "movie/cflash_call.h"

#include "app/message_presenter.h"
#include "movie/flash_request.h"
#include "movie/invoke_xml.h"
#include "movie/movie_player.h"

CFlashCall::CFlashCall(MessagePresenter& presenter) : m_presenter(presenter) {}

void CFlashCall::create(const QString& funcName)
{
    m_funcName = funcName;
    m_arguments.clear();
    m_error.clear();
}

void CFlashCall::addArgument(const QString& value, const QString& argType)
{
    // A type that is not an element name is not stored. Only the first such type is remembered, so
    // the reported reason names the earliest bad argument.
    if (!InvokeXml::IsElementName(argType)) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("\"%1\" is not an argument type.").arg(argType);
        return;
    }
    m_arguments.emplace_back(argType, value);
}

QString CFlashCall::xml() const
{
    QString elements;
    // Elements go out in the order they were added.
    for (const auto& [type, value] : m_arguments)
        elements += InvokeXml::Element(type, value);
    return InvokeXml::WrapCall(m_funcName, elements);
}

QString CFlashCall::callFunction(MoviePlayer& ShockwaveFlash1)
{
    // The request is built even when an argument error is recorded, so that the box can show it.
    const QString request = xml();
    QString error = m_error;
    QString answer;
    // A recorded argument error stops the call before it reaches the player.
    if (error.isEmpty())
        answer = ShockwaveFlash1.CallFunction(request, &error);
    if (error.isEmpty())
        return answer;
    // A failed call gives empty text, which the caller cannot tell apart from an empty answer.
    m_presenter.Ask(QStringLiteral("Error: ") + error + QLatin1String("\r\n") + request,
                    MsgBoxOption::OkOnly);
    return {};
}

QString MessageToFlash(MoviePlayer& ShockwaveFlash1, const QString& cmd, const QString& info1,
                       const QString& info2)
{
    // No error pointer is given and no presenter is involved here, unlike callFunction.
    return ShockwaveFlash1.CallFunction(MessageRequest(cmd, info1, info2));
}

QString SendFlashGameMessage(MoviePlayer& ShockwaveFlash1, const QString& cmd,
                             const QVariant& info1, const QVariant& info2)
{
    return StripNumberTags(MessageToFlash(ShockwaveFlash1, cmd, MessageArgumentText(info1),
                                          MessageArgumentText(info2)));
}
