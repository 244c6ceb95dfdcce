/*
 * Cuts RTF source into braces, control words and runs of text, moving one pointer forward through
 * bytes it does not own. next() handles braces and plain text itself and hands what follows a
 * backslash to control(), which calls parameter() for the number after a word. takeGroup() runs on
 * next() too, so escaped braces and binary data do not upset its count.
 */
#include "engine/formats/RtfTokenizer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace quorvel::Rtf {
namespace {

using enum Token::Kind;

bool isLetter(char character)
{
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
}

bool isLineEnd(char character)
{
    return character == '\n' || character == '\r';
}

bool isSyntax(char character)
{
    return character == '\\' || character == '{' || character == '}';
}

// An escaped byte does not stand in the source as such, so its view points into a static table
// that outlives the token.
std::string_view singleByte(uchar value)
{
    static const auto all = [] {
        std::array<char, 256> values;
        for (size_t index = 0; index < values.size(); ++index)
            values[index] = char(index);
        return values;
    }();
    return {&all[value], 1};
}

} // namespace

Tokenizer::Tokenizer(QByteArrayView source)
    : m_at(source.begin())
    , m_end(source.end())
{
}

Token Tokenizer::next()
{
    m_at = std::find_if_not(m_at, m_end, isLineEnd);
    if (m_at == m_end)
        return {};
    const char* const start = m_at++;
    if (*start == '{' || *start == '}')
        return {.kind = *start == '{' ? open : close};
    if (*start == '\\')
        return control();
    m_at = std::find_if(m_at, m_end,
                        [](char character) { return isSyntax(character) || isLineEnd(character); });
    return {.kind = bytes, .text = {start, m_at}};
}

QByteArrayView Tokenizer::takeGroup()
{
    const char* const start = m_at;
    // For a rest of a{b}c} the depth goes 0, 1, 0, -1. Stepping back to the last brace leaves it
    // for the caller's next token.
    for (qint64 depth = 0;;) {
        const char* const before = m_at;
        const Token::Kind kind = next().kind;
        depth += (kind == open) - (kind == close);
        if (kind == end || depth < 0) {
            m_at = before;
            return {start, before};
        }
    }
}

Token Tokenizer::control()
{
    if (m_at == m_end)
        return {};
    const char* const start = m_at++;
    if (isSyntax(*start))
        return {.kind = bytes, .text = {start, 1}};
    if (isLineEnd(*start))
        return {.kind = Token::Kind::control, .text = "par"};
    if (*start == '\'') {
        uchar value = 0;
        m_at = std::from_chars(m_at, m_at + std::min<qint64>(2, m_end - m_at), value, 16).ptr;
        return {.kind = bytes, .text = singleByte(value)};
    }
    if (!isLetter(*start))
        return {.kind = Token::Kind::control, .text = {start, 1}};

    m_at = std::find_if_not(m_at, m_end, isLetter);
    // Braced initialisers are evaluated from left to right, so the text ends at m_at before
    // parameter() moves it past the number.
    const Token word{Token::Kind::control, {start, m_at}, parameter()};
    if (m_at < m_end && *m_at == ' ')
        ++m_at;
    // Binary data may contain braces and backslashes, so it is jumped over unread, at most to the
    // end of the source.
    if (word.text == "bin")
        m_at += std::clamp<qint64>(word.parameter.value_or(0), 0, m_end - m_at);
    return word;
}

std::optional<int> Tokenizer::parameter()
{
    int number = 0;
    // Without digits the pointer stays put and the result is absent. A number too large for int is
    // passed over and reads as 0.
    const char* const start = std::exchange(m_at, std::from_chars(m_at, m_end, number).ptr);
    return m_at == start ? std::nullopt : std::optional(number);
}

} // namespace quorvel::Rtf
