/*
 * Builds the numbered lists that paragraphs refer to. listDefinitions() reads the levels of each
 * definition, and listsOf() gives every list a copy of its definition's levels and lays the list's
 * own overrides on top. In both tables, parts of varying size follow the fixed records without an
 * index, so they are taken strictly in order through a view that moves forward. A wrong size for
 * one part would misplace all that come after it.
 */
#include "engine/formats/DocLists.h"

#include "engine/formats/Bytes.h"

namespace quorvel::Doc {
namespace {

using namespace Bytes;

/// Reads one level and moves past it.
ListLevel takeListLevel(QByteArrayView& rest)
{
    using enum NumberFormat;
    static const QHash<int, NumberFormat> formats{{1, upperRoman},  {2, lowerRoman}, {3, upperLetter},
                                                  {4, lowerLetter}, {5, ordinal},    {23, bullet},
                                                  {255, none}};
    constexpr int fixedSize = 28;
    // Two blocks, whose sizes are at 24 and 25, come between the fixed part and the pattern's
    // length. With sizes 10 and 6, the length is at 44 and the pattern at 46; a length of 3
    // characters then puts the next level at 52.
    const qint64 patternAt = fixedSize + u8(rest, 24) + u8(rest, 25) + 2;
    const qint64 patternSize = u16(rest, patternAt - 2) * 2;
    const ListLevel level{formats.value(u8(rest, 4), decimal), utf16(slice(rest, patternAt, patternSize)),
                          u16(rest, 0)};
    rest = from(rest, patternAt + patternSize);
    return level;
}

QHash<qint64, ListLevels> listDefinitions(const File& file)
{
    constexpr int recordSize = 28;
    constexpr int singleLevelFlagAt = 26;
    const QByteArrayView table = file.fromTable(File::Table::listDefinitions);
    const int count = u16(table, 0);
    QByteArrayView levels = from(table, 2 + count * recordSize);

    QHash<qint64, ListLevels> definitions;
    for (int index = 0; index < count && !levels.isEmpty(); ++index) {
        const QByteArrayView record = from(table, 2 + index * recordSize);
        // A definition stores either one level or the full number, and just as many must be taken
        // to reach the next definition's levels.
        for (int level = 0; level < (u8(record, singleLevelFlagAt) & 1 ? 1 : listLevelCount); ++level)
            definitions[u32(record, 0)][level] = takeListLevel(levels);
    }
    return definitions;
}

} // namespace

WordLists listsOf(const File& file)
{
    constexpr int recordSize = 16;
    constexpr int overrideCountAt = 12;
    constexpr int restartsFlag = 0x10;
    constexpr int reformatsFlag = 0x20;
    const QHash<qint64, ListLevels> definitions = listDefinitions(file);
    const QByteArrayView table = file.table(File::Table::lists);
    const int count = u16(table, 0);
    QByteArrayView overrides = from(table, 4 + count * recordSize);

    WordLists lists;
    for (int index = 0; index < count && holds(table, 4 + index * recordSize, recordSize); ++index) {
        const QByteArrayView record = from(table, 4 + index * recordSize);
        WordLists::List entry{.definition = u32(record, 0), .levels = definitions.value(u32(record, 0))};
        // Four bytes come before the overrides of each list, and are skipped even if it has none.
        overrides = from(overrides, 4);
        for (int remaining = u8(record, overrideCountAt); remaining > 0; --remaining) {
            const int start = u16(overrides, 0);
            const int flags = u8(overrides, 4);
            // Four bits can say up to 15, so the level is limited to the last one that exists.
            const int level = std::min(flags & 0x0f, listLevelCount - 1);
            overrides = from(overrides, 8);
            // A replaced level follows its override directly. It has to be read before the restart
            // below, which then takes the start from it and not from the override.
            if (flags & reformatsFlag)
                entry.levels[level] = takeListLevel(overrides);
            if (flags & restartsFlag)
                entry.restarts[level] = flags & reformatsFlag ? entry.levels[level].start : start;
        }
        lists.add(index + 1, entry);
    }
    return lists;
}

} // namespace quorvel::Doc
