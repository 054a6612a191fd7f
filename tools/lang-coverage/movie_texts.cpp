/*
 * Finds the first "property var texts:" declaration in QML source and cuts out the expression
 * after it by scanning brackets, quotes and comments. It evaluates that expression in a fresh
 * QJSEngine and records, for each language property, the names of its texts in iteration order.
 * nullopt means there is no table; a result with error set means the table could not be cut out or
 * evaluated.
 */
#include "movie_texts.h"

#include <QJSEngine>
#include <QJSValue>
#include <QJSValueIterator>
#include <QRegularExpression>

namespace {

// The index just past the expression that starts at from (its brackets closed, or the end of
// its line when it has none at the top); -1 when the text ends first.
qsizetype ExpressionEnd(const QString& text, qsizetype from)
{
    // Only bracket nesting is tracked; the three bracket kinds are not told apart.
    int depth = 0;
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Quoted text is skipped, and a backslash skips the character after it, so brackets inside
        // strings never count; an unclosed quote gives -1.
        if (c == u'"' || c == u'\'' || c == u'`') {
            for (++i; i < text.size() && text.at(i) != c; ++i)
                if (text.at(i) == u'\\')
                    ++i;
            if (i >= text.size())
                return -1;
        } else if (c == u'/' && i + 1 < text.size() && text.at(i + 1) == u'/') {
            i = text.indexOf(u'\n', i);
            if (i < 0)
                return -1;
            // At the top level, a line comment ends the expression at its newline.
            if (depth == 0)
                return i;
        } else if (c == u'/' && i + 1 < text.size() && text.at(i + 1) == u'*') {
            i = text.indexOf(QStringLiteral("*/"), i + 2);
            if (i < 0)
                return -1;
            // Leaves i on the comment's closing '/'.
            ++i;
        } else if (c == u'(' || c == u'[' || c == u'{') {
            ++depth;
        } else if (c == u')' || c == u']' || c == u'}') {
            // Closing the outermost bracket ends the expression just after it: for "{EN:{a:1}} x"
            // the result is the index past the second '}'. A stray closer at the top level ends
            // the expression before it.
            if (--depth == 0)
                return i + 1;
            if (depth < 0)
                return i;
        } else if ((c == u'\n' || c == u';') && depth == 0 && i > from) {
            return i;
        }
    }
    return -1;
}

} // namespace

std::optional<MovieTexts> ReadMovieTexts(const QString& qmlSource)
{
    static const QRegularExpression start(QStringLiteral(R"(\bproperty\s+var\s+texts\s*:\s*)"));
    const QRegularExpressionMatch found = start.match(qmlSource);
    if (!found.hasMatch())
        return std::nullopt;
    MovieTexts table;
    const qsizetype end = ExpressionEnd(qmlSource, found.capturedEnd());
    if (end < 0) {
        table.error = QStringLiteral("the text table does not end");
        return table;
    }
    const QString expression = qmlSource.mid(found.capturedEnd(), end - found.capturedEnd());

    QJSEngine engine;
    // The parentheses make a leading '{' read as an object literal rather than a block.
    const QJSValue value = engine.evaluate(u'(' + expression + u')');
    if (value.isError()) {
        table.error = QStringLiteral("the text table cannot be read: ") + value.toString();
        return table;
    }
    // Arrays are objects to QJSValue, so they are excluded explicitly; null and primitives fail
    // isObject.
    if (!value.isObject() || value.isArray()) {
        table.error = QStringLiteral("the text table is not an object of languages");
        return table;
    }
    QJSValueIterator languages(value);
    while (languages.hasNext()) {
        languages.next();
        QStringList names;
        QJSValueIterator texts(languages.value());
        while (texts.hasNext()) {
            texts.next();
            // A text whose value is undefined is left out, so "a: undefined" counts as missing. A
            // language whose value is not an object yields no names.
            if (!texts.value().isUndefined())
                names << texts.name();
        }
        table.keys.insert(languages.name(), names);
    }
    return table;
}
