/*
 * Points Qt at a throwaway icon theme whose one picture, for PDF, is plain magenta, and samples a
 * pixel of each icon to tell the theme's picture from a fallback.
 */
#include "platform/desktop/FileIcon.h"

#include "support/TemporaryFolder.h"
#include "support/Testing.h"

namespace quorvel {
namespace {

QColor middleOfIcon(const QString& fileName)
{
    return fileIcon(fileName).pixmap(36).toImage().pixelColor(18, 20);
}

TEST(FileIcon, ComesFromTheThemeWhereItHasOneAndIsNeverBlank)
{
    const test::TemporaryFolder icons;
    icons.write("sparse/index.theme", "[Icon Theme]\nName=Sparse\nDirectories=types\n[types]\nSize=36\n");
    QImage picture(36, 36, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    picture.save(icons.write("sparse/types/application-pdf.png", {}));
    QIcon::setThemeSearchPaths({icons.path()});
    QIcon::setThemeName("sparse");

    EXPECT_EQ(middleOfIcon("Report.PDF"), Qt::magenta);
    // The theme has nothing for these, not even for the empty name, so each has to get some other
    // icon that is opaque at the sampled pixel.
    for (const char* name : {"letter.docx", "notes.txt", "Makefile", "data.unheard-of", ""}) {
        EXPECT_EQ(middleOfIcon(name).alpha(), 255) << name;
        EXPECT_NE(middleOfIcon(name), Qt::magenta) << name;
    }
}

} // namespace
} // namespace quorvel
