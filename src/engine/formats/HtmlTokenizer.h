#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>

namespace quorvel::Html {

struct Token {
    enum class Kind { end, text, startTag, endTag };

    Kind kind = Kind::end;
    QByteArrayView text; ///< as written, with its character references
    QByteArray name;     ///< in lower case
    QList<std::pair<QByteArrayView, QByteArrayView>> attributes;
    bool selfClosing = false;

    /// The value as written. Null when there is no such attribute.
    QByteArrayView attribute(QByteArrayView attributeName) const;
};

/// Cuts markup into tags and texts as a browser does. Comments and declarations are passed over, and so is
/// the content of scripts, styles and the other elements that hold no text for the page.
class Tokenizer {
public:
    explicit Tokenizer(QByteArrayView markup);

    Token next();

private:
    void readTag(Token& token);
    void skipComment();
    QByteArrayView takeRawText(QByteArrayView name);
    QByteArrayView take(qsizetype length);
    QByteArrayView takeUntil(QByteArrayView stops);
    void skipAll(QByteArrayView characters);

    QByteArrayView m_rest;
    QByteArrayView m_pendingText;
};

/// Turns UTF-8 with references such as "&eacute;" into text.
class CharacterReferences {
public:
    QString resolve(QByteArrayView text);

private:
    QHash<QByteArray, QString> m_known;
};

} // namespace quorvel::Html
