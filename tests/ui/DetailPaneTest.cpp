/*
 * Follows the pane for the selected document through invitation, progress, failure and result, and
 * checks the cards in which its matches are listed. Documents are written, added and selected
 * through the shared fixture, then looked for as visible widgets or names. The lists make rows and
 * cards only near the view, so tests scroll with keys and look widgets up again after moving. Box
 * heights are compared to the pixel.
 */
#include "ui/detail/DetailPane.h"

#include "ui/DocumentsTest.h"
#include "ui/detail/CopyOptions.h"
#include "ui/detail/Invitation.h"
#include "ui/detail/MatchesList.h"
#include "ui/detail/SnippetRow.h"
#include "ui/detail/TermMatches.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QMenu>
#include <QScrollBar>

namespace quorvel {
namespace {

using test::eventually;
using testing::ElementsAre;

constexpr auto gripName = "Resize the list of matches";

class Detail : public test::DocumentsTest {
protected:
    QStringList matches() const { return test::shownNames(the<MatchesList>()); }
    int boxHeight() const { return control("Matches of red").height(); }
    QScrollBar& boxScrollBar() const
    {
        return *the<TermMatches>().findChild<LazyList*>()->verticalScrollBar();
    }
    void doubleClickGrip() { QTest::mouseDClick(&control(gripName), Qt::LeftButton); }

    static QByteArray numberedLines(int count)
    {
        QByteArray text;
        for (int line = 1; line <= count; ++line)
            text += "red " + QByteArray::number(line) + '\n';
        return text;
    }
};

TEST_F(Detail, InvitesThenFollowsADocumentThroughReadingToItsResultOrFailure)
{
    setWords("red");
    reads.hold();
    model->add({write("1 slow.txt", "red"), write("2 <u>.pdf"), write("3 quick.txt", "blue")});
    ASSERT_TRUE(eventually([&] { return reads.held().size() == 2; }));
    reads.release(reads.held().indexOf("3 quick.txt"));
    ASSERT_TRUE(
        eventually([&] { return model->readingCount() == 1 && model->file(url("1 slow.txt"))->progress; }));

    model->setSelection(std::nullopt);
    // Of the three documents only the third has a result: the first is still held and the second
    // has failed. The click on the invitation goes past both.
    QTest::mouseClick(&the<Invitation>(), Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(selected(), "3 quick.txt");
    EXPECT_TRUE(shows("0 of 1 words · 0 matches"));

    model->setSelection(url("2 <u>.pdf"));
    EXPECT_THAT(test::shownNames(the<DetailPane>()),
                ElementsAre("Couldn’t read 2 <u>.pdf", "Couldn't read this file"));
    model->setSelection(url("1 slow.txt"));
    EXPECT_THAT(test::shownNames(the<DetailPane>()), ElementsAre("held"));
    reads.releaseAll();
    settle();
    EXPECT_TRUE(shows("1 of 1 words · 1 match"));
}

TEST_F(Detail, ListsMissingWordsThenACardForEachFoundOneAndFollowsTheWords)
{
    setWords("<i>gone, red, absent, R&D");
    select("one.txt", "<b>red</b> R&D");
    EXPECT_THAT(matches(),
                ElementsAre("Missing: <i>gone, absent", "red", "1 match", "<b>red</b> R&D", "R&D", "1 match",
                            "<b>red</b> R&D"));

    setWords("red");
    EXPECT_THAT(matches(), ElementsAre("red", "1 match", "<b>red</b> R&D"));

    model->setColor("#0000FF", 0);
    const QImage picture = the<SnippetRow>().grab().toImage();
    // A 32-bit image has no padding between its rows, so its pixels can be walked as one array.
    const auto* pixels = reinterpret_cast<const QRgb*>(picture.constBits());
    EXPECT_GT(std::count(pixels, pixels + picture.width() * picture.height(), qRgb(0, 0, 255)), 50);
}

TEST_F(Detail, ASnippetWrapsEvenWithoutSpacesAndCanBeCopied)
{
    const QString unbroken(300, 'm');
    SnippetRow wrapping({unbroken, "red", unbroken}, Qt::yellow);
    EXPECT_GT(wrapping.heightForWidth(500), 5 * SnippetRow::usualHeight());

    setWords("red");
    select("one.txt", "Roses are red");
    SnippetRow& row = the<SnippetRow>();
    const QPoint start = row.mapTo(window, QPoint(0, 5));
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, start + QPoint(row.width() - 1, 0));
    QTest::mouseMove(window->windowHandle(), start);
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, start);
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "Roses are red");

    QTest::mouseDClick(&row, Qt::LeftButton, {}, {8, 5});
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "Roses");
}

TEST_F(Detail, MoreThanFourMatchesGetABoxThatItsGripResizes)
{
    setWords("red");
    select("four.txt", numberedLines(4));
    EXPECT_EQ(shown<SnippetRow>().size(), 4);
    EXPECT_FALSE(shows(gripName));

    settings->set("detailSplit", 0.0);
    select("thirty.txt", numberedLines(30));
    EXPECT_EQ(boxHeight(), 180);
    doubleClickGrip();
    // A double click fits the box to its 30 rows: 30 * 24 + 20 = 740. The next one returns it to
    // 180.
    EXPECT_EQ(boxHeight(), 740);
    doubleClickGrip();
    EXPECT_EQ(boxHeight(), 180);
    // Each drag starts from the height the last one left: 180 - 500 stops at 80, 80 + 50 gives
    // 130, and 130 + 9000 stops at 4000.
    for (const auto& [distance, height] : {std::pair(-500, 80), std::pair(50, 130), std::pair(9000, 4000)}) {
        // Called only for its side effect, which lets the layout come to rest before the place of
        // the grip is worked out.
        shown<TermMatches>();
        drag(control(gripName), distance);
        EXPECT_EQ(boxHeight(), height);
    }

    select("five.txt", numberedLines(5));
    // The chosen height goes along to the next document but is forgotten once nothing is selected.
    EXPECT_EQ(boxHeight(), 4000);
    model->setSelection(std::nullopt);
    model->setSelection(url("five.txt"));
    EXPECT_EQ(boxHeight(), 180);
}

TEST_F(Detail, TheLastOfThousandsOfSnippetsIsReachedThoughFewExistAtATime)
{
    setWords("red");
    select("long.txt", numberedLines(2500));
    const Snippet last = model->selectedFile()->result->terms[0].snippets.last();
    // Also checks, on each call, that fewer than 40 rows are showing. The last row counts only if
    // no part of it is cut off.
    const auto showsLastSnippet = [&] {
        const QList<SnippetRow*> rows = shown<SnippetRow>();
        EXPECT_LT(rows.size(), 40);
        return !rows.isEmpty() && rows.last()->text() == last.before + last.match + last.after
            && rows.last()->visibleRegion() == rows.last()->rect();
    };
    EXPECT_TRUE(shows("2500 matches"));
    EXPECT_TRUE(shows("+ 500 more"));
    EXPECT_FALSE(showsLastSnippet());

    control("Matches of red").setFocus();
    press(Qt::Key_End);
    EXPECT_TRUE(showsLastSnippet());

    const int offset = 1000;
    boxScrollBar().setValue(offset);
    model->setColor("#0000FF", 0);
    EXPECT_NEAR(boxScrollBar().value(), offset, 60);

    doubleClickGrip();
    // Only 2000 of the 2500 matches have a snippet, so the full height is 2000 * 24 + 20 = 48020,
    // far above the 4000 where a drag stops.
    EXPECT_EQ(boxHeight(), 48020);
    the<MatchesList>().setFocus();
    QScrollBar& bar = *the<MatchesList>().verticalScrollBar();
    // The box now shows its full height, so the outer list does the scrolling. Its maximum ends
    // the loop if the row is never found.
    while (!showsLastSnippet() && bar.value() < bar.maximum())
        press(Qt::Key_PageDown);
    EXPECT_TRUE(showsLastSnippet());
}

TEST_F(Detail, CardsOfManyWordsAreMadeOnlyInViewAndScrollWithoutJumps)
{
    QStringList words;
    // The closing x keeps a short word from matching inside a longer one, as w1 would in w10.
    for (int number = 0; number < 300; ++number)
        words.append(QString("w%1x").arg(number));
    setWords(words.join('\n'));
    select("all.txt", words.join(' ').toUtf8());
    the<MatchesList>().setFocus();

    press(Qt::Key_End);
    EXPECT_TRUE(matches().contains("w299x"));
    EXPECT_LT(shown<TermMatches>().size(), 12);
    for (int step = 0; step < 30; ++step) {
        // The first card changes as the list scrolls, so it is looked up anew. It must move by
        // exactly one step, even when a card above it has just been made.
        const TermMatches* card = shown<TermMatches>().first();
        const int before = card->y();
        press(Qt::Key_Up);
        EXPECT_EQ(card->y() - before, the<MatchesList>().verticalScrollBar()->singleStep());
    }

    select("other.txt", words.join(", ").toUtf8());
    EXPECT_EQ(matches().value(0), "w0x");
}

TEST_F(Detail, TheHeaderActsOnTheDocumentAndFitsANarrowWindow)
{
    setWords("red");
    select("one.txt", "red");
    window->resize(window->minimumWidth(), window->height());
    const DetailPane& pane = the<DetailPane>();
    // A button passes only if it has at least the size it asks for and no part of it is covered or
    // cut off.
    for (const QAbstractButton* button : pane.findChildren<QAbstractButton*>()) {
        if (button->isVisible())
            EXPECT_EQ(button->visibleRegion(),
                      QRect(QPoint(), button->sizeHint().expandedTo(button->size())));
    }

    click("Open");
    click("Show in Folder");
    EXPECT_EQ(opened.urls, QList({url("one.txt"), QUrl::fromLocalFile(folder.path() + '/')}));
    click("Print");
    EXPECT_TRUE(eventually([&] { return dialogs.printJobs.size() == 1; }));
    click("Export PDF");
    EXPECT_TRUE(eventually([&] { return dialogs.savePanels.size() == 1; }));
}

TEST_F(Detail, CopyOptionsAgreeInEveryMenu)
{
    select("one.txt", "red");
    QMenu other;
    CopyOptions::addNumberings(other, *model);

    // The button bears the name of the current style, so it is Rectangle here and Hand-Painted the
    // second time.
    test::chooseInMenu("Hand-Painted", [&] { click("Rectangle"); });
    EXPECT_EQ(model->highlightStyle(), HighlightStyle::marker);
    other.actions().last()->trigger();
    // The returned items show the state before the choice, so the tick is still at the value set
    // through the other menu.
    EXPECT_THAT(test::chooseInMenu("Number Each Word", [&] { click("Hand-Painted"); }),
                ElementsAre("Rectangle", "Rounded", "Pill", "✓ Hand-Painted", "No Numbers",
                            "Number Each Word", "✓ Number All Matches"));
    EXPECT_EQ(model->copyNumbering(), CopyNumbering::perWord);
    EXPECT_TRUE(other.actions()[1]->isChecked());
}

} // namespace
} // namespace quorvel
