/*
 * Cuts markup into tokens by moving one view, m_rest, forward over the bytes, with take as the
 * step that shortens it. Token texts and attributes are views into the caller's bytes, which must
 * therefore outlive both the tokenizer and its tokens; the tag name is a copy. Character
 * references are left as written, and CharacterReferences resolves them separately with the help
 * of Gumbo.
 */
#include "engine/formats/HtmlTokenizer.h"

#include <QSet>

#include <algorithm>
#include <gumbo.h>

namespace quorvel::Html {
namespace {

constexpr QByteArrayView spaces = " \t\n\r\f";
constexpr QByteArrayView nameEnds = " \t\n\r\f/>";

bool isLetter(char character)
{
    // Setting bit 0x20 turns "A" to "Z" into lower case and moves no other character into the
    // range: "@" becomes a backtick, just below "a".
    return (character | 0x20) >= 'a' && (character | 0x20) <= 'z';
}

bool equalsIgnoringCase(QByteArrayView left, QByteArrayView right)
{
    return left.size() == right.size() && left.compare(right, Qt::CaseInsensitive) == 0;
}

/// Whether `markup` begins with the whole tag name `name`.
bool startsWithName(QByteArrayView markup, QByteArrayView name)
{
    // The name must be followed by a character that ends it, so "scripts" is not taken for
    // "script". The strict size check makes that character readable.
    return markup.size() > name.size() && equalsIgnoringCase(markup.first(name.size()), name)
        && nameEnds.contains(markup[name.size()]);
}

/// Gumbo knows every name and its quirks. It gets nothing but the reference, because its tree construction
/// aborts the process on some misplaced tags and takes quadratic time on unclosed ones.
QString lookUp(const QByteArray& reference)
{
    const QByteArray markup = "<body>" + reference;
    GumboOutput* const output
        = gumbo_parse_with_options(&kGumboDefaultOptions, markup.constData(), markup.size());
    const GumboNode* node = output->root;
    // Gumbo adds elements of its own, such as a head, so the way to the reference is the last
    // child at each depth.
    while (node->type == GUMBO_NODE_ELEMENT && node->v.element.children.length > 0)
        node = static_cast<GumboNode*>(node->v.element.children.data[node->v.element.children.length - 1]);
    const QString text = node->type == GUMBO_NODE_ELEMENT ? QString() : QString::fromUtf8(node->v.text.text);
    // The node's text belongs to the output, so it has to be copied before this call.
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return text;
}

/// The length of what may be a reference at the start of `text`.
qsizetype referenceLength(QByteArrayView text)
{
    // Numbers are cut before they can overflow.
    const bool isNumber = text.startsWith("&#");
    // The longest name in HTML, CounterClockwiseContourIntegral, has 31 letters and just fits with
    // its ampersand. The largest code point, "&#x10FFFF", takes 9 of the 10.
    const qsizetype longest = std::min<qsizetype>(text.size(), isNumber ? 10 : 32);
    qsizetype length = isNumber ? 2 : 1;
    while (length < longest && (isLetter(text[length]) || (text[length] >= '0' && text[length] <= '9')))
        ++length;
    // The comparison adds 1 for a closing semicolon: "&amp;" gives 4 + 1, "&amp" gives 4.
    return length + text.sliced(length).startsWith(';');
}

} // namespace

QByteArrayView Token::attribute(QByteArrayView attributeName) const
{
    // The first of several attributes with the same name wins, as in browsers.
    const auto found = std::ranges::find_if(
        attributes, [&](const auto& pair) { return equalsIgnoringCase(pair.first, attributeName); });
    return found == attributes.end() ? QByteArrayView() : found->second;
}

Tokenizer::Tokenizer(QByteArrayView markup)
    : m_rest(markup)
{
}

Token Tokenizer::next()
{
    using enum Token::Kind;
    // The content of a textarea or xmp was read along with its start tag and is handed out once,
    // before the end tag that still waits in m_rest.
    if (!m_pendingText.isEmpty())
        return {.kind = text, .text = std::exchange(m_pendingText, {})};

    while (!m_rest.isEmpty()) {
        // With more than two characters left, m_rest[2] can be read below. A shorter remainder
        // such as "<b" comes out as text.
        const char second = m_rest.size() > 2 && m_rest[0] == '<' ? m_rest[1] : '\0';
        if (isLetter(second) || (second == '/' && isLetter(m_rest[2]))) {
            Token token{.kind = second == '/' ? endTag : startTag};
            take(second == '/' ? 2 : 1);
            readTag(token);
            return token;
        }
        // In "a < b" the sign opens no tag. Searching from 1 steps over it, so the loop moves on
        // and the sign stays in the text.
        if (second != '!' && second != '?' && second != '/')
            return {.kind = text, .text = take(m_rest.indexOf('<', 1))};
        skipComment();
    }
    return {};
}

void Tokenizer::readTag(Token& token)
{
    token.name = takeUntil(nameEnds).toByteArray().toLower();
    for (skipAll(spaces); !m_rest.isEmpty() && m_rest[0] != '>'; skipAll(spaces)) {
        const QByteArrayView first = take(1);
        // Any attribute after the slash resets this, so it stays true just for a slash that comes
        // last.
        token.selfClosing = first[0] == '/';
        if (token.selfClosing)
            continue;
        // The first character belongs to the name whatever it is, even "=", so each round consumes
        // something. Both views lie side by side in the same bytes and can be joined.
        const QByteArrayView name(first.begin(), takeUntil(" \t\n\r\f/>=").end());
        // Empty but not null, which tells an attribute without a value from an absent one.
        QByteArrayView value = "";
        skipAll(spaces);
        if (m_rest.startsWith('=')) {
            take(1);
            skipAll(spaces);
            if (m_rest.startsWith('"') || m_rest.startsWith('\'')) {
                const char quote = take(1)[0];
                value = take(m_rest.indexOf(quote));
                take(1);
            } else {
                // A slash does not end an unquoted value, so a path such as a/b stays whole.
                value = takeUntil(" \t\n\r\f>");
            }
        }
        token.attributes.emplace_back(name, value);
    }
    take(1);

    static const QSet<QByteArray> unseen{"script", "style", "title", "iframe", "noembed"};
    if (token.kind != Token::Kind::startTag || token.selfClosing)
        return;
    // The content goes as one piece, since a "<" in it starts no tag. The end tag stays in m_rest
    // and becomes the next token.
    if (unseen.contains(token.name))
        takeRawText(token.name);
    else if (token.name == "textarea" || token.name == "xmp")
        m_pendingText = takeRawText(token.name);
}

void Tokenizer::skipComment()
{
    if (!m_rest.startsWith("<!--")) {
        take(m_rest.indexOf('>'));
        take(1);
        return;
    }
    // The dashes that open a comment may also close it.
    take(2);
    // Jumps from dash to dash; searching from 1 guarantees progress, and without another dash the
    // rest is consumed.
    while (!m_rest.isEmpty() && !m_rest.startsWith("-->") && !m_rest.startsWith("--!>"))
        take(m_rest.indexOf('-', 1));
    take(m_rest.startsWith("-->") ? 3 : 4);
}

QByteArrayView Tokenizer::takeRawText(QByteArrayView name)
{
    // Within a comment, a script may write out another script, end tag and all.
    bool inComment = false;
    bool inWrittenScript = false;
    for (qsizetype at = 0; at < m_rest.size(); ++at) {
        const QByteArrayView here = m_rest.sliced(at);
        if (inComment && here.startsWith("-->"))
            inComment = inWrittenScript = false;
        if (here[0] != '<')
            continue;
        // The first end tag after a written script clears the flag and is passed over; the next
        // one ends the content. The name is tested first so that other tags leave the flag alone.
        if (here.startsWith("</") && startsWithName(here.sliced(2), name)
            && !std::exchange(inWrittenScript, false))
            return take(at);
        inComment |= name == QByteArrayView("script") && here.startsWith("<!--");
        inWrittenScript |= inComment && startsWithName(here.sliced(1), name);
    }
    return take(-1);
}

/// All that is left when `length` is negative or too great.
QByteArrayView Tokenizer::take(qsizetype length)
{
    // A failed indexOf gives -1 and can be passed straight in: an unclosed construct then runs to
    // the end of the markup.
    const QByteArrayView taken = length < 0 || length > m_rest.size() ? m_rest : m_rest.first(length);
    m_rest = m_rest.sliced(taken.size());
    return taken;
}

QByteArrayView Tokenizer::takeUntil(QByteArrayView stops)
{
    return take(std::ranges::find_first_of(m_rest, stops) - m_rest.begin());
}

void Tokenizer::skipAll(QByteArrayView characters)
{
    while (!m_rest.isEmpty() && characters.contains(m_rest[0]))
        take(1);
}

QString CharacterReferences::resolve(QByteArrayView text)
{
    QString resolved;
    for (qsizetype at; (at = text.indexOf('&')) >= 0;) {
        const QByteArray reference = text.sliced(at, referenceLength(text.sliced(at))).toByteArray();
        // Each lookup costs a whole Gumbo parse, so results are kept by the reference as written.
        auto known = m_known.find(reference);
        if (known == m_known.end())
            known = m_known.insert(reference, lookUp(reference));
        resolved += QString::fromUtf8(text.first(at)) + *known;
        text = text.sliced(at + reference.size());
    }
    return resolved += QString::fromUtf8(text);
}

} // namespace quorvel::Html
