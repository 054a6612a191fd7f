/*
 * Carries calls between a movie's script engine and the host in both directions. Values are
 * converted between script values and QVariant, and between QVariant and invoke XML. The
 * constructor wraps this QObject in a small script object, so movie code reaches addCallback and
 * callHost. callFunction runs a registered callback inside a try/catch wrapper. callHost emits
 * outgoingCall and reads its answer from a stack of reply slots, so nested calls each get their
 * own answer. Both directions count depth, and idle is emitted when the outermost call returns.
 */
#include "movie/external_interface.h"

#include "movie/invoke_xml.h"
#include "movie/logging.h"

#include <QJSEngine>
#include <QJSValueIterator>

namespace {

// Limits of what a movie's value may hold when it is written out: a value that holds itself,
// or a huge structure, is cut off rather than hanging or exhausting the host.
constexpr int kMaxDepth = 64;
// The count runs across the whole conversion of one value, not per array or object.
constexpr int kMaxItems = 100000;

// m_items accumulates, so each value is converted by a fresh instance.
class ToVariant {
public:
    QVariant operator()(const QJSValue& value) { return convert(value, 0); }

private:
    QVariant convert(const QJSValue& value, int depth)
    {
        // Undefined values and functions become an invalid QVariant.
        if (value.isUndefined() || value.isCallable())
            return {};
        // Null is kept as a nullptr variant, which toScript turns back into null.
        if (value.isNull())
            return QVariant::fromValue(nullptr);
        if (value.isBool())
            return value.toBool();
        if (value.isNumber())
            return value.toNumber();
        // Dates, errors, regexps, QObjects and anything that is not an object become text. Only
        // arrays and plain objects recurse.
        if (value.isString() || value.isDate() || value.isQObject() || value.isRegExp() ||
            value.isError() || !value.isObject())
            return value.toString();
        // Beyond either limit, the nested array or object becomes an invalid variant.
        if (depth >= kMaxDepth || m_items >= kMaxItems)
            return {};
        if (value.isArray()) {
            const qint64 length = value.property(QStringLiteral("length")).toInt();
            QVariantList list;
            // Each element counts toward kMaxItems, so the list may stop short of length once the
            // limit is reached.
            for (qint64 i = 0; i < length && m_items < kMaxItems; ++i, ++m_items)
                list.append(convert(value.property(quint32(i)), depth + 1));
            return list;
        }
        QVariantMap map;
        QJSValueIterator it(value);
        // Properties are counted the same way as array elements.
        while (it.hasNext() && m_items < kMaxItems) {
            it.next();
            ++m_items;
            map.insert(it.name(), convert(it.value(), depth + 1));
        }
        return map;
    }

    int m_items = 0;
};

// Only invalid, null, bool, double, list and map variants keep their kind. Every other variant,
// integers included, becomes a script string.
QJSValue toScript(QJSEngine& engine, const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return QJSValue(QJSValue::UndefinedValue);
    case QMetaType::Nullptr:
        return QJSValue(QJSValue::NullValue);
    case QMetaType::Bool:
        return QJSValue(value.toBool());
    case QMetaType::Double:
        return QJSValue(value.toDouble());
    case QMetaType::QVariantList: {
        const QVariantList items = value.toList();
        QJSValue array = engine.newArray(quint32(items.size()));
        for (qsizetype i = 0; i < items.size(); ++i)
            array.setProperty(quint32(i), toScript(engine, items.at(i)));
        return array;
    }
    case QMetaType::QVariantMap: {
        const QVariantMap items = value.toMap();
        QJSValue object = engine.newObject();
        for (auto it = items.cbegin(); it != items.cend(); ++it)
            object.setProperty(it.key(), toScript(engine, it.value()));
        return object;
    }
    default:
        return QJSValue(value.toString());
    }
}

} // namespace

ExternalInterface::ExternalInterface(QJSEngine& engine, QObject* parent)
    : QObject(parent), m_engine(engine)
{
    // The wrapper turns the name into a string and gathers the remaining arguments into an array,
    // so callHost always receives (name, args).
    const QJSValue makeObject = m_engine.evaluate(QStringLiteral(
        "(function (bridge) { return {"
        "  addCallback: function (name, fn) { bridge.addCallback(String(name), fn); },"
        "  call: function (name) {"
        "    return bridge.callHost(String(name), Array.prototype.slice.call(arguments, 1));"
        "  } }; })"));
    // The QObject wrapper of this is what exposes the Q_INVOKABLE members to the script.
    m_scriptObject = makeObject.call({m_engine.newQObject(this)});
    // A callback that throws must not look like one that returned what it threw.
    m_invoke = m_engine.evaluate(
        QStringLiteral("(function (fn, args) {"
                       "  try { return { ok: true, value: fn.apply(null, args) }; }"
                       "  catch (e) {"
                       "    var text = 'an exception';"
                       "    try { text = String(e); } catch (ignored) {}"
                       "    return { ok: false, error: text };"
                       "  } })"));
}

QString ExternalInterface::callFunction(const QString& request, QString& error)
{
    error.clear();
    QString why;
    const std::optional<InvokeXml::Call> call = InvokeXml::DecodeCall(request, &why);
    if (!call) {
        error = QStringLiteral("The request does not read: %1").arg(why);
        return {};
    }
    // An unknown name yields an undefined QJSValue, which is not callable, so it falls into this
    // error.
    const QJSValue function = m_callbacks.value(call->name);
    if (!function.isCallable()) {
        error = QStringLiteral("The movie has no function \"%1\".").arg(call->name);
        return {};
    }
    QJSValue arguments = m_engine.newArray(quint32(call->arguments.size()));
    for (qsizetype i = 0; i < call->arguments.size(); ++i)
        arguments.setProperty(quint32(i), toScript(m_engine, call->arguments.at(i)));

    // depth is raised around the call so that a movie calling the host from inside the callback
    // still counts as busy. leave() may emit idle before the outcome is read.
    ++m_depth;
    const QJSValue outcome = m_invoke.call({function, arguments});
    leave();
    if (!outcome.property(QStringLiteral("ok")).toBool()) {
        // When the call itself throws, QJSValue::call returns the thrown value, and an error
        // object's own text is then the reason.
        const QString reason = outcome.isError()
                                   ? outcome.toString()
                                   : outcome.property(QStringLiteral("error")).toString();
        error = QStringLiteral("The movie's function \"%1\" failed: %2").arg(call->name, reason);
        return {};
    }
    // The callback's value is converted with fresh item limits, and its parts beyond those limits
    // are dropped.
    return InvokeXml::EncodeValue(ToVariant()(outcome.property(QStringLiteral("value"))));
}

void ExternalInterface::setReturnValue(const QString& reply)
{
    // With no call in progress there is no slot to fill.
    if (m_replies.isEmpty()) {
        qCWarning(lcMovie) << "A return value outside a movie's call is ignored:" << reply;
        return;
    }
    // Only the innermost slot is filled, and a second answer to the same call replaces the first.
    m_replies.last() = {reply, true};
}

void ExternalInterface::clear()
{
    m_callbacks.clear();
}

void ExternalInterface::addCallback(const QString& name, const QJSValue& function)
{
    if (!function.isCallable()) {
        qCWarning(lcMovie) << "The movie registered" << name << "without a function";
        return;
    }
    m_callbacks.insert(name, function);
}

QJSValue ExternalInterface::callHost(const QString& name, const QJSValue& arguments)
{
    // While closed, nothing is emitted and depth does not change.
    if (m_closed)
        return QJSValue(QJSValue::UndefinedValue);
    QVariantList values;
    const int count = arguments.property(QStringLiteral("length")).toInt();
    for (int i = 0; i < count; ++i)
        values.append(ToVariant()(arguments.property(quint32(i))));
    const QString request = InvokeXml::EncodeCall(name, values);

    // The slot is pushed before the emit so that a receiver answering inside the emit finds it.
    m_replies.append(Reply{});
    ++m_depth;
    // Exceptions from receivers are caught here so that the slot is always popped and depth always
    // restored.
    try {
        emit outgoingCall(request);
    } catch (const std::exception& e) {
        qCWarning(lcMovie) << "The host failed to answer" << request << ":" << e.what();
    } catch (...) {
        qCWarning(lcMovie) << "The host failed to answer" << request;
    }
    const Reply reply = m_replies.takeLast();
    leave();

    // A call nobody answered gives undefined.
    if (!reply.given)
        return QJSValue(QJSValue::UndefinedValue);
    QString why;
    const std::optional<QVariant> value = InvokeXml::DecodeValue(reply.xml, &why);
    if (!value) {
        qCWarning(lcMovie) << "The host's answer does not read:" << why << reply.xml;
        return QJSValue(QJSValue::UndefinedValue);
    }
    return toScript(m_engine, *value);
}

void ExternalInterface::leave()
{
    // idle fires only when the outermost call returns, whichever direction it went.
    if (--m_depth == 0)
        emit idle();
}
