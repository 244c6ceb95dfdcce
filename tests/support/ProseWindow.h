#pragma once

#include "support/TestDesktop.h"

namespace quorvel::test {

/// A real application that shows a page of prose with some sought words in it, and where exactly those stand.
struct ProseWindow {
    enum class Application { xterm, mousepad, chromium };
    enum class Shade { light, dark };

    struct Options {
        Application application = Application::xterm;
        Shade shade = Shade::light;
        QSize size = {1280, 900}; ///< in points
        int lines = 38;
    };

    static QStringList soughtWords();
    static QString prose(int lines, int firstLine = 0);
    /// The text with blanks in place of the sought words.
    static QString blanked(QString text);
    /// The rectangles in which two pictures of level lines of text differ.
    static QList<QRect> differences(const QImage& first, const QImage& second);

    /// Leaves the window active, drawn and at rest.
    static ProseWindow open(TestDesktop& desktop, const Options& options);

    /// How many of the words are painted over in `now`, a screenshot of the window.
    qsizetype coveredWords(const QImage& now) const;

    TestDesktop::Window id = 0;
    QImage picture;     ///< as the application drew it
    QList<QRect> words; ///< the ink of each sought word, in pixels from the window's top left
};

} // namespace quorvel::test
