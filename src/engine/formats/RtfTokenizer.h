#pragma once

#include <QByteArrayView>

#include <optional>
#include <string_view>

namespace quorvel::Rtf {

struct Token {
    enum class Kind { end, open, close, control, bytes };

    Kind kind = Kind::end;
    /// A control word or symbol without its backslash, or bytes of text with their escapes undone.
    std::string_view text;
    std::optional<int> parameter;
};

class Tokenizer {
public:
    explicit Tokenizer(QByteArrayView source);

    /// The token's text stays valid as long as the source does.
    Token next();
    Token peek() const { return Tokenizer(*this).next(); }
    /// Passes over what is left of the current group and gives it. The closing brace comes next.
    QByteArrayView takeGroup();

private:
    Token control();
    std::optional<int> parameter();

    const char* m_at;
    const char* m_end;
};

} // namespace quorvel::Rtf
