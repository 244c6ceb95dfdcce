#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

struct OpaqueJSContext;
struct OpaqueJSString;
struct OpaqueJSValue;

namespace quorvel {

/// A string that a script gave. It needs its context no longer, and may be handed to another thread.
class ScriptAnswer {
public:
    /// Takes over the string, which is null when the script gave none.
    explicit ScriptAnswer(OpaqueJSString* string = nullptr);

    /// Empty when the script gave none.
    QStringView text() const;
    std::optional<QString> toString() const;

private:
    std::unique_ptr<OpaqueJSString, void (*)(OpaqueJSString*)> m_string;
};

/// A JavaScript context that takes and gives strings. Make, use and destroy it on one thread, and not on the
/// main one: the garbage collector's timers run on that thread and wait there for any running script.
class ScriptContext {
public:
    /// A function of the script, valid for as long as its context.
    using Function = OpaqueJSValue*;
    /// Gets the exception's string value, if it has one.
    using ExceptionHandler = std::function<void(const std::optional<QString>& exception)>;

    ScriptContext(const QString& name, ExceptionHandler exceptionHandler);
    ~ScriptContext();
    Q_DISABLE_COPY_MOVE(ScriptContext)

    /// The value as a string; absent after an exception.
    std::optional<QString> evaluate(const QString& source, const QUrl& sourceUrl = {});
    /// Null unless the value is a function.
    Function evaluateFunction(const QString& source);
    /// The result as a string; absent after an exception, and when there is no function.
    std::optional<QString> call(Function function, std::initializer_list<QStringView> arguments);
    /// As `call`, with a UTF-8 text before the other arguments. The script reads the text where it was
    /// decoded, and the next one takes its place, so the script must keep no part of it beyond the call.
    ScriptAnswer callOnText(Function function, QByteArrayView text,
                            std::initializer_list<QStringView> arguments);

private:
    /// The values are protected from the collector until `callWithValues` has used them.
    using Values = std::vector<const OpaqueJSValue*>;

    const OpaqueJSValue* copiedString(QStringView text);
    const OpaqueJSValue* lentString(QByteArrayView text);
    ScriptAnswer callWithValues(Function function, const Values& values);
    const OpaqueJSValue* evaluateValue(const QString& source, const QUrl& sourceUrl);
    ScriptAnswer answerOf(const OpaqueJSValue* value) const;
    void handle(const OpaqueJSValue* exception) const;

    OpaqueJSContext* m_context;
    ExceptionHandler m_exceptionHandler;
    std::vector<Function> m_functions;
    qsizetype m_uncollectedCharacters = 0;
    /// Never moved or freed before the context: dead strings still point into it.
    std::unique_ptr<char16_t[]> m_lentUnits;
};

} // namespace quorvel
