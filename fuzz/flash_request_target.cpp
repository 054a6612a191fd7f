// A game movie's calls and the host's replies: the input is read as a game's call, as the
// points of "gameover" and as a movie's answer. A call reads as the invoke codec reads it (its
// name and its first two text arguments) or, when it does not read, as nothing at all. Points
// are the text's number rounded, or -1. Any text sent back as a reply, or as a part of the
// host's "Message" request, reads back as it was (as far as XML can hold it). A movie's number
// stripped of its tags reads as that number.

#include "fuzz_support.h"
#include "movie/flash_request.h"
#include "movie/invoke_xml.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

namespace {

void checkRequest(const QString& text)
{
    const FlashRequest request = DecodeFlashRequest(text);
    const std::optional<InvokeXml::Call> call = InvokeXml::DecodeCall(text);
    if (request.wellFormed != call.has_value())
        fuzz::Fail("a call reads differently as a game's call");
    if (!call) {
        if (!request.command.isEmpty() || !request.info1.isEmpty() || !request.info2.isEmpty())
            fuzz::Fail("a call that does not read has fields");
        return;
    }
    QStringList strings;
    for (const QVariant& argument : call->arguments)
        if (argument.typeId() == QMetaType::QString)
            strings.append(argument.toString());
    if (request.command != call->name || request.info1 != strings.value(0) ||
        request.info2 != strings.value(1))
        fuzz::Fail("a game's call lost its name or text arguments");
    if (request.isGameOver() != (call->name.toLower() == QLatin1String("gameover")))
        fuzz::Fail("the end of a game is misread");
}

void checkPoints(const QString& text)
{
    const int points = GameOverPoints(text);
    bool ok = false;
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    const double number = c.toDouble(text.trimmed(), &ok);
    if (points == -1)
        return;
    if (!ok || !(std::abs(number - points) <= 0.5))
        fuzz::Fail("points are not the text's number rounded");
}

void checkReply(const QString& text)
{
    const std::optional<QVariant> read = InvokeXml::DecodeValue(EncodeFlashReply(text));
    if (!read || read->typeId() != QMetaType::QString ||
        read->toString() != InvokeXml::Representable(text))
        fuzz::Fail("a reply does not read back as its text");
}

void checkMessage(const QStringList& parts)
{
    const QString cmd = parts.value(0);
    const QString info1 = parts.value(1);
    const QString info2 = parts.value(2);
    const std::optional<InvokeXml::Call> call =
        InvokeXml::DecodeCall(MessageRequest(cmd, info1, info2));
    const QVariantList expected{InvokeXml::Representable(cmd), InvokeXml::Representable(info1),
                                InvokeXml::Representable(info2)};
    if (!call || call->name != QLatin1String("Message") || call->arguments != expected)
        fuzz::Fail("the host's message does not read back");
}

// A movie's number answer, as the host reads it: the text without its number tags.
void checkNumberAnswer(const QString& text)
{
    const std::optional<QVariant> value = InvokeXml::DecodeValue(text);
    if (!value || value->typeId() != QMetaType::Double)
        return;
    const double number = value->toDouble();
    const QString stripped = StripNumberTags(InvokeXml::EncodeValue(number));
    bool ok = false;
    const double read = stripped.toDouble(&ok);
    if (std::isnan(number) || std::isinf(number))
        return; // written as NaN or Infinity, which the host does not count as points
    if (!ok || read != number)
        fuzz::Fail("a movie's number does not read back without its tags");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::EnsureApplication(); // for its quiet logging: a call that does not read is logged
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    checkRequest(text);
    checkPoints(text);
    checkReply(text);
    checkNumberAnswer(text);
    StripNumberTags(text);

    // The same text as the parts of a call, split at NUL characters.
    const QStringList parts = text.split(QChar(0));
    checkMessage(parts);
    for (const QString& part : parts.mid(0, 3)) {
        checkPoints(part);
        checkReply(part);
    }
    return 0;
}
