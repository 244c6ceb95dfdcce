/*
 * Reads JSON from the front of a text view, with m_rest as the part still unread. Each read takes
 * what it consumed off m_rest. The first failure sets m_failed and empties m_rest, so loops end
 * and later reads find nothing, and callers need not check after each step.
 */
#include "engine/JsonReader.h"

namespace quorvel {

QString JsonReader::string()
{
    static constexpr QStringView escapeLetters = u"bfnrt";
    static constexpr QStringView escapedControls = u"\b\f\n\r\t";
    static constexpr qsizetype hexDigits = 4;

    QStringView raw = rawString();
    QString text;
    for (qsizetype escape = raw.indexOf(u'\\'); escape >= 0; escape = raw.indexOf(u'\\')) {
        text += raw.first(escape);
        // There is always a unit after the backslash, since rawString() does not end a string at
        // an escaped quote.
        const QChar letter = raw[escape + 1];
        raw = raw.sliced(escape + 2);
        if (letter == u'u') {
            // Gives one UTF-16 unit, so a character written as a surrogate pair is put together
            // from two escapes in a row.
            text += QChar(raw.left(hexDigits).toUShort(nullptr, 16));
            raw = raw.mid(hexDigits);
        } else {
            // The two lists match by position, so "n" becomes a line feed. A quote, backslash or
            // slash is not listed and stands for itself.
            const qsizetype control = escapeLetters.indexOf(letter);
            text += control >= 0 ? escapedControls[control] : letter;
        }
    }
    return text.isEmpty() ? raw.toString() : text.append(raw);
}

qint64 JsonReader::integer()
{
    const bool negative = accept(u'-');
    qint64 value = 0;
    qsizetype length = 0;
    bool overflowed = false;
    for (; length < m_rest.size() && m_rest[length] >= u'0' && m_rest[length] <= u'9'; ++length) {
        overflowed |= __builtin_mul_overflow(value, 10, &value);
        overflowed |= __builtin_add_overflow(value, m_rest[length].unicode() - u'0', &value);
    }
    m_rest = m_rest.sliced(length);
    // A fraction or an exponent stays unread, and fails whatever is expected next.
    if (length == 0 || overflowed) {
        fail();
        return 0;
    }
    return negative ? -value : value;
}

void JsonReader::skipValue()
{
    for (qsizetype depth = 0; !m_rest.isEmpty();) {
        const QChar unit = m_rest.front();
        const bool closes = unit == u']' || unit == u'}';
        // At depth 0 a comma or closing bracket belongs to the enclosing value and is left unread.
        if (depth == 0 && (closes || unit == u','))
            return;
        // Strings are passed over whole, so that brackets and commas inside them are not counted.
        if (unit == u'"') {
            rawString();
            continue;
        }
        if (unit == u'[' || unit == u'{')
            ++depth;
        else if (closes)
            --depth;
        m_rest = m_rest.sliced(1);
    }
}

QStringView JsonReader::rawString()
{
    expect(u'"');
    for (qsizetype quote = m_rest.indexOf(u'"'); quote >= 0; quote = m_rest.indexOf(u'"', quote + 1)) {
        qsizetype backslashes = 0;
        while (backslashes < quote && m_rest[quote - backslashes - 1] == u'\\')
            ++backslashes;
        // An even run of backslashes escapes only itself, so the quote after two ends the string,
        // while the quote after one or three belongs to it.
        if (backslashes % 2 == 0) {
            const QStringView raw = m_rest.first(quote);
            m_rest = m_rest.sliced(quote + 1);
            return raw;
        }
    }
    fail();
    return {};
}

bool JsonReader::accept(char16_t unit)
{
    if (!m_rest.startsWith(unit))
        return false;
    m_rest = m_rest.sliced(1);
    return true;
}

void JsonReader::expect(char16_t unit)
{
    if (!accept(unit))
        fail();
}

void JsonReader::fail()
{
    m_failed = true;
    m_rest = {};
}

} // namespace quorvel
