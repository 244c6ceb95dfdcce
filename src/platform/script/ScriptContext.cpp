#include "platform/script/ScriptContext.h"

#include <JavaScriptCore/JavaScript.h>
#include <jsc/jsc.h>

#include <QStringDecoder>

#include <mutex>

// Exported, but declared in headers that are not installed.
extern "C" JSStringRef JSStringCreateWithCharactersNoCopy(const JSChar* units, size_t length);
// JSGarbageCollect() only sets a timer, on a run loop that our threads do not have.
extern "C" void JSSynchronousGarbageCollectForDebugging(JSContextRef context);

namespace quorvel {
namespace {

/// The collector frees dead strings so late that long texts and answers would pile up by the hundred.
constexpr qsizetype charactersBetweenCollections = 4'000'000;
/// Longer texts are copied. Only the pages that a text has reached take up memory.
constexpr qsizetype mostLentUnits = 5 * 1024 * 1024;

using ScriptString = std::unique_ptr<OpaqueJSString, decltype(&JSStringRelease)>;

JSGlobalContextRef createContext()
{
    // Few objects stay alive, so sharing a collection among threads takes longer than doing it on the spot.
    // Options are frozen once there is a context.
    static std::once_flag configured;
    std::call_once(configured, [] {
        jsc_options_set_boolean("useConcurrentGC", false);
        jsc_options_set_uint("numberOfGCMarkers", 1);
    });
    return JSGlobalContextCreate(nullptr);
}

ScriptString scriptString(QStringView text)
{
    // A null pointer would make the null string, which is not the empty one.
    const char16_t* units = text.isNull() ? u"" : text.utf16();
    return {JSStringCreateWithCharacters(reinterpret_cast<const JSChar*>(units), text.size()),
            JSStringRelease};
}

/// The collector looks for values on the stack only, so those kept elsewhere need protecting.
JSValueRef protectedValue(JSContextRef context, const ScriptString& text)
{
    const JSValueRef value = JSValueMakeString(context, text.get());
    JSValueProtect(context, value);
    return value;
}

} // namespace

ScriptAnswer::ScriptAnswer(JSStringRef string)
    : m_string(string, JSStringRelease)
{
}

QStringView ScriptAnswer::text() const
{
    if (!m_string)
        return {};
    return {JSStringGetCharactersPtr(m_string.get()),
            static_cast<qsizetype>(JSStringGetLength(m_string.get()))};
}

std::optional<QString> ScriptAnswer::toString() const
{
    return m_string ? std::optional(text().toString()) : std::nullopt;
}

ScriptContext::ScriptContext(const QString& name, ExceptionHandler exceptionHandler)
    : m_context(createContext())
    , m_exceptionHandler(std::move(exceptionHandler))
    , m_lentUnits(std::make_unique_for_overwrite<char16_t[]>(mostLentUnits))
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
    return answerOf(evaluateValue(source, sourceUrl)).toString();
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
    Values values;
    for (const QStringView argument : arguments)
        values.push_back(copiedString(argument));
    return callWithValues(function, values).toString();
}

ScriptAnswer ScriptContext::callOnText(Function function, QByteArrayView text,
                                       std::initializer_list<QStringView> arguments)
{
    Values values{text.size() <= mostLentUnits ? lentString(text) : copiedString(QString::fromUtf8(text))};
    for (const QStringView argument : arguments)
        values.push_back(copiedString(argument));
    return callWithValues(function, values);
}

JSValueRef ScriptContext::copiedString(QStringView text)
{
    if (m_uncollectedCharacters >= charactersBetweenCollections) {
        JSSynchronousGarbageCollectForDebugging(m_context);
        m_uncollectedCharacters = 0;
    }
    m_uncollectedCharacters += text.size();
    return protectedValue(m_context, scriptString(text));
}

// A copy is made twice on its way into the script, each time in fresh memory: that takes longer than a
// search.
JSValueRef ScriptContext::lentString(QByteArrayView text)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QChar* const units = reinterpret_cast<QChar*>(m_lentUnits.get());
    const qsizetype length = decoder.appendToBuffer(units, text) - units;
    return protectedValue(
        m_context,
        {JSStringCreateWithCharactersNoCopy(reinterpret_cast<JSChar*>(units), length), JSStringRelease});
}

ScriptAnswer ScriptContext::callWithValues(Function function, const Values& values)
{
    JSValueRef exception = nullptr;
    const JSValueRef result = function
        ? JSObjectCallAsFunction(m_context, function, nullptr, values.size(), values.data(), &exception)
        : nullptr;
    handle(exception);
    for (const JSValueRef value : values)
        JSValueUnprotect(m_context, value);
    ScriptAnswer answer = answerOf(result);
    m_uncollectedCharacters += answer.text().size();
    return answer;
}

JSValueRef ScriptContext::evaluateValue(const QString& source, const QUrl& sourceUrl)
{
    JSValueRef exception = nullptr;
    const JSValueRef value = JSEvaluateScript(m_context, scriptString(source).get(), nullptr,
                                              scriptString(sourceUrl.toString()).get(), 1, &exception);
    handle(exception);
    return value;
}

ScriptAnswer ScriptContext::answerOf(JSValueRef value) const
{
    return ScriptAnswer(value ? JSValueToStringCopy(m_context, value, nullptr) : nullptr);
}

void ScriptContext::handle(JSValueRef exception) const
{
    if (exception)
        m_exceptionHandler(answerOf(exception).toString());
}

} // namespace quorvel
