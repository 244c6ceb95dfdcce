#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

/// The character sets that documents were written in before Unicode.
namespace quorvel::Encodings {

inline constexpr int windowsWestern = 1252;
inline constexpr int macRoman = 10000;
/// The code page of fonts whose characters are pictures.
inline constexpr int symbolCodePage = 42;

/// Absent when the name is unknown.
std::optional<QString> decode(QByteArrayView bytes, const QByteArray& charsetName);
/// An unknown code page is taken for Windows-1252.
QString decode(QByteArrayView bytes, int codePage);

/// For the character set of a Windows font. Absent for the default one and for unknown ones.
std::optional<int> codePageOfCharset(int charset);
/// For a Windows language identifier.
int codePageOfLanguage(int language);

/// Word processors keep the characters of symbol fonts in this stretch of the private use area.
constexpr bool isSymbolCode(char16_t code)
{
    return code >= 0xf020 && code <= 0xf0ff;
}

/// The character that the font Symbol shows for the code's low byte; a bullet for the pictures of other
/// fonts.
QChar symbol(char16_t code, const QString& family);

} // namespace quorvel::Encodings
