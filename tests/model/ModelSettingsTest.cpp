#include "model/ModelTest.h"

#include <QDir>

namespace quorvel::test {
namespace {

using ModelSettingsTest = ModelTest;

TEST_F(ModelSettingsTest, AFirstLaunchHasTheDefaultsAndWritesNothing)
{
    settle();
    settings->flush();

    ASSERT_EQ(model->lists().size(), 1);
    EXPECT_EQ(model->currentList().name, "My Words");
    EXPECT_EQ(model->termsText(), "");
    EXPECT_EQ(model->options(), MatchOptions());
    EXPECT_EQ(model->highlightStyle(), HighlightStyle::rectangle);
    EXPECT_EQ(model->copyNumbering(), CopyNumbering::off);
    EXPECT_FALSE(QFileInfo::exists(settingsPath));
}

TEST_F(ModelSettingsTest, EveryChoiceSurvivesARelaunch)
{
    const MatchOptions options = {.caseSensitive = true, .wholeWord = false};
    model->setTermsText("first");
    model->newList("Second", ScanModel::NewListWords::empty);
    setWords("Größe,\n \"a, b\"");
    model->setOptions(options);
    model->setColor("#123456", 0);
    model->setHighlightStyle(HighlightStyle::marker);
    model->setCopyNumbering(CopyNumbering::perWord);
    const QList<WordList> lists = model->lists();

    relaunch();
    settle();

    EXPECT_EQ(model->lists(), lists);
    EXPECT_EQ(model->currentListID(), lists[1].id);
    EXPECT_EQ(settings->value<QString>("currentWordList"), lists[1].id.toString().mid(1, 36).toUpper());
    EXPECT_EQ(model->terms(), QStringList({"Größe", "a, b"}));
    EXPECT_EQ(model->options(), options);
    EXPECT_EQ(model->hex(0), "#123456");
    EXPECT_EQ(model->highlightStyle(), HighlightStyle::marker);
    EXPECT_EQ(model->copyNumbering(), CopyNumbering::perWord);
}

TEST_F(ModelSettingsTest, UnusableListsGiveOneListWithTheLastTypedWords)
{
    const QByteArray whole
        = R"({"id": "0a1b2c3d-0000-4000-8000-00000000000f", "name": "A", "text": "a", "x": 1})";
    settings->set("terms", QString("rescued"));
    for (const QByteArray& json :
         QByteArrayList{"", "[]", whole,
                        '[' + whole + R"(, {"id": "0a1b2c3d-0000-4000-8000-00000000000e", "name": "B"}])",
                        R"([{"id": "nonsense", "name": "A", "text": "a"}])"}) {
        settings->set("wordLists", json);
        relaunch();
        ASSERT_EQ(model->lists().size(), 1) << json.constData();
        EXPECT_EQ(model->currentList().name, "My Words") << json.constData();
        EXPECT_EQ(model->termsText(), "rescued") << json.constData();
    }

    settings->set("wordLists", '[' + whole + ']');
    settings->set("currentWordList", canonicalText(QUuid::createUuid()));
    relaunch();
    EXPECT_EQ(model->termsText(), "a");
}

TEST_F(ModelSettingsTest, AFileWrittenByHandInPlainJsonKeepsTheUsersLists)
{
    const QString home = "0A1B2C3D-0000-4000-8000-00000000000E";
    configuration.write("settings.json",
                        (R"({
        "wordLists": [{"name": "Work", "text": "alpha, beta"}, {"id": ")"
                         + home + R"(", "name": "Home",
                       "text": "gamma"}],
        "currentWordList": ")"
                         + home + R"(",
        "options": {"caseSensitive": true, "wholeWord": false, "ignoreDiacritics": true},
        "termColors": {"gamma": "#FF0000"},
        "highlightStyle": "pill",
        "documents": [")" + folder.path("a.txt")
                         + R"("]})")
                            .toUtf8());
    write("a.txt", "Gamma gamma");

    QList<WordList> firstLists;
    for (int start = 1; start <= 2; ++start) {
        relaunch();
        model->restoreDocuments();
        settle();
        ASSERT_EQ(model->lists().size(), 2) << start;
        if (start == 1)
            firstLists = model->lists();
        EXPECT_EQ(model->lists(), firstLists);
        EXPECT_EQ(model->lists()[0].name, "Work");
        EXPECT_EQ(model->lists()[0].text, "alpha, beta");
        EXPECT_EQ(canonicalText(model->currentListID()), home);
        EXPECT_EQ(model->options(), MatchOptions({.caseSensitive = true, .wholeWord = false}));
        EXPECT_EQ(model->hex(0), "#FF0000");
        EXPECT_EQ(model->highlightStyle(), HighlightStyle::pill);
        EXPECT_EQ(model->file(url("a.txt"))->total(), 1);
        EXPECT_EQ(settings->unreadable(), Settings::Unreadable::none);
        // The next start reads what this one has written.
        model->setTermsText("gamma");
        settings->flush();
    }
}

TEST_F(ModelSettingsTest, ListsThatCannotBeUsedAreKeptAndTheRestIsUsed)
{
    const QByteArray written = R"({"wordLists": [{"id": "nonsense", "name": "Work", "text": "alpha"}],
        "options": {"caseSensitive": true}, "termColors": {"alpha": 1}, "highlightStyle": "pill"})";
    configuration.write("settings.json", written);
    relaunch();

    EXPECT_EQ(model->currentList().name, "My Words");
    EXPECT_EQ(model->options(), MatchOptions());
    EXPECT_EQ(model->highlightStyle(), HighlightStyle::pill);
    ASSERT_EQ(settings->unreadable(), Settings::Unreadable::keptAside);
    EXPECT_EQ(contentsOf(settings->keptCopy()), written);

    relaunch();
    EXPECT_EQ(settings->unreadable(), Settings::Unreadable::none);
    EXPECT_EQ(model->highlightStyle(), HighlightStyle::pill);
    EXPECT_EQ(QDir(configuration.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(ModelSettingsTest, AChosenColourFollowsItsWordAndAnAutomaticOneItsPlace)
{
    const QStringList palette = engine.palette();
    setWords("Apple, pear, apple");
    model->setColor("#000000", -1);
    model->setColor("#000000", 3);
    EXPECT_FALSE(settings->value<Settings::StringMap>("termColors"));

    model->setColor("#FF0000", 0);
    EXPECT_EQ(model->termColors(), QList<QColor>({Qt::red, QColor(palette[1]), Qt::red}));

    setWords("pear, APPLE");
    EXPECT_EQ(model->termColors(), QList<QColor>({QColor(palette[0]), Qt::red}));
    EXPECT_EQ(model->hex(static_cast<int>(palette.size()) + 1), palette[1]);

    model->setColor(std::nullopt, 1);
    EXPECT_FALSE(model->hasCustomColor(1));
    EXPECT_EQ(model->hex(1), palette[1]);
}

} // namespace
} // namespace quorvel::test
