/*
 * Times a helper program that writes highlighted copies of one manual, and weighs the files it
 * leaves. A scan in this process counts the matches first; that count names the first figure and
 * divides the second. The plain copy comes before the numbered one, as its time and size are the
 * peers of the later figures.
 */
#include "Measuring.h"

#include "engine/CoreEngine.h"
#include "support/TemporaryFolder.h"

#include <QFileInfo>

namespace quorvel::bench {
namespace {

constexpr auto manual = "/usr/share/R/doc/manual/R-exts.pdf";

void measureCopies()
{
    // Common enough for some 20,000 matches.
    const QStringList terms = {"the", "to", "a", "of", "is", "and", "in", "be", "for", "that", "R"};
    const QString probe = builtProgram("quorvel-probe");
    const qint64 highlights
        = CoreEngine().scan(outputOf(probe, {"read", manual}), terms, {}).result().value().total;

    const test::TemporaryFolder folder;
    const QString words = folder.write("words.txt", terms.join('\n').toUtf8());
    const QString copy = folder.path("copy.pdf");
    // Several runs write the same file and the least time is kept; the last copy stays in the
    // folder for the sizes below.
    const double plainSeconds = secondsFor(probe, {"copy", words, manual, copy});
    report({.name = QString("Copy R-exts.pdf with %1 highlights").arg(highlights),
            .ours = plainSeconds,
            .peerName = "reading it",
            .peer = secondsFor(probe, {"read", manual}),
            .aimedRatio = 4});
    // The growth is shared out over the matches: 4,000,000 bytes more for 20,000 matches would be
    // 200 B each, a ratio of 0.5 to the limit.
    report({.name = "Size added by each highlight",
            .ours = static_cast<double>(QFileInfo(copy).size() - QFileInfo(manual).size()) / highlights,
            .peerName = "limit",
            .peer = 400,
            .unit = "B"});

    const QString numbered = folder.path("numbered.pdf");
    report({.name = "Copy it with every match numbered",
            .ours = secondsFor(probe, {"copy", words, manual, numbered, "rectangle", "all"}),
            .peerName = "without numbers",
            .peer = plainSeconds,
            .aimedRatio = 1.5});
    constexpr double megabyte = 1e6;
    report({.name = "Size of the numbered copy",
            .ours = static_cast<double>(QFileInfo(numbered).size()) / megabyte,
            .peerName = "without numbers",
            .peer = static_cast<double>(QFileInfo(copy).size()) / megabyte,
            .unit = "MB",
            .aimedRatio = 1.5});
}

const Section copies("copies", measureCopies);

} // namespace
} // namespace quorvel::bench
