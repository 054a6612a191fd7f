// The invoke XML codec: the input is read as a call and as a value. What reads must read back the
// same once written out again (a call's name and arguments, a value of any type and depth), and
// writing it a second time must give the same text. The input taken as plain text must also
// read back from a "string" element and from a call's name.

#include "fuzz_support.h"
#include "movie/invoke_xml.h"

#include <QVariantMap>
#include <cmath>

namespace {

// Equal as the codec promises: numbers as doubles (not a number equals not a number, and
// 0 equals -0, which is written "0"), lists item by item, objects key by key.
bool same(const QVariant& a, const QVariant& b)
{
    if (a.typeId() != b.typeId())
        return false;
    switch (a.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return true;
    case QMetaType::Double: {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return (std::isnan(x) && std::isnan(y)) || x == y;
    }
    case QMetaType::QVariantList: {
        const QVariantList x = a.toList();
        const QVariantList y = b.toList();
        if (x.size() != y.size())
            return false;
        for (qsizetype i = 0; i < x.size(); ++i)
            if (!same(x.at(i), y.at(i)))
                return false;
        return true;
    }
    case QMetaType::QVariantMap: {
        const QVariantMap x = a.toMap();
        const QVariantMap y = b.toMap();
        if (x.keys() != y.keys())
            return false;
        for (auto it = x.cbegin(); it != x.cend(); ++it)
            if (!same(it.value(), y.value(it.key())))
                return false;
        return true;
    }
    default:
        return a == b;
    }
}

bool sameList(const QVariantList& a, const QVariantList& b)
{
    return same(QVariant(a), QVariant(b));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    if (const std::optional<InvokeXml::Call> call = InvokeXml::DecodeCall(text)) {
        const QString written = InvokeXml::EncodeCall(call->name, call->arguments);
        const std::optional<InvokeXml::Call> again = InvokeXml::DecodeCall(written);
        if (!again)
            fuzz::Fail("a written call does not read");
        if (again->name != call->name)
            fuzz::Fail("a call's name does not read back");
        if (!sameList(again->arguments, call->arguments))
            fuzz::Fail("a call's arguments do not read back");
        if (InvokeXml::EncodeCall(again->name, again->arguments) != written)
            fuzz::Fail("a call read back is written differently");
    }

    if (const std::optional<QVariant> value = InvokeXml::DecodeValue(text)) {
        const QString written = InvokeXml::EncodeValue(*value);
        const std::optional<QVariant> again = InvokeXml::DecodeValue(written);
        if (!again)
            fuzz::Fail("a written value does not read");
        if (!same(*again, *value))
            fuzz::Fail("a value does not read back");
        if (InvokeXml::EncodeValue(*again) != written)
            fuzz::Fail("a value read back is written differently");
    }

    // Any text as a string value and as a function name: what XML can hold reads back as it
    // was (InvokeXml::Representable), and the rest reads back as that same representable text.
    const QString held = InvokeXml::Representable(text);
    const std::optional<QVariant> string = InvokeXml::DecodeValue(InvokeXml::EncodeValue(text));
    if (!string || string->typeId() != QMetaType::QString || string->toString() != held)
        fuzz::Fail("a text does not read back from a string element");
    const std::optional<InvokeXml::Call> named =
        InvokeXml::DecodeCall(InvokeXml::EncodeCall(text, {text}));
    if (!named || named->name != held || named->arguments.size() != 1 ||
        named->arguments.at(0).toString() != held)
        fuzz::Fail("a text does not read back as a call's name and argument");
    return 0;
}
