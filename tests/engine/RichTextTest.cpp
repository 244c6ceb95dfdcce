/*
 * Checks that string() joins runs directly, even through a split surrogate pair, and puts a line
 * break between paragraphs, empty ones included.
 */
#include "engine/RichText.h"

#include "support/Testing.h"

namespace quorvel::test {

TEST(RichText, RunsJoinAndParagraphsStayApart)
{
    const QString face = "😀";
    RichText text = RichText::plain("bo", {});
    text.paragraphs.last().runs << TextRun{"ld " + face.left(1), {}} << TextRun{face.right(1), {}};
    text.paragraphs << Paragraph{} << RichText::plain("next", {}).paragraphs;
    EXPECT_EQ(text.string(), "bold 😀\n\nnext");
}

} // namespace quorvel::test
