#include "engine/formats/ZipArchive.h"

#include "../ReadFailure.h"
#include "support/Testing.h"
#include "support/ZipFixtures.h"

namespace quorvel::test {

TEST(ZipArchive, ADamagedEntryIsAbsentAndTheRestStayReadable)
{
    const ZipArchive archive(zipArchive({
        {"twice", "first"},
        {"twice", "second"},
        {"stored", "as it is", ZipEntry::stored, 5},
        {"understated", "cut here!", ZipEntry::deflated, -1},
        {"overstated", "text", ZipEntry::deflated, 1},
        {"bomb", "text", ZipEntry::deflated, 2'000'000'000},
        {"empty", ""},
        {"foreign", "text", ZipEntry::bzip2},
        {"made\\on\\windows", "text"},
    }));
    const std::pair<const char*, std::optional<QByteArray>> cases[] = {{"twice", "second"},
                                                                       {"Twice", std::nullopt},
                                                                       {"stored", "as it is"},
                                                                       {"understated", "cut here"},
                                                                       {"overstated", std::nullopt},
                                                                       {"bomb", std::nullopt},
                                                                       {"empty", ""},
                                                                       {"foreign", std::nullopt},
                                                                       {"made/on/windows", "text"}};
    for (const auto& [name, contents] : cases)
        EXPECT_EQ(archive.entry(name), contents) << name;
}

TEST(ZipArchive, OpensOnlyWithASoundDirectory)
{
    const QList<ZipEntry> entries{{"name", "text", ZipEntry::stored}};
    const QByteArray sound = zipArchive(entries);
    const auto withByte
        = [&](qsizetype offset, char value) { return QByteArray(sound).replace(offset, 1, &value, 1); };
    const qsizetype directory = sound.indexOf("PK\1\2");
    const std::pair<QByteArray, QByteArray> cases[] = {
        {zipArchive(entries, QByteArray(65535, 'c')), "text"},
        {zipArchive(entries, QByteArray(65536, 'c')), unreadable},
        {zipArchive({}), "absent"},
        {zipArchive({}).chopped(1), unreadable},
        {withByte(sound.size() - 12, 2), unreadable}, // more records than there are
        {withByte(directory + 29, 1), unreadable},    // a name beyond the end
        {withByte(directory + 23, 1), "absent"},      // data beyond the end
        {withByte(directory + 45, '\xff'), "absent"}, // a header beyond the end
        {withByte(0, 'X'), "absent"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(outcomeOf([&] { return ZipArchive(test.first).entry("name").value_or("absent"); }),
                  test.second)
            << &test - cases;
}

TEST(ZipArchive, RefusesEntriesThatShareTheirBytes)
{
    const QList<ZipEntry> neighbours{{"first", "one", ZipEntry::stored}, {"second", "two", ZipEntry::stored}};
    const QByteArray sound = zipArchive(neighbours);
    QByteArray runningOn = sound;
    runningOn[sound.indexOf("PK\1\2") + 20] = 4; // the first one's data take in the second's header
    const std::pair<QByteArray, QByteArray> cases[] = {
        {sound, "one"},
        {runningOn, unreadable},
        {zipArchive({{"first", "one"}, {"again", {}, ZipEntry::deflated, 0, 0}}), unreadable},
    };
    for (const auto& test : cases)
        EXPECT_EQ(outcomeOf([&] { return ZipArchive(test.first).entry("first").value_or("absent"); }),
                  test.second)
            << &test - cases;
}

TEST(ZipArchive, TheArchivesOfOneDocumentUnpackWithinOneAllowance)
{
    const QByteArray part(400, 'p');
    const ZipArchive outer(
        zipArchive({{"part", part}, {"package", zipArchive({{"part", part}}), ZipEntry::stored}}), 1000);
    EXPECT_EQ(outer.entry("part"), part);
    const ZipArchive embedded(outer.entry("package").value(), outer);
    EXPECT_EQ(embedded.entry("part"), part);
    EXPECT_EQ(outcomeOf([&] { return embedded.entry("part").value(); }), tooLarge);
    EXPECT_EQ(outcomeOf([&] { return outer.entry("part").value(); }), tooLarge);
    EXPECT_EQ(ZipArchive(zipArchive({{"part", part}}), 400).entry("part"), part);
}

} // namespace quorvel::test
