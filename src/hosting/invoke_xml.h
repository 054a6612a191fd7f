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
// Text is written with the escapes &amp; &lt; &gt; (and &quot; inside the name attribute) and
// nothing else; an empty text gives an empty element (<string/>). Reading goes through an XML
// parser, so any well-formed spelling of the same content reads the same (character references,
// CDATA, <string></string>), and line ends read as "\n".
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

// Text with "&", "<" and ">" escaped.
QString Escape(const QString& text);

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
