/*
 * Decodes a game movie's calls to the host and builds the host's requests and replies, all in the
 * invoke XML of InvokeXml. The point reading and the tag stripping are plain text handling.
 */
#include "movie/flash_request.h"

#include "app/app_error.h"
#include "app/rounding.h"
#include "movie/invoke_xml.h"
#include "movie/logging.h"

#include <QLocale>

bool FlashRequest::isGameOver() const
{
    return command.compare(QLatin1String("gameover"), Qt::CaseInsensitive) == 0;
}

FlashRequest DecodeFlashRequest(const QString& request)
{
    FlashRequest result;
    QString error;
    const std::optional<InvokeXml::Call> call = InvokeXml::DecodeCall(request, &error);
    if (!call) {
        // A call that does not read keeps wellFormed false and every field empty.
        qCWarning(lcMovie) << "A movie's call does not read:" << error << request;
        return result;
    }
    result.wellFormed = true;
    result.command = call->name;
    int found = 0;
    // Only string arguments fill info1 and then info2. For example, (number 5, "a", "b", "c")
    // gives info1 "a" and info2 "b".
    for (const QVariant& argument : call->arguments) {
        if (argument.typeId() != QMetaType::QString)
            continue;
        if (found == 0)
            result.info1 = argument.toString();
        else
            result.info2 = argument.toString();
        if (++found == 2)
            break;
    }
    return result;
}

int GameOverPoints(const QString& info1)
{
    // The C locale makes "." the decimal point whatever the user's locale is.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator); // "12,5" is no number, not 125
    bool ok = false;
    // Surrounding spaces are trimmed first, so " 12 " reads as 12.
    const double points = c.toDouble(info1.trimmed(), &ok);
    if (!ok)
        return -1;
    try {
        return RoundToInt(points);
    } catch (const AppError&) {
        return -1; // beyond 32 bits, infinite or not a number
    }
}

QString EncodeFlashReply(const QString& reply)
{
    return QLatin1String("<string>") + InvokeXml::Escape(reply) + QLatin1String("</string>");
}

QString GameOverReply()
{
    return QStringLiteral("<string>0</string>");
}

QString MessageRequest(const QString& cmd, const QString& info1, const QString& info2)
{
    return InvokeXml::EncodeCall(QStringLiteral("Message"), {cmd, info1, info2});
}

QString MessageArgumentText(const QVariant& info)
{
    // Invalid and null variants give empty text rather than the text of their conversion.
    if (!info.isValid() || info.isNull())
        return QString();
    return info.toString();
}

QString StripNumberTags(const QString& reply)
{
    QString stripped = reply;
    // The two tags are removed separately, so a lone opening or closing tag is removed as well.
    stripped.remove(QLatin1String("<number>"), Qt::CaseInsensitive);
    stripped.remove(QLatin1String("</number>"), Qt::CaseInsensitive);
    return stripped;
}
