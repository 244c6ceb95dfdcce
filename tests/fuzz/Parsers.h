#pragma once

#include <QByteArray>

/// Each hands any bytes to one parser. They may throw ReadError; anything else that goes wrong is a finding.
namespace quorvel::fuzz {

void plainText(const QByteArray& input);
void zip(const QByteArray& input);
void html(const QByteArray& input);
void mhtml(const QByteArray& input);
void rtf(const QByteArray& input);
void doc(const QByteArray& input);

// These take the XML parts of a package with a zero byte between them, since hardly any change to compressed
// data gets past the decompressor.
void workbook(const QByteArray& input);
void docx(const QByteArray& input);
void odt(const QByteArray& input);

} // namespace quorvel::fuzz
