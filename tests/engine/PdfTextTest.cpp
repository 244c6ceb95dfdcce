/*
 * Builds small PDFs in a temporary folder and checks the text, progress lines and failures that
 * come back for them. The fixture's extract() writes a document, reads it and gathers the progress
 * in m_progress, so a test looks at m_progress after that call. The test of failures goes round
 * extract(), as it needs several paths at once.
 */
#include "engine/PdfText.h"

#include "support/PdfFixtures.h"
#include "support/TemporaryFolder.h"
#include "support/Testing.h"

#include <QFile>

#include <sys/stat.h>

namespace quorvel {
namespace {

using namespace test;
using DocumentText::Failure;

class PdfText : public testing::Test {
protected:
    DocumentText::Extracted extract(const QByteArray& pdf)
    {
        return DocumentText::extract(m_folder.write("document.PDF", pdf),
                                     [this](const QString& line) { m_progress += line; });
    }

    TemporaryFolder m_folder;
    QStringList m_progress;
};

TEST_F(PdfText, RecognisesTheScannedPageAmongTextPages)
{
    const auto extracted = extract(pdfWithPages({{.text = "The first page has its own text."},
                                                 scannedPage("A scanned letter\nin two lines"),
                                                 {.text = "So has the third and last one."}}));

    EXPECT_EQ(extracted.text,
              "The first page has its own text.\n\nA scanned letter\nin two lines\n\nSo has the third and "
              "last one.");
    EXPECT_TRUE(extracted.usedOCR);
    // The count covers just the pages put through OCR, so one scanned page among three reads as 1
    // of 1.
    EXPECT_EQ(m_progress, QStringList{"OCR page 1 of 1"});
}

TEST_F(PdfText, KeepsTheOrderOfALongDocumentAndTriesOnlyItsFirstHundredEmptyPages)
{
    QList<PdfFixturePage> pages;
    QByteArrayList expected;
    for (int page = 0; page < 240; ++page) {
        // Odd pages are empty, 120 in all, yet keep their place in the join: the texts of pages 0
        // and 2 stand four line breaks apart.
        expected += page % 2 ? QByteArray() : "This is the text of page " + QByteArray::number(page);
        pages += {.text = expected.last(), .mediaBox = {0, 0, 300, 100}};
    }

    const auto extracted = extract(pdfWithPages(pages));

    EXPECT_EQ(extracted.text, expected.join("\n\n"));
    // False although 100 pages were tried, because these blank pages gave OCR nothing to add.
    EXPECT_FALSE(extracted.usedOCR);
    ASSERT_EQ(m_progress.size(), 100);
    EXPECT_EQ(m_progress.last(), "OCR page 100 of 100");
}

TEST_F(PdfText, APageTooLargeToPictureKeepsItsOwnText)
{
    const auto extracted = extract(pdfWithPages({{.text = "Poster", .mediaBox = {0, 0, 2800, 2800}}}));

    EXPECT_EQ(extracted.text, "Poster");
    EXPECT_FALSE(extracted.usedOCR);
    EXPECT_EQ(extract(pdfWithPages({})).text, "");
}

TEST_F(PdfText, NearlyEmptyMeansFewerThanTwentyCharactersAsAReaderCountsThem)
{
    EXPECT_TRUE(PicturedPage::isNearlyEmpty(" \n" + QString(19, 'a') + "\n "));
    // Each e with its combining accent is two QChars, so 38 of them count as 19 characters.
    EXPECT_TRUE(PicturedPage::isNearlyEmpty(QString("e\u0301").repeated(19)));
    EXPECT_FALSE(PicturedPage::isNearlyEmpty(QString(20, 'a')));
}

TEST_F(PdfText, SaysWhyAFileCannotBeRead)
{
    // Opening a pipe that has no writer normally blocks, so it has to be turned away before that,
    // or this test hangs.
    ASSERT_EQ(mkfifo(QFile::encodeName(m_folder.path("pipe.pdf")), 0600), 0);
    const std::pair<QString, Failure> cases[] = {
        {m_folder.write("locked.pdf", lockedPdf()), Failure::locked},
        {m_folder.write("empty.pdf", ""), Failure::unreadable},
        {m_folder.write("misnamed.pdf", "Only a note."), Failure::unreadable},
        {m_folder.path("missing.pdf"), Failure::unreadable},
        {m_folder.path("pipe.pdf"), Failure::unreadable},
    };

    testing::internal::CaptureStderr();
    for (const auto& [path, failure] : cases) {
        EXPECT_THAT([file = path] { DocumentText::extract(file); },
                    testing::Throws<ReadError>(testing::Property(&ReadError::failure, failure)))
            << path.toStdString();
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
} // namespace quorvel
