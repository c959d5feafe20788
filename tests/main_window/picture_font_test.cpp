// The picture boxes' face keeps a text picture's columns: every GB2312 character is two spaces wide.
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStringList>
#include <gtest/gtest.h>

#include "glyph_lookup.h"
#include "window_fonts.h"
#include <iconv.h>

namespace tavelin {
namespace {

// The character of a GB2312 code, or an empty text for the cells GB2312 leaves unassigned. GBK fills
// some of those cells, so the strict GB2312 table of the C library decides here.
QString Gb2312Character(std::uint16_t code) {
    static const iconv_t converter = iconv_open("UTF-8", "GB2312");
    char in[2] = {char(code >> 8), char(code & 0xFF)};
    char out[8] = {};
    char *inPtr = in, *outPtr = out;
    std::size_t inLeft = 2, outLeft = sizeof out;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) == std::size_t(-1))
        return {};
    return QString::fromUtf8(out, outPtr - out);
}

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
        const std::uint16_t code = CodeOfRecord(index);
        const QString ch = Gb2312Character(code);
        if (ch.isEmpty())
            continue;
        ++characters;
        if (metrics.horizontalAdvance(ch) != twoSpaces)
            tooWide << ch;
    }
    EXPECT_EQ(characters, 7445);
    EXPECT_TRUE(tooWide.isEmpty()) << tooWide.join(QString()).toStdString();
    for (const QString &ch : {QStringLiteral("■"), QStringLiteral("□"), QStringLiteral("◆")})
        EXPECT_EQ(metrics.horizontalAdvance(ch), twoSpaces) << ch.toStdString();
}

} // namespace
} // namespace tavelin
