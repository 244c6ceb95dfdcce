/*
 * Draws text into pictures and checks what recognizeText reads back from them, down to the place
 * of each word. Most tests build a ProsePicture, which carries the expected lines and word boxes
 * along with the image, and hand it to expectRead. Boxes are fractions of the picture on both
 * sides and are compared in pixels. The last tests cover pictures with nothing to read, the choice
 * of languages and a missing language pack.
 */
#include "platform/recognition/TextRecognizer.h"

#include "platform/Error.h"
#include "platform/recognition/Tesseract.h"
#include "support/ProsePictures.h"
#include "support/TemporaryFolder.h"
#include "support/Testing.h"

#include <QPainter>

namespace quorvel {
namespace {

using namespace test;

const QString font = "DejaVu Sans";
const QString harbour
    = "The committee met on Tuesday to consider the proposal for a new harbour bridge, which would "
      "carry trams as well as bicycles across the river. Several members doubted that the money "
      "could be found before the next election.";
const QString garden
    = "Apples and pears ripen along the southern wall, where the gardener has trained them for "
      "twenty years. Nobody remembers who planted the walnut tree beside the gate.";

/// The picture's lines are all found, no others, and each word where it was drawn.
void expectRead(const ProsePicture& picture, PictureKind kind)
{
    QStringList lines;
    QList<ProsePicture::Word> words;
    for (const RecognizedText& line : recognizeText(picture.image, kind)) {
        lines += line.string;
        qsizetype start = 0;
        // Words are found again by their position in the line, with one more for the space: in
        // "Send message" they are 0 to 4 and 5 to 12.
        for (const QString& word : line.string.split(' ')) {
            words += {word, line.boundingBox(start, start + word.size()).value_or(QRectF())};
            start += word.size() + 1;
        }
    }
    // The order of the lines is left open, but a missing, extra or misread line fails.
    EXPECT_THAT(lines, testing::UnorderedElementsAreArray(picture.lines));

    const auto toPixels = QTransform::fromScale(picture.image.width(), picture.image.height());
    for (const ProsePicture::Word& drawn : picture.words) {
        const auto isInPlace = [&](const ProsePicture::Word& word) {
            const QRectF found = toPixels.mapRect(word.box), wanted = toPixels.mapRect(drawn.box);
            // The tolerance grows with the text: for a box 20 pixels high, both corners must lie
            // within 7 pixels.
            const double halfALetter = 0.35 * wanted.height();
            return word.text == drawn.text && QLineF(found.topLeft(), wanted.topLeft()).length() < halfALetter
                && QLineF(found.bottomRight(), wanted.bottomRight()).length() < halfALetter;
        };
        // A word such as "the" occurs several times, so it is enough that one of the words found
        // matches in both text and place.
        EXPECT_TRUE(std::ranges::any_of(words, isInPlace)) << drawn.text.toStdString();
    }
}

TEST(TextRecognizer, ReadsADarkSidebarBesideLightContentAtEitherScaleAndPrintsNothing)
{
    testing::internal::CaptureStderr();
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        const ProseColumn sidebar{
            garden, {0, 0, 200 * scale, 240 * scale}, QColor(0x202020), QColor(0xd0d0d0)};
        // The content starts 7 pixels lower than the sidebar, so the lines of the two do not share
        // their baselines.
        const ProseColumn content{harbour, {200 * scale, 7, 300 * scale, 240 * scale}};
        ProsePicture picture = prosePicture(QSize(500, 240) * scale, {sidebar, content}, font, 14 * scale);
        // Scale 2 doubles the pixels and the font size alike, and the ratio marks the picture as
        // one from a high-density screen.
        picture.image.setDevicePixelRatio(scale);

        expectRead(picture, PictureKind::screen);
    }
    // This also ends the capture started above.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(TextRecognizer, ReadsPaleTextButtonsAndHeadlinesAmongBlackText)
{
    ProsePicture picture
        = prosePicture({600, 200},
                       {{"Ordinary black words", {0, 0, 300, 50}},
                        {"Posted three days ago", {300, 0, 300, 50}, Qt::white, QColor(0xaaaaaa)},
                        {"Send message", {20, 50, 150, 50}, QColor(0x0b7a5a), Qt::white}},
                       font, 14);
    QFont headline(font);
    headline.setPixelSize(56);
    headline.setBold(true);
    QPainter painter(&picture.image);
    painter.setFont(headline);
    painter.drawText(20, 170, "Senior Engineer");
    // The painter must let go of the image before it is read.
    painter.end();
    // Only the line is added, not its words, so the headline's text is checked but not its place.
    picture.lines += "Senior Engineer";

    expectRead(picture, PictureKind::screen);
}

TEST(TextRecognizer, ReadsUnderlinedLinksWhoseDescendersCrossTheLine)
{
    const QStringList links{"privacy policy", "shopping cart", "display types"};
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        QImage picture(QSize(600, 40 * links.size()) * scale, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        // The same coordinates serve both scales; at 2, the font of 13 pixels is drawn 26 high.
        painter.scale(scale, scale);
        QFont underlined(font);
        underlined.setPixelSize(13);
        underlined.setUnderline(true);
        painter.setFont(underlined);
        painter.setPen(QColor(0x0645ad));
        for (qsizetype line = 0; line < links.size(); ++line)
            painter.drawText(20, 25 + 40 * int(line), links[line]);
        painter.end();
        // Set only after painting, because QPainter would apply the ratio on top of its own scale.
        picture.setDevicePixelRatio(scale);

        QStringList lines;
        for (const RecognizedText& line : recognizeText(picture, PictureKind::screen))
            lines += line.string;
        EXPECT_THAT(lines, testing::UnorderedElementsAreArray(links));
    }
}

TEST(TextRecognizer, ReadsASkewedScanInTwoColumns)
{
    // The columns lie side by side, each 700 wide, and their lines are expected separately, so
    // joining two of them across the gap would fail.
    expectRead(
        prosePicture({1400, 420}, {{harbour, {0, 20, 700, 380}}, {garden, {700, 20, 700, 380}}}, font, 28, 1),
        PictureKind::page);
}

TEST(TextRecognizer, FindsNothingOnBlankOrTinyPictures)
{
    // The empty size gives a null image, which has no pixel to set. Each of the others gets a
    // single black pixel, which must not be read as text.
    for (const QSize size : {QSize(0, 0), QSize(1, 1), QSize(3, 400), QSize(400, 2), QSize(300, 300)}) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::white);
        if (!picture.isNull())
            picture.setPixel(0, 0, 0);

        EXPECT_TRUE(recognizeText(picture, PictureKind::screen).isEmpty());
    }
}

TEST(TextRecognizer, WantsTheUsersLanguageFirstAndNamesAMissingPack)
{
    using recognition::Tesseract;
    // The C locale names no language, so the default order stands. German moves to the front
    // without being repeated, and traditional Chinese is added before the three defaults.
    EXPECT_EQ(Tesseract::wantedLanguages(QLocale::c()).join('+'), "eng+fra+deu");
    EXPECT_EQ(Tesseract::wantedLanguages(QLocale("de_CH")).join('+'), "deu+eng+fra");
    EXPECT_EQ(Tesseract::wantedLanguages(QLocale("zh_TW")).join('+'), "chi_tra+eng+fra+deu");

    const TemporaryFolder noPacks;
    // Sends Tesseract to an empty folder for its language data. The variable holds for the whole
    // process, so it is removed again afterwards.
    qputenv("TESSDATA_PREFIX", noPacks.path().toUtf8());
    EXPECT_THAT([] { Tesseract(); }, testing::ThrowsMessage<Error>(testing::HasSubstr("tesseract-ocr-eng")));
    qunsetenv("TESSDATA_PREFIX");
}

} // namespace
} // namespace quorvel
