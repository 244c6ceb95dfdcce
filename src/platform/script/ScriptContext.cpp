#include "platform/script/ScriptContext.h"

#include <JavaScriptCore/JavaScript.h>

#include <memory>

// Exported, but declared in a header that is not installed. JSGarbageCollect() only sets a timer, on a run
// loop that our threads do not have.
extern "C" void JSSynchronousGarbageCollectForDebugging(JSContextRef context);

namespace quorvel {
namespace {

/// The collector frees dead strings so late that the slices of a huge text would pile up by the hundred.
constexpr qsizetype charactersBetweenCollections = 4'000'000;

using ScriptString = std::unique_ptr<OpaqueJSString, decltype(&JSStringRelease)>;

ScriptString scriptString(QStringView text)
{
    // A null pointer would make the null string, which is not the empty one.
    const char16_t* units = text.isNull() ? u"" : text.utf16();
    return {JSStringCreateWithCharacters(reinterpret_cast<const JSChar*>(units), text.size()),
            JSStringRelease};
}

} // namespace

ScriptContext::ScriptContext(const QString& name, ExceptionHandler exceptionHandler)
    : m_context(JSGlobalContextCreate(nullptr))
    , m_exceptionHandler(std::move(exceptionHandler))
{
    JSGlobalContextSetName(m_context, scriptString(name).get());
}

ScriptContext::~ScriptContext()
{
    for (const Function function : m_functions)
        JSValueUnprotect(m_context, function);
    JSGlobalContextRelease(m_context);
}

std::optional<QString> ScriptContext::evaluate(const QString& source, const QUrl& sourceUrl)
{
    return toString(evaluateValue(source, sourceUrl));
}

ScriptContext::Function ScriptContext::evaluateFunction(const QString& source)
{
    const JSValueRef value = evaluateValue(source, {});
    const Function function = value ? JSValueToObject(m_context, value, nullptr) : nullptr;
    if (!function || !JSObjectIsFunction(m_context, function))
        return nullptr;
    JSValueProtect(m_context, function);
    m_functions.push_back(function);
    return function;
}

std::optional<QString> ScriptContext::call(Function function, std::initializer_list<QStringView> arguments)
{
    if (!function)
        return std::nullopt;

    if (m_uncollectedCharacters >= charactersBetweenCollections) {
        JSSynchronousGarbageCollectForDebugging(m_context);
        m_uncollectedCharacters = 0;
    }

    // The collector looks for values on the stack only, so those in the vector need protecting.
    std::vector<JSValueRef> values;
    for (const QStringView argument : arguments) {
        const JSValueRef value = JSValueMakeString(m_context, scriptString(argument).get());
        JSValueProtect(m_context, value);
        values.push_back(value);
        m_uncollectedCharacters += argument.size();
    }
    JSValueRef exception = nullptr;
    const JSValueRef result
        = JSObjectCallAsFunction(m_context, function, nullptr, values.size(), values.data(), &exception);
    handle(exception);
    for (const JSValueRef value : values)
        JSValueUnprotect(m_context, value);
    return toString(result);
}

JSValueRef ScriptContext::evaluateValue(const QString& source, const QUrl& sourceUrl)
{
    JSValueRef exception = nullptr;
    const JSValueRef value = JSEvaluateScript(m_context, scriptString(source).get(), nullptr,
                                              scriptString(sourceUrl.toString()).get(), 1, &exception);
    handle(exception);
    return value;
}

std::optional<QString> ScriptContext::toString(JSValueRef value) const
{
    const ScriptString text(value ? JSValueToStringCopy(m_context, value, nullptr) : nullptr,
                            JSStringRelease);
    if (!text)
        return std::nullopt;
    return QString(reinterpret_cast<const QChar*>(JSStringGetCharactersPtr(text.get())),
                   static_cast<qsizetype>(JSStringGetLength(text.get())));
}

void ScriptContext::handle(JSValueRef exception) const
{
    if (exception)
        m_exceptionHandler(toString(exception));
}

} // namespace quorvel
