#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>

// The text form of calls between the host and a movie, in both directions.
//
// A call, without an XML declaration:
//   <invoke name="Message"><arguments><string>start</string><string>2</string>
//   <string>EN</string></arguments></invoke>
// A value: <string>text</string>, <number>150</number>, <true/>, <false/>, <null/>,
//   <undefined/>, <array><property id="0">value</property>...</array>,
//   <object><property id="key">value</property>...</object>.
//
// Text is written with the escapes &amp; &lt; &gt; and &#13; for a carriage return (inside an
// attribute also &quot;, &#9; and &#10;, which the parser would otherwise turn into spaces) and
// nothing else; an empty text gives an empty element (<string/>). A character that XML cannot
// hold at all (a control character other than tab, line feed and carriage return, U+FFFE,
// U+FFFF, half of a surrogate pair) is written as U+FFFD. So every text reads back as
// Representable(text). Reading goes through an XML parser, so any well-formed spelling of the
// same content reads the same (character references, CDATA, <string></string>), and line ends
// written as such read as "\n".
//
// Values are held as QVariant: an invalid QVariant is undefined, std::nullptr_t is null, then
// bool, any number type (numbers read back as double), QString, QVariantList (an array) and
// QVariantMap (an object). Other types are written as their text, or as undefined when they have
// none.
namespace InvokeXml {

struct Call {
    QString name;
    QVariantList arguments;
};

// Text with "&", "<", ">" and a carriage return escaped, and the characters XML cannot hold
// replaced by U+FFFD.
QString Escape(const QString& text);

// The text as it reads back once written: each character XML cannot hold becomes U+FFFD.
QString Representable(const QString& text);

// <type>escaped text</type>, or <type/> for empty text. type must be an XML name.
QString Element(const QString& type, const QString& text);

// True when name can be an element's name.
bool IsElementName(const QString& name);

QString EncodeCall(const QString& name, const QVariantList& arguments);
// A call whose argument elements are already written (argumentsXml, one element per argument).
QString WrapCall(const QString& name, const QString& argumentsXml);
QString EncodeValue(const QVariant& value);

// nullopt when the text is not well-formed XML, or is not one invoke element (DecodeCall) or
// one value element (DecodeValue); error, when given, receives the reason. Inside a call,
// children of "invoke" other than "arguments" are skipped, and an element of an unknown type
// counts as one undefined argument.
std::optional<Call> DecodeCall(const QString& xml, QString* error = nullptr);
std::optional<QVariant> DecodeValue(const QString& xml, QString* error = nullptr);

} // namespace InvokeXml
