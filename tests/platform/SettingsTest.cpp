/*
 * Checks that Settings keeps typed values across restarts and never loses a file it could not
 * fully read. A restart is played by destroying one Settings and opening another on the same path,
 * so the inner blocks matter: leaving one lets pending changes reach the disk before the next is
 * opened. Damaged files are written by hand first, and the tests then look at the values, the
 * unreadable state, the kept copy and the file that replaces the old one.
 */
#include "platform/settings/Settings.h"

#include "support/TemporaryFolder.h"
#include "support/Testing.h"

#include <QDate>
#include <QDir>
#include <QFile>

namespace quorvel::test {
namespace {

class SettingsTest : public testing::Test {
protected:
    /// Where a file of the start today is kept when it is not all readable.
    QString keptPath(int number = 1) const
    {
        // The first copy of a day has no number; the second has ", 2" after the date.
        return folder.path("quorvel/settings (unreadable " + QDate::currentDate().toString(Qt::ISODate)
                           + (number > 1 ? ", " + QString::number(number) : QString()) + ").json");
    }

    // Must stay declared before the path, whose initializer uses it.
    const TemporaryFolder folder;
    const QString path = folder.path("quorvel/settings.json");
};

TEST_F(SettingsTest, EveryTypeSurvivesARestartAsItself)
{
    // The values include bytes that are not valid UTF-8, a zero byte, which needs the explicit
    // length, and empty lists of both kinds, which must not be mistaken for each other.
    const Settings::Values values = {
        {"flag", true},
        {"number", 0.1},
        {"text", QString("café\n\"日本\"")},
        {"data", QByteArray("\0\xFF", 2)},
        {"texts", QStringList{"a", ""}},
        {"no texts", QStringList()},
        {"data list", QByteArrayList{"\x80", ""}},
        {"empty data list", QByteArrayList()},
        {"map", Settings::StringMap{{"apple", "#FF0000"}}},
    };
    {
        Settings settings(path);
        for (const auto& [key, value] : values.asKeyValueRange())
            settings.set(key, value);
    }

    const Settings settings(path);
    for (const QString& key : values.keys()) {
        // Visiting yields the type that each variant holds, so every value is asked for as exactly
        // the type it was stored as.
        std::visit([&]<typename Type>(const Type& value) { EXPECT_EQ(settings.value<Type>(key), value); },
                   values[key]);
    }
    // Asking for another type than the stored one gives no value, not a converted one.
    EXPECT_FALSE(settings.value<QByteArray>("text"));
    EXPECT_FALSE(settings.value<QStringList>("empty data list"));
}

TEST_F(SettingsTest, TheLastOfABurstReachesTheDiskUnaskedAndOnlyTheUserCanReadIt)
{
    Settings settings(path);
    // Nothing has been set yet, so there is nothing to save and no file may appear.
    settings.flush();
    EXPECT_FALSE(QFile::exists(path));

    for (int number = 1; number <= 1000; ++number)
        settings.set("number", static_cast<double>(number));

    // A second Settings reads the file while the first is still open and has not been flushed
    // since the changes, so neither flush() nor the destructor can have written the last number.
    EXPECT_TRUE(eventually([&] { return Settings(path).value<double>("number") == 1000; }));
    EXPECT_FALSE(QFile::permissions(path).testAnyFlags(QFile::ReadGroup | QFile::ReadOther));
}

TEST_F(SettingsTest, AStoreThatDoesNotParseIsKeptBesideTheNewOne)
{
    // The first text is cut off in the middle; the second is valid JSON, but an array instead of
    // an object. Both count as unreadable, and the second round on the same day gets the numbered
    // name.
    for (const QByteArray damaged : {"{\"terms\": {\"str", "[]"}) {
        folder.write("quorvel/settings.json", damaged);
        Settings settings(path);
        EXPECT_EQ(settings.unreadable(), Settings::Unreadable::keptAside);
        settings.set("flag", true);
    }

    EXPECT_EQ(contentsOf(keptPath()), "{\"terms\": {\"str");
    EXPECT_EQ(contentsOf(keptPath(2)), "[]");
    EXPECT_FALSE(QFile::permissions(keptPath()).testAnyFlags(QFile::ReadGroup | QFile::ReadOther));
    const Settings settings(path);
    EXPECT_EQ(settings.value<bool>("flag"), true);
    EXPECT_EQ(settings.unreadable(), Settings::Unreadable::none);
}

TEST_F(SettingsTest, ADamagedValueCostsOnlyItselfAndTheFileIsKeptBeforeItIsReplaced)
{
    const QByteArray damaged = R"({"colors": {"stringMap": {"a": "#FFF", "b": 1}}, "none": null, )"
                               R"("terms": {"string": "kept"}})";
    folder.write("quorvel/settings.json", damaged);
    {
        const Settings settings(path);
        // One entry that is not text costs the whole map, yet the value after it is still read.
        EXPECT_FALSE(settings.value<Settings::StringMap>("colors"));
        EXPECT_FALSE(settings.contains("none"));
        EXPECT_EQ(settings.value<QString>("terms"), "kept");
        EXPECT_EQ(settings.unreadable(), Settings::Unreadable::keptAside);
        EXPECT_EQ(settings.keptCopy(), keptPath());
    }
    // The copy has the damaged file's exact bytes, including the parts that could not be read.
    EXPECT_EQ(contentsOf(keptPath()), damaged);

    // What could be read has replaced the file, so the next start has nothing to keep.
    const Settings settings(path);
    EXPECT_EQ(settings.value<QString>("terms"), "kept");
    EXPECT_EQ(settings.unreadable(), Settings::Unreadable::none);
    EXPECT_FALSE(QFile::exists(keptPath(2)));
}

TEST_F(SettingsTest, PlainJsonValuesTakeTheTypeOfTheirShape)
{
    folder.write("quorvel/settings.json", R"({"flag": true, "number": 2.5, "text": "a", "texts": ["a", "b"],
        "map": {"a": "#FFF"}, "lists": [{"name": "A", "text": "a, b"}], "options": {"wholeWord": false},
        "mixed": ["a", 1], "typeNamed": {"string": "typed", "note": "plain"}})");

    const Settings settings(path);

    EXPECT_EQ(settings.value<bool>("flag"), true);
    EXPECT_EQ(settings.value<double>("number"), 2.5);
    EXPECT_EQ(settings.value<QString>("text"), "a");
    EXPECT_EQ(settings.value<QStringList>("texts"), QStringList({"a", "b"}));
    EXPECT_EQ(settings.value<Settings::StringMap>("map"), Settings::StringMap({{"a", "#FFF"}}));
    // A list that holds anything but texts, or an object with a value that is not text, comes back
    // as compact JSON bytes, without the spaces of the file.
    EXPECT_EQ(settings.value<QByteArray>("lists"), R"([{"name":"A","text":"a, b"}])");
    EXPECT_EQ(settings.value<QByteArray>("options"), R"({"wholeWord":false})");
    EXPECT_EQ(settings.value<QByteArray>("mixed"), R"(["a",1])");
    // A key named like a type does not make this a typed value, because the object has a second
    // key; it is read as a plain map.
    EXPECT_EQ(settings.value<Settings::StringMap>("typeNamed"),
              Settings::StringMap({{"string", "typed"}, {"note", "plain"}}));
    EXPECT_EQ(settings.unreadable(), Settings::Unreadable::none);
}

TEST_F(SettingsTest, AValueThatItsReaderCannotUseIsKeptAndLeftOutOnce)
{
    const QByteArray written = R"({"lists": "not lists", "text": "a"})";
    folder.write("quorvel/settings.json", written);
    {
        Settings settings(path);
        // Setting aside a key that does not exist changes nothing and keeps no copy.
        settings.setAsideUnusable("missing");
        EXPECT_EQ(settings.unreadable(), Settings::Unreadable::none);
        settings.setAsideUnusable("lists");
        // The second value set aside needs no second copy, since the first already holds the whole
        // file as it was.
        settings.setAsideUnusable("text");
        EXPECT_EQ(settings.unreadable(), Settings::Unreadable::keptAside);
        EXPECT_FALSE(settings.contains("lists"));
    }
    EXPECT_EQ(contentsOf(keptPath()), written);
    EXPECT_FALSE(QFile::exists(keptPath(2)));
    EXPECT_FALSE(Settings(path).contains("lists"));
}

TEST_F(SettingsTest, AFileThatCannotBeKeptIsNotSavedOver)
{
    // The name of the copy would be too long for the file system.
    const QString longPath = folder.write(QString(240, 's') + ".json", R"({"terms": {"string": 1}})");
    {
        // The name has 245 characters, within the usual limit of 255, but the copy's name adds 24
        // more.
        Settings settings(longPath);
        EXPECT_EQ(settings.unreadable(), Settings::Unreadable::notSaved);
        settings.set("flag", true);
        // Values can still be set and read in memory, although they will not be saved.
        EXPECT_EQ(settings.value<bool>("flag"), true);
    }
    EXPECT_EQ(contentsOf(longPath), R"({"terms": {"string": 1}})");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(SettingsTest, FlushMakesUpForAFailedSave)
{
    // A file with the folder's name keeps the folder from being created, so the first flush cannot
    // save.
    const QString obstacle = folder.write("quorvel", "a file where the folder should be");
    Settings settings(path);
    settings.set("flag", true);
    settings.flush();

    QFile::remove(obstacle);
    // Nothing was set in between, so the change must still be pending after the failure for this
    // to write it.
    settings.flush();

    EXPECT_EQ(Settings(path).value<bool>("flag"), true);
}

} // namespace
} // namespace quorvel::test
