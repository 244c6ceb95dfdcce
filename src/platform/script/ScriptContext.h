#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

struct OpaqueJSContext;
struct OpaqueJSValue;

namespace quorvel {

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

private:
    const OpaqueJSValue* evaluateValue(const QString& source, const QUrl& sourceUrl);
    std::optional<QString> toString(const OpaqueJSValue* value) const;
    void handle(const OpaqueJSValue* exception) const;

    OpaqueJSContext* m_context;
    ExceptionHandler m_exceptionHandler;
    std::vector<Function> m_functions;
    qsizetype m_uncollectedCharacters = 0;
};

} // namespace quorvel
