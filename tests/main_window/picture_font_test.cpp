// The picture boxes' face keeps a text picture's columns: every GB2312 character is two spaces wide.
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStringList>
#include <gtest/gtest.h>

#include "font/glyph_lookup.h"
#include "text/code_page_936.h"
#include "window_fonts.h"

namespace tavelin {
namespace {

TEST(TextPictureFont, IsInstalled) {
    EXPECT_EQ(QFontInfo(TextPictureFont()).family(), kPictureFontFamily);
}

TEST(TextPictureFont, EveryGb2312CharacterIsTwoSpacesWide) {
    const QFontMetricsF metrics(TextPictureFont());
    const qreal twoSpaces = 2 * metrics.horizontalAdvance(QLatin1Char(' '));
    ASSERT_GT(twoSpaces, 0);
    int characters = 0;
    QStringList tooWide;
    for (int index = 0; index < kGb2312CodeCount; ++index) {
        // Every character a code may stand for (A1A4 and A1AA have two), each measured.
        const std::vector<char32_t> forms = Gb2312Characters(CodeOfRecord(index));
        characters += forms.empty() ? 0 : 1;
        for (const char32_t form : forms) {
            const QString ch = QString::fromUcs4(&form, 1);
            if (metrics.horizontalAdvance(ch) != twoSpaces)
                tooWide << ch;
        }
    }
    EXPECT_EQ(characters, 7445);
    EXPECT_TRUE(tooWide.isEmpty()) << tooWide.join(QString()).toStdString();
    for (const QString &ch : {QStringLiteral("■"), QStringLiteral("□"), QStringLiteral("◆")})
        EXPECT_EQ(metrics.horizontalAdvance(ch), twoSpaces) << ch.toStdString();
}

} // namespace
} // namespace tavelin
