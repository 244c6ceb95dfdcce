#include "platform/settings/Settings.h"

#include "support/TemporaryFolder.h"
#include "support/Testing.h"

#include <QFile>

namespace quorvel::test {
namespace {

class SettingsTest : public testing::Test {
protected:
    const TemporaryFolder folder;
    const QString path = folder.path("quorvel/settings.json");
};

TEST_F(SettingsTest, EveryTypeSurvivesARestartAsItself)
{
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
        std::visit([&]<typename Type>(const Type& value) { EXPECT_EQ(settings.value<Type>(key), value); },
                   values[key]);
    }
    EXPECT_FALSE(settings.value<QByteArray>("text"));
    EXPECT_FALSE(settings.value<QStringList>("empty data list"));
}

TEST_F(SettingsTest, TheLastOfABurstReachesTheDiskUnaskedAndOnlyTheUserCanReadIt)
{
    Settings settings(path);
    settings.flush();
    EXPECT_FALSE(QFile::exists(path));

    for (int number = 1; number <= 1000; ++number)
        settings.set("number", static_cast<double>(number));

    EXPECT_TRUE(eventually([&] { return Settings(path).value<double>("number") == 1000; }));
    EXPECT_FALSE(QFile::permissions(path).testAnyFlags(QFile::ReadGroup | QFile::ReadOther));
}

TEST_F(SettingsTest, AStoreThatDoesNotParseIsSetAside)
{
    for (const QByteArray damaged : {"{\"terms\": {\"str", "[]"}) {
        folder.write("quorvel/settings.json", damaged);
        Settings(path).set("flag", true);
    }

    EXPECT_EQ(contentsOf(path + ".damaged"), "{\"terms\": {\"str");
    EXPECT_EQ(contentsOf(path + ".damaged-2"), "[]");
    EXPECT_EQ(Settings(path).value<bool>("flag"), true);
}

TEST_F(SettingsTest, ADamagedValueCostsOnlyItself)
{
    folder.write(
        "quorvel/settings.json",
        R"({"colors": {"stringMap": {"a": "#FFF", "b": 1}}, "odd": 7, "terms": {"string": "kept"}})");

    const Settings settings(path);

    EXPECT_FALSE(settings.value<Settings::StringMap>("colors"));
    EXPECT_EQ(settings.value<QString>("terms"), "kept");
}

TEST_F(SettingsTest, FlushMakesUpForAFailedSave)
{
    const QString obstacle = folder.write("quorvel", "a file where the folder should be");
    Settings settings(path);
    settings.set("flag", true);
    settings.flush();

    QFile::remove(obstacle);
    settings.flush();

    EXPECT_EQ(Settings(path).value<bool>("flag"), true);
}

} // namespace
} // namespace quorvel::test
