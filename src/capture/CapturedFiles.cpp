#include "capture/CapturedFiles.h"

#include "platform/AtomicFile.h"
#include "platform/Error.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextBoundaryFinder>

#include <filesystem>

namespace quorvel::CapturedFiles {
namespace {

constexpr qsizetype longestPageName = 80;  // characters as the user perceives them
constexpr qsizetype longestFileName = 255; // bytes

QString withHyphens(QString name)
{
    static const QRegularExpression unfit(R"([/:\\\p{Cc}])");
    return name.replace(unfit, "-");
}

QStringList charactersOf(const QString& text)
{
    QStringList characters;
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype start = 0; boundaries.toNextBoundary() > 0; start = boundaries.position())
        characters.append(text.sliced(start, boundaries.position() - start));
    return characters;
}

QString fileName(const QString& name, const QString& ending)
{
    QString fitting;
    for (const QString& character : charactersOf(withHyphens(name))) {
        if (QFile::encodeName(fitting + character + ending).size() > longestFileName)
            break;
        fitting += character;
    }
    return fitting + ending;
}

} // namespace

QString folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Quorvel/Captured Pages";
}

QUrl save(QByteArrayView contents, const QString& name, const QString& extension, const QDateTime& moment)
{
    std::error_code failure;
    std::filesystem::create_directories(QFile::encodeName(folder()).toStdString(), failure);
    if (failure)
        throw Error(qt_error_string(failure.value()));

    const QString stamp = moment.toString(" yyyy-MM-dd HH.mm.ss");
    return QUrl::fromLocalFile(createAtomically(folder(), contents, [&](int attempt) {
        const QString number = attempt == 1 ? QString() : ' ' + QString::number(attempt);
        return fileName(name, stamp + number + '.' + extension);
    }));
}

QString pageName(const QString& title, const QUrl& url)
{
    QString name = title.trimmed();
    if (name.isEmpty())
        name = url.host().isEmpty() ? "Web page" : url.host();
    return charactersOf(name).mid(0, longestPageName).join(QString());
}

} // namespace quorvel::CapturedFiles
