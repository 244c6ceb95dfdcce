/*
 * Sorts files by name, and by a sample of their bytes where a name says too little. Names are
 * brought to lower case before they are looked up in the extension and file name sets, so entries
 * there must be lower case as well. The sets are built on first use and then shared. Folder names
 * are the exception, being kept in their exact case.
 */
#include "engine/FileKinds.h"

#include "engine/ReadError.h"
#include "engine/RegularFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace quorvel::DocumentText {
namespace {

constexpr qint64 sniffedBytes = 8192;
constexpr qint64 largeTextBytes = 512 * 1024;

const QSet<QString>& codeExtensions()
{
    static const QSet<QString> extensions{
        // Logs and data
        "log", "out", "err", "trace", "json", "jsonl", "ndjson", "xml", "yaml", "yml", "toml", "tsv", "sql",
        // Configuration
        "ini", "conf", "cfg", "config", "cnf", "env", "properties", "plist", "rc", "service", "socket",
        "timer", "htaccess", "vhost", "zone", "list",
        // Markup and subtitles
        "srt", "vtt", "tex", "rst", "adoc", "org", "diff", "patch",
        // Shell and scripting
        "sh", "bash", "zsh", "fish", "ksh", "csh", "command", "ps1", "psm1", "bat", "cmd", "awk", "sed", "pl",
        "pm", "py", "pyw", "rb", "php", "phtml", "inc", "lua", "tcl", "r", "jl",
        // Programming languages
        "rs", "go", "c", "h", "cc", "cpp", "cxx", "hpp", "hh", "m", "mm", "swift", "java", "kt", "kts",
        "scala", "groovy", "gradle", "cs", "fs", "vb", "dart", "zig", "nim", "hs", "ex", "exs", "erl", "clj",
        "ml", "pas", "asm", "s", "v", "vhd", "sol",
        // Web code and templates
        "js", "mjs", "cjs", "jsx", "ts", "tsx", "vue", "svelte", "astro", "css", "scss", "sass", "less",
        "twig", "blade", "erb", "ejs", "hbs", "mustache", "liquid", "jsp", "asp", "aspx", "graphql", "gql",
        // Build and project files
        "cmake", "mk", "make", "dockerfile", "tf", "tfvars", "hcl", "nix", "proto", "lock", "gitignore",
        "editorconfig", "npmrc", "csproj", "sln", "pbxproj", "xcconfig", "entitlements", "strings"};
    return extensions;
}

const QSet<QString>& codeFileNames()
{
    static const QSet<QString> names{"makefile",  "dockerfile",  "gemfile",     "rakefile", "podfile",
                                     "procfile",  "vagrantfile", "jenkinsfile", "license",  "readme",
                                     "changelog", "authors",     "hosts",       "crontab"};
    return names;
}

const QSet<QString>& laidOutExtensions()
{
    static const QSet<QString> extensions{"pdf",  "docx", "doc", "odt",  "rtf",
                                          "rtfd", "html", "htm", "xlsx", "xlsm"};
    return extensions;
}

/// The last part of a path as given, unless cleaning the path could change it.
std::optional<QStringView> plainName(QStringView path)
{
    // Without a slash lastIndexOf() gives -1, so the whole path is the name. "a/b.txt" gives
    // "b.txt", while "a/" gives an empty name and is left to the slower way.
    const QStringView name = path.sliced(path.lastIndexOf(u'/') + 1);
    if (name.isEmpty() || name == u"." || name == u"..")
        return std::nullopt;
    return name;
}

/// A package is a folder, and so may come with a slash at its end.
QString lowerCaseName(const QString& path)
{
    // Asked for every file of a folder, which is mostly named plainly.
    if (const auto name = plainName(path))
        return name->toString().toLower();
    // "/docs/Note.rtfd/" becomes "note.rtfd" here.
    return QDir::cleanPath(path).section('/', -1).toLower();
}

bool isNumeric(const QString& text)
{
    // An empty text has to be refused explicitly, because all_of() is true for no characters. The
    // conversion to UCS-4 lets digits that take two UTF-16 units be tested whole.
    return !text.isEmpty()
        && std::ranges::all_of(text.toUcs4(), [](char32_t character) { return QChar::isNumber(character); });
}

bool isUnusualControl(char byte)
{
    // Bytes from 0x80 up are never counted, whether `char` is signed or not. Escape is let through
    // because logs carry it in terminal colour codes.
    return byte > 0 && byte < ' ' && !QByteArrayView("\t\n\f\r\x1b").contains(byte);
}

} // namespace

const QSet<QString>& supportedExtensions()
{
    static const QSet<QString> extensions
        = laidOutExtensions() + QSet<QString>{"txt", "text", "md", "markdown", "csv"};
    return extensions;
}

const QSet<QString>& skippedFolders()
{
    static const QSet<QString> names{"node_modules", "__pycache__", "DerivedData",
                                     "Pods",         ".build",      "target"};
    return names;
}

QString extensionOf(const QString& path)
{
    if (const auto name = plainName(path)) {
        // "archive.tar.gz" gives "gz" and "README" gives nothing. A leading dot counts too, so
        // ".gitignore" gives "gitignore", which is how such files are found among the code
        // extensions.
        const qsizetype dot = name->lastIndexOf(u'.');
        return dot < 0 ? QString() : name->sliced(dot + 1).toString().toLower();
    }
    const QString name = lowerCaseName(path);
    return name.contains('.') ? name.section('.', -1) : QString();
}

bool hasOwnLayout(const QString& path)
{
    return laidOutExtensions().contains(extensionOf(path));
}

bool isCode(const QString& path)
{
    const QString name = lowerCaseName(path);
    const QString extension = extensionOf(name);
    if (codeExtensions().contains(extension))
        return true;
    if (isNumeric(extension)) {
        // A rotated log, such as system.log.1 or messages.2.
        const QString inner = extensionOf(name.chopped(extension.size() + 1));
        // The number and its dot are cut off and the rest is judged again: "system.log.1" leaves
        // "log", "messages.2" leaves no extension, and both pass. "photo.jpg.1" leaves "jpg" and
        // does not.
        return inner.isEmpty() || codeExtensions().contains(inner);
    }
    return codeFileNames().contains(name);
}

bool looksLikeText(QByteArrayView firstBytes)
{
    // A UTF-16 byte order mark has to be looked for before the test for zero bytes, since UTF-16
    // text in Latin letters is full of them.
    if (firstBytes.startsWith("\xff\xfe") || firstBytes.startsWith("\xfe\xff"))
        return true;
    if (firstBytes.isEmpty() || firstBytes.contains('\0'))
        return false;
    // The sample may end within a character.
    for (qsizetype cut = 0; cut <= 3 && cut < firstBytes.size(); ++cut) {
        // A UTF-8 character has at most four bytes, so an incomplete one at the end leaves no more
        // than three to cut off.
        if (firstBytes.chopped(cut).isValidUtf8())
            return true;
    }
    // Text in an older single-byte encoding is seldom valid UTF-8, so it passes while fewer than
    // one byte in a hundred is an odd control. In a sample of 8192 bytes, 81 still pass and 82 do
    // not.
    return std::ranges::count_if(firstBytes, isUnusualControl) * 100 < firstBytes.size();
}

bool fileLooksLikeText(const QString& path)
{
    try {
        return looksLikeText(RegularFile(path).read(0, sniffedBytes));
    } catch (const ReadError&) {
        return false;
    }
}

bool isLargeText(const QString& path)
{
    // A file of exactly the limit is not large. A missing one has size 0 and so is not large
    // either.
    return !hasOwnLayout(path) && QFileInfo(path).size() > largeTextBytes;
}

} // namespace quorvel::DocumentText
