/*
 * Opens a real application on a page of prose and finds the exact pixels of certain words in it,
 * without reading any text. Two windows are opened with the same layout, one of them lacking the
 * words, and the rectangles in which their screenshots differ are the words. Both must be placed
 * alike and have stopped changing before the comparison counts. The picture kept from then is what
 * coveredWords() later measures a new screenshot against.
 */
#include "support/ProseWindow.h"

#include "platform/Error.h"
#include "support/Waiting.h"

#include <QRegularExpression>

#include <algorithm>

namespace quorvel::test {
namespace {

using Application = ProseWindow::Application;

enum class Words { shown, blanked };

// The longest line of prose(), in characters. The terminal is opened one column wider, and one row
// taller than the text for the cursor after the last line feed, so nothing wraps or scrolls at
// that size.
constexpr int columns = 120;

// Matches whole words in any case, so "License" counts and "licensed" does not. webPage() needs
// the captured group.
QRegularExpression soughtPattern()
{
    return QRegularExpression("\\b(" + ProseWindow::soughtWords().join('|') + ")\\b",
                              QRegularExpression::CaseInsensitiveOption);
}

} // namespace

QString ProseWindow::blanked(QString text)
{
    // The matches run over a copy while `text` changes. Each word gives way to as many blanks,
    // seven for "license", so later offsets still hold and the rest of the line stays put.
    for (const QRegularExpressionMatch& match : soughtPattern().globalMatch(QString(text)))
        text.replace(match.capturedStart(), match.capturedLength(), QString(match.capturedLength(), ' '));
    return text;
}

namespace {

QString webPage(const QString& title, const QString& text, Words words, bool dark)
{
    // Hidden spans keep their width, which blanks would not in a proportional font. The prose is
    // escaped before the spans go in, so that they remain tags, and all four values are filled in
    // at once, so a percent sign in the prose is not taken for a placeholder.
    return QString("<title>%1</title><style>body { font: 16px/22px sans-serif; white-space: pre; "
                   "color-scheme: %2; "
                   "color: CanvasText; background: Canvas } span { visibility: %3 }</style>%4")
        .arg(title, dark ? "dark" : "light", words == Words::shown ? "visible" : "hidden",
             text.toHtmlEscaped().replace(soughtPattern(), "<span>\\1</span>"));
}

TestDesktop::Window openWindow(TestDesktop& desktop, const ProseWindow::Options& options, Words words)
{
    static int windowCount = 0;
    // Windows are found by a part of their title. The closing x keeps "prose1x" from matching
    // "prose10x".
    const QString title = QString("prose%1x").arg(++windowCount);
    const bool dark = options.shade == ProseWindow::Shade::dark;
    const QString prose = ProseWindow::prose(options.lines);
    const QString text = words == Words::shown ? prose : ProseWindow::blanked(prose);

    switch (options.application) {
    case Application::xterm:
        // After the file, cat goes on to read the terminal because of the "-", which keeps the
        // window open.
        return desktop.open(title, "xterm",
                            {"-T", title, "-fa", "DejaVu Sans Mono", "-fs", "11", "-geometry",
                             QString("%1x%2").arg(columns + 1).arg(options.lines + 1), "-bg",
                             dark ? "black" : "white", "-fg", dark ? "gray85" : "black", "-e", "cat",
                             desktop.home().write(title, text.toUtf8()), "-"});
    case Application::mousepad:
        // A blinking cursor or an animation would keep restingPicture() from seeing two equal
        // screenshots.
        desktop.home().write(".config/gtk-3.0/settings.ini",
                             "[Settings]\ngtk-cursor-blink=0\ngtk-enable-animations=0\n");
        return desktop.open(title, "mousepad",
                            {"--disable-server", desktop.home().write(title, text.toUtf8())},
                            {{"GTK_THEME", dark ? "Adwaita:dark" : "Adwaita"}});
    case Application::chromium:
        // Each window has its own profile, as Chromium would otherwise hand the second page to the
        // process already running. The page gets the full prose either way, since webPage() does
        // the hiding.
        return desktop.open(
            title, "chromium",
            {"--no-sandbox", "--test-type", "--no-first-run", "--disable-gpu",
             "--disable-background-networking", "--user-data-dir=" + desktop.home().path("profile-" + title),
             "--app=file://"
                 + desktop.home().write(title + ".html", webPage(title, prose, words, dark).toUtf8())});
    }
    Q_UNREACHABLE();
}

// Takes screenshots until two in a row are equal, and gives a null image if that never happens.
// The window is activated first because a screenshot includes whatever lies over it.
QImage restingPicture(TestDesktop& desktop, TestDesktop::Window window)
{
    desktop.activate(window);
    QImage picture;
    const auto isAtRest = [&] {
        const QImage earlier = std::exchange(picture, desktop.screenshot(window));
        return picture == earlier;
    };
    return eventually(isAtRest) ? picture : QImage();
}

} // namespace

// Cuts the pictures into bands of adjoining rows that differ, one for each line of text, then goes
// through each band column by column and splits it into words at wide gaps. Pictures of different
// sizes give no rectangles.
QList<QRect> ProseWindow::differences(const QImage& first, const QImage& second)
{
    QList<QRect> found;
    const auto differs = [&](int x, int y) { return first.pixel(x, y) != second.pixel(x, y); };
    const auto rowDiffers = [&](int y) {
        return y < first.height()
            && std::memcmp(first.scanLine(y), second.scanLine(y), first.bytesPerLine()) != 0;
    };

    // Row `end` is already known to be equal, so the next band starts after it. Where row `top` is
    // equal itself, the band is empty.
    for (int top = 0, end = 0; first.size() == second.size() && top < first.height(); top = end + 1) {
        for (end = top; rowDiffers(end);)
            ++end;
        const qsizetype inEarlierLines = found.size();
        for (int x = 0; x < first.width(); ++x) {
            for (int y = top; y < end; ++y) {
                if (!differs(x, y))
                    continue;
                // The letters of a word stand closer together than the line is tall.
                if (found.size() == inEarlierLines || x - found.last().right() > end - top)
                    found.emplaceBack();
                found.last() |= QRect(x, y, 1, 1);
            }
        }
    }
    return found;
}

QStringList ProseWindow::soughtWords()
{
    return {"work", "license", "software", "copyright", "program"};
}

QString ProseWindow::prose(int lines, int firstLine)
{
    // Real prose that every Debian system has.
    QString text = QString(contentsOf("/usr/share/common-licenses/GPL-3")).simplified();
    text = text.mid(text.indexOf("Preamble"));
    // Breaks at the last space that leaves at most 120 characters on the line. This works because
    // simplified() has made every run of white space a single space.
    text.replace(QRegularExpression(QString("(.{1,%1}) ").arg(columns)), "\\1\n");
    return text.section('\n', firstLine, firstLine + lines - 1) + '\n';
}

ProseWindow ProseWindow::open(TestDesktop& desktop, const Options& options)
{
    // The words are where the window differs from a twin that leaves them out.
    const TestDesktop::Window twin = openWindow(desktop, options, Words::blanked);
    ProseWindow window;
    window.id = openWindow(desktop, options, Words::shown);
    // Equal places and sizes give both windows the same layout, without which differences() would
    // find more than the words.
    for (const TestDesktop::Window each : {twin, window.id})
        desktop.place(each, {40, 40}, options.size * desktop.scale());

    const qsizetype wordCount = prose(options.lines).count(soughtPattern());
    // The number of rectangles must match exactly, so words that are missing, split or merged mean
    // another round. The picture must also equal that of the round before, so the first round
    // never suffices. The twin is photographed first, which leaves the real window active.
    const auto bothAreDrawn = [&] {
        const QImage without = restingPicture(desktop, twin);
        const QImage earlier = std::exchange(window.picture, restingPicture(desktop, window.id));
        window.words = differences(window.picture, without);
        return window.words.size() == wordCount && window.picture == earlier;
    };
    if (!eventually(bothAreDrawn))
        throw Error(QString("Found %1 of the %2 sought words").arg(window.words.size()).arg(wordCount));
    return window;
}

// A word counts only if every inner pixel has changed. One pixel that kept its colour, or that
// lies outside `now`, rules it out.
qsizetype ProseWindow::coveredWords(const QImage& now) const
{
    return std::ranges::count_if(words, [&](const QRect& word) {
        // The outermost pixels are the faint ones that smooth the letters.
        const QRect ink = word.adjusted(1, 1, -1, -1);
        for (int y = ink.top(); y <= ink.bottom(); ++y) {
            for (int x = ink.left(); x <= ink.right(); ++x) {
                if (!now.valid(x, y) || now.pixel(x, y) == picture.pixel(x, y))
                    return false;
            }
        }
        return true;
    });
}

} // namespace quorvel::test
