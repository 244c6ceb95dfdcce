#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <type_traits>

namespace quorvel {

/// Reads the compact JSON that the script engine writes, straight into the caller's values. A scan's answer
/// can hold a million strings, and a QJsonDocument on the way would take longer than the scan itself.
///
/// Anything other than what the caller asks for fails the whole reading: from then on every value is empty.
class JsonReader {
public:
    /// Gives what `read` makes of the text, unless the reading failed or left something over.
    template <typename Read>
    static auto decode(QStringView json, Read read) -> std::optional<std::invoke_result_t<Read, JsonReader&>>
    {
        JsonReader reader(json);
        auto value = std::invoke(read, reader);
        if (reader.m_failed || !reader.m_rest.isEmpty())
            return std::nullopt;
        return value;
    }

    QString string();
    qint64 integer();
    void skipValue();

    /// The values that `readElement` makes of an array's elements.
    template <typename Read>
    auto array(Read readElement)
    {
        QList<std::invoke_result_t<Read, JsonReader&>> elements;
        sequence(u'[', u']', [&] { elements.append(std::invoke(readElement, *this)); });
        return elements;
    }

    /// Calls `readElement` for each of an array's elements, keeping nothing.
    template <typename Read>
    void each(Read readElement)
    {
        sequence(u'[', u']', [&] { std::invoke(readElement, *this); });
    }

    /// Calls `readMember` with each key. It reads the value and gives true, or gives false to have it
    /// skipped. The object must hold `memberCount` of the members that it reads.
    template <typename Read>
    void object(int memberCount, Read readMember)
    {
        sequence(u'{', u'}', [&] {
            const QStringView key = rawString();
            expect(u':');
            if (readMember(key))
                --memberCount;
            else
                skipValue();
        });
        if (memberCount != 0)
            fail();
    }

private:
    explicit JsonReader(QStringView json)
        : m_rest(json)
    {
    }

    template <typename Read>
    void sequence(char16_t opening, char16_t closing, Read readItem)
    {
        expect(opening);
        if (m_failed || accept(closing))
            return;
        do {
            readItem();
        } while (accept(u','));
        expect(closing);
    }

    /// A string as it stands between its quotes, escapes and all.
    QStringView rawString();
    bool accept(char16_t unit);
    void expect(char16_t unit);
    void fail();

    QStringView m_rest;
    bool m_failed = false;
};

} // namespace quorvel
