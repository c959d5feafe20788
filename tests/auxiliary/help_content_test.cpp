// The help content checked against the engine: every diagram must show the example character's real
// glyph, and every byte and bit label must say where the engine puts that pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

#include "check/array_text.h"
#include "example_glyph.h"
#include "firmware_help.h"
#include "glyph_texts/arrangements.h"
#include "glyph_texts/text_picture.h"
#include "help_diagrams.h"
#include "help_topics.h"
#include "text/code_page_936.h"

using namespace tavelin;

namespace {

// ---- reading a topic text as a reader sees it: characters at display columns ----

struct Glyph {
    // Display column counted from 0, where a wide character takes two.
    int column;
    std::string text; // one character
};

// Decides by the first byte alone: ASCII takes one column, and everything else two, as the hanzi
// and box characters of the diagrams do.
int WidthOf(const std::string &ch) {
    return static_cast<unsigned char>(ch[0]) < 0x80 ? 1 : 2;
}

// Splits UTF-8 into characters and adds up their widths. "a中b" gives columns 0, 1 and 3, although
// the b is at byte 4.
std::vector<Glyph> GlyphsOf(const std::string &line) {
    std::vector<Glyph> glyphs;
    int column = 0;
    for (std::size_t i = 0; i < line.size();) {
        std::size_t n = 1;
        // Bytes of the form 10xxxxxx continue a character, so they are taken along with its first
        // byte.
        while (i + n < line.size() && (static_cast<unsigned char>(line[i + n]) & 0xC0) == 0x80)
            ++n;
        glyphs.push_back({column, line.substr(i, n)});
        column += WidthOf(glyphs.back().text);
        i += n;
    }
    return glyphs;
}

// Runs of non-space characters with the column they start at.
std::map<int, std::string> TokensOf(const std::string &line) {
    // "B1  低0" gives B1 at column 0 and 低0 at column 4. The columns let the tests tie a label to
    // the pixel column above or below it.
    std::map<int, std::string> tokens;
    // Minus one means that no run is open; column 0 is a valid start.
    int start = -1;
    std::string token;
    for (const auto &glyph : GlyphsOf(line)) {
        if (glyph.text == " ") {
            if (start >= 0)
                tokens[start] = token;
            start = -1;
            token.clear();
        } else {
            if (start < 0)
                start = glyph.column;
            token += glyph.text;
        }
    }
    // A run that reaches the end of the line has no space after it to close it.
    if (start >= 0)
        tokens[start] = token;
    return tokens;
}

bool IsCell(const std::string &ch, const std::set<std::string> &cells) {
    return cells.count(ch) > 0;
}

// A picture of `size` lines of `size` cells found in a topic: the cells, each one character of
// `cells`, start at the same column on every line. Cells made of two spaces are read as such.
struct Picture {
    std::size_t firstLine = 0;
    // Column of the first cell. Cells are two columns wide, so cell c, counted from 0, starts at
    // cellColumn + 2 * c.
    int cellColumn = 0;
    // Holds the words "ink" and "clear", not the characters found, so the tests read pictures
    // alike whatever characters they use.
    std::vector<std::vector<std::string>> cells; // [row][column]
};

// Without a background character a picture whose last column is blank could sit one cell further
// right as well; such pictures are read at the margin the diagrams use.
std::vector<Picture> PicturesIn(const std::vector<std::string> &lines, int size, const std::set<std::string> &ink,
                                const std::string &clear) {
    // Gives true for ink, false for a clear cell and nothing for any other content. The map holds
    // only the columns where characters start, so a position in the middle of a wide character
    // finds nothing and cannot pass as a cell.
    const auto cellAt = [&](const std::map<int, std::string> &at, int col) -> std::optional<bool> {
        const auto ch = at.find(col);
        if (ch != at.end() && IsCell(ch->second, ink))
            return true;
        if (clear == "  ") {
            // A blank cell needs both of its spaces present in the line. A line that ends early
            // therefore does not count as blank.
            const auto next = at.find(col + 1);
            if (ch != at.end() && ch->second == " " && next != at.end() && next->second == " ")
                return false;
        } else if (ch != at.end() && ch->second == clear) {
            return false;
        }
        return std::nullopt;
    };
    std::vector<Picture> pictures;
    // Tries each line as the top of a picture. The sum on the left avoids an unsigned subtraction
    // that would wrap when there are fewer lines than size.
    for (std::size_t first = 0; first + std::size_t(size) <= lines.size(); ++first) {
        const int firstColumn = clear == "  " ? kDiagramMargin : 0;
        const int lastColumn = clear == "  " ? kDiagramMargin : 7; // the margin is a few columns wide
        for (int column = firstColumn; column <= lastColumn; ++column) {
            Picture picture{first, column, {}};
            bool whole = true;
            for (int r = 0; r < size && whole; ++r) {
                std::map<int, std::string> at;
                for (const auto &g : GlyphsOf(lines[first + std::size_t(r)])) {
                    // The map is filled afresh for each line and gives cellAt the character that
                    // starts at a column.
                    at[g.column] = g.text;
                    // Without a background character only the ink fixes where the picture is, so
                    // nothing may stand beside it.
                    if (clear == "  " && (g.column < column || g.column >= column + 2 * size))
                        whole = whole && g.text == " ";
                }
                std::vector<std::string> row;
                for (int c = 0; c < size && whole; ++c) {
                    const auto cell = cellAt(at, column + 2 * c);
                    // The first cell that is neither ink nor clear ends both loops and rejects
                    // this position.
                    whole = cell.has_value();
                    row.push_back(cell.value_or(false) ? "ink" : "clear");
                }
                picture.cells.push_back(row);
            }
            if (whole) {
                pictures.push_back(picture);
                first += std::size_t(size) - 1;
                break;
            }
        }
    }
    return pictures;
}

// Rows are stored with the leftmost pixel in the high bit. With two bytes per row, r = 1 and c =
// 10 read byte 1 shifted right by 6. The shift binds tighter than the &, so the result is that
// single bit.
bool Bit(const std::uint8_t *rows, int bytesPerRow, int r, int c) { // r, c from 1
    return rows[(r - 1) * bytesPerRow + (c - 1) / 8] >> (7 - (c - 1) % 8) & 1;
}

// The picture shows exactly the glyph given as rows of bytes.
void ExpectShows(const Picture &picture, const std::uint8_t *rows, int bytesPerRow, int size) {
    // Compares clear cells as well as ink, so a picture with extra pixels fails too.
    for (int r = 1; r <= size; ++r)
        for (int c = 1; c <= size; ++c)
            EXPECT_EQ(picture.cells[std::size_t(r - 1)][std::size_t(c - 1)] == "ink", Bit(rows, bytesPerRow, r, c))
                << "pixel " << r << "," << c;
}

// The single non-zero byte (1-based number, value) of an arrangement of the glyph with one pixel set.
std::pair<int, int> WhereEngineKeeps(Arrangement arrangement, int r, int c) {
    // Draws a blank 16x16 glyph with one pixel and lets the engine arrange it, so the labels are
    // tested against the engine's own order and not against a second copy of the rules. Pixel (3,
    // 10) sets input byte 5 to 0x40.
    GlyphBytes bytes(32, 0);
    bytes[std::size_t(2 * (r - 1) + (c - 1) / 8)] = std::uint8_t(0x80 >> ((c - 1) % 8));
    const auto arrangements = BuildArrangements(bytes, SelectFont(kDefaultFontIndex, {}), Scheme{});
    const auto &out = arrangements[PositionOf(arrangement)];
    // Byte number 0 means none found, since real numbers start at 1.
    std::pair<int, int> found{0, 0};
    for (std::size_t k = 0; k < out.size(); ++k)
        if (out[k]) {
            // A second non-zero byte is reported here, because one pixel must end up in one place.
            EXPECT_EQ(found.first, 0) << "more than one byte for pixel " << r << "," << c;
            found = {int(k) + 1, out[k]};
        }
    return found;
}

// Turns "B17" into 17. The check on the letter does not stop the test, and a label without digits
// makes stoi throw.
int ByteNumber(const std::string &label) {
    EXPECT_EQ(label.substr(0, 1), "B");
    return std::stoi(label.substr(1));
}

// The labels of the end bits carry a hanzi for low or high before the digit; the others must be a
// single character.
int BitNumber(const std::string &label) {
    if (label == "低0")
        return 0;
    if (label == "高7")
        return 7;
    EXPECT_EQ(label.size(), 1u) << label;
    return std::stoi(label);
}

// The byte named over (or under) each of the 16 columns, from label lines whose names start at
// the column's first cell.
std::map<int, int> ColumnLabels(const std::vector<std::string> &labelLines, int cellColumn) {
    // Merges the label lines into one map, since a name such as B10 is wider than a two-column
    // cell and neighbours need separate lines. With cells starting at column 4, a label at column
    // 10 belongs to pixel column (10 - 4) / 2 + 1 = 4.
    std::map<int, int> byColumn;
    for (const auto &line : labelLines)
        for (const auto &[column, token] : TokensOf(line)) {
            // An odd distance would put the label on the second half of a cell, where it names no
            // column clearly.
            EXPECT_EQ((column - cellColumn) % 2, 0) << "label " << token << " is not at a column";
            const int c = (column - cellColumn) / 2 + 1;
            EXPECT_FALSE(byColumn.count(c)) << "two labels for column " << c;
            byColumn[c] = ByteNumber(token);
        }
    return byColumn;
}

// Sentence about the byte order B1 to B32, which the topics on the five arrangements must contain.
const std::string kClosing = "每个汉字都是按照B1、B2、......B31、B32排列。";

// The record of the example character in a font file of the program's folder; empty when the file is not there.
std::vector<std::uint8_t> ReadRecord(const std::string &file, std::size_t recordSize) {
    // Finds the record the way a reader of the font file would: character to GBK code, code to
    // record index, index times record size to file offset.
    std::ifstream in(std::string(TAVELIN_FONT_DIR) + "/" + file, std::ios::binary);
    if (!in)
        return {};
    const std::string gbk = Utf8ToGbk(std::string(kExampleCharacter)).value();
    // The lead byte goes into the high half of the code, the trail byte into the low half.
    const auto code = std::uint16_t(static_cast<unsigned char>(gbk.at(0)) << 8 | static_cast<unsigned char>(gbk.at(1)));
    const auto index = *RecordIndex(code);
    std::vector<std::uint8_t> record(recordSize);
    in.seekg(std::streamoff(std::size_t(index) * recordSize));
    in.read(reinterpret_cast<char *>(record.data()), std::streamsize(recordSize));
    // A file too short for the record gives an empty result, just like a missing one.
    return in ? record : std::vector<std::uint8_t>{};
}

} // namespace

// Needs both font files; without them it is skipped with a message and does not fail.
TEST(ExampleGlyph, IsTheGlyphOfTheShippedFontFiles) {
    const auto twelve = ReadRecord("hzk12宋", 24);
    const auto sixteen = ReadRecord("hzk16宋", 32);
    if (twelve.empty() || sixteen.empty())
        GTEST_SKIP() << "the font files hzk12宋 and hzk16宋 are not in " << TAVELIN_FONT_DIR
                     << ": the example glyphs were not compared with them";
    EXPECT_EQ(twelve, std::vector<std::uint8_t>(kSampleGlyph.begin(), kSampleGlyph.end()));
    EXPECT_EQ(sixteen, std::vector<std::uint8_t>(kExampleGlyph16.begin(), kExampleGlyph16.end()));
}

TEST(ExampleGlyph, TwelveByTwelveHasNothingRightOfColumnTwelve) {
    // The second byte of a row holds columns 9 to 16, so its low four bits are columns 13 to 16,
    // beyond a twelve-pixel glyph.
    for (std::size_t r = 0; r < 12; ++r)
        EXPECT_EQ(kSampleGlyph[2 * r + 1] & 0x0F, 0) << "row " << r + 1;
}

TEST(HelpTree, KeysAreUniqueAndParentsComeFirst) {
    std::set<std::string_view> seen;
    for (const auto &node : kHelpNodes) {
        // An empty parent key is accepted only while nothing has been seen, so the tree has one
        // root and it comes first. The key is inserted afterwards, which keeps a node from passing
        // as its own parent.
        EXPECT_TRUE(node.parentKey.empty() ? seen.empty() : seen.count(node.parentKey) > 0) << node.key;
        EXPECT_TRUE(seen.insert(node.key).second) << node.key;
    }
    EXPECT_EQ(seen.size(), 22u);
}

TEST(HelpTree, KeyRuleNamesTopicsOnlyForThreeCharacterKeys) {
    // The topic is the number in the key less one, for K02 to K18. K01 would give 0 and K19 would
    // give 18, both outside the topics, while K2 and K002 have the wrong length.
    const std::vector<std::pair<std::string_view, std::optional<int>>> cases{
        {"Main", std::nullopt},
        {"Main1", std::nullopt},
        {"Main4", std::nullopt},
        {"K02", 1},
        {"K09", 8},
        {"K10", 9},
        {"K18", 17},
        {"K01", std::nullopt},
        {"K19", std::nullopt},
        {"K2", std::nullopt},
        {"K002", std::nullopt},
        {"", std::nullopt},
        {"Kxx", std::nullopt},
    };
    for (const auto &[key, topic] : cases)
        EXPECT_EQ(TopicOfKey(key), topic) << key;
    // Every topic node of the tree shows a topic, and every topic is shown by exactly one node.
    std::multiset<int> shown;
    // A multiset keeps duplicates, so a topic shown by two nodes counts 2 and fails like one shown
    // by none.
    for (const auto &node : kHelpNodes)
        if (const auto topic = TopicOfKey(node.key))
            shown.insert(*topic);
    for (int topic = 1; topic <= kHelpTopicCount; ++topic)
        EXPECT_EQ(shown.count(topic), 1u) << topic;
}

TEST(HelpTopics, TitlesAreTheTreeTextsExceptForTheLastTopic) {
    for (const auto &node : kHelpNodes) {
        const auto topic = TopicOfKey(node.key);
        if (!topic)
            continue;
        const auto lines = CrLfLines(HelpTopic(*topic));
        ASSERT_FALSE(lines.empty());
        // The last topic has no title line, so its opening words are checked in place of the tree
        // text.
        if (*topic == kHelpTopicCount) {
            EXPECT_EQ(lines[0].rfind("首先", 0), 0u) << "topic 17 starts with its first sentence";
        } else {
            EXPECT_EQ(lines[0], node.text) << "topic " << *topic;
        }
    }
}

TEST(FirmwareHelp, TheCopiedArrayShownIsTheExampleGlyphAndReadsBack) {
    // A firmware key that TopicOfKey accepted would open a numbered topic as well.
    for (const auto &node : kFirmwareHelpNodes)
        EXPECT_EQ(TopicOfKey(node.key), std::nullopt) << node.key << ": the classic topics keep their keys";
    const std::string text = *FirmwareHelpTopic("FW01");
    // The prose before the first comment is cut off, so only the array reaches the reader.
    const std::size_t start = text.find("/*");
    ASSERT_NE(start, std::string::npos);
    const ArrayText read = ReadArrayText(text.substr(start));
    ASSERT_FALSE(read.error) << read.error->text();
    ASSERT_EQ(read.glyphs.size(), 1u);
    const Layout pages = FindLayoutPreset("ssd1306")->layout;
    // Decoding with the ssd1306 preset must give the row-wise example back, so the array shown and
    // the layout must belong together. Glyph is qualified because this test also sees the struct
    // of the same name declared above.
    EXPECT_EQ(*DecodeGlyph(read.glyphs[0].bytes, 16, 16, pages), tavelin::Glyph::FromRows(16, 16, kExampleGlyph16));
    EXPECT_EQ(FirmwareHelpTopic("K02"), std::nullopt);
    for (const char *key : {"FW02", "FW03", "FW04"})
        EXPECT_TRUE(FirmwareHelpTopic(key).has_value()) << key;
}

TEST(HelpTopics, LinesEndWithCrLf) {
    for (int topic = 1; topic <= kHelpTopicCount; ++topic) {
        const std::string &text = HelpTopic(topic);
        // Stops before the substr below could be given a start that has wrapped round.
        ASSERT_GE(text.size(), 2u);
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << topic;
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') {
                // A bare newline inside the text fails too, not just one at its end.
                EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << "topic " << topic << " at " << i;
            }
    }
    EXPECT_EQ(HelpStartText().find('\n'), std::string::npos) << "the start text is one line";
}

TEST(HelpDiagrams, RowOrderLabelsSayWhereTheEngineKeepsEachPixel) {
    const auto lines = CrLfLines(HelpTopic(2));
    // Exactly one picture, so the label positions below are measured from the right one.
    const auto pictures = PicturesIn(lines, 16, {"■"}, "□");
    ASSERT_EQ(pictures.size(), 1u);
    const Picture &picture = pictures[0];
    ExpectShows(picture, kExampleGlyph16.data(), 2, 16);

    // Two header lines: "高"/"低" at the ends of each byte, then the bit of every column.
    ASSERT_GE(picture.firstLine, 2u);
    // The line directly above the picture has one digit over each column, and the line above that
    // marks the ends of the bytes.
    const auto bitTokens = TokensOf(lines[picture.firstLine - 1]);
    std::map<int, int> bitOfColumn;
    for (const auto &[column, token] : bitTokens)
        bitOfColumn[(column - picture.cellColumn) / 2 + 1] = std::stoi(token);
    // Makes sure every column has its digit, as the lookups below would silently insert 0 for a
    // missing one.
    ASSERT_EQ(bitOfColumn.size(), 16u);
    std::map<int, std::string> endOfColumn;
    for (const auto &glyph : GlyphsOf(lines[picture.firstLine - 2]))
        if (glyph.text != " ")
            endOfColumn[(glyph.column - picture.cellColumn) / 2 + 1] = glyph.text;
    for (int c = 1; c <= 16; ++c) {
        const int bit = bitOfColumn[c];
        // The marks must stand over bits 7 and 0 and nowhere else.
        EXPECT_EQ(endOfColumn.count(c) ? endOfColumn[c] : "", bit == 7 ? "高" : bit == 0 ? "低" : "") << c;
    }

    for (int r = 1; r <= 16; ++r) {
        const auto tokens = TokensOf(lines[picture.firstLine + std::size_t(r - 1)]);
        // The cells contain no spaces, so the whole picture row is one token between the left and
        // the right byte label.
        ASSERT_EQ(tokens.size(), 3u) << "row " << r;
        const std::string left = tokens.begin()->second;
        const std::string right = tokens.rbegin()->second;
        // The diagram abbreviates the middle rows with dots, so only rows 1, 2, 15 and 16 have
        // byte numbers to check.
        if (r >= 3 && r <= 14) {
            EXPECT_EQ(left, ".");
            EXPECT_EQ(right, ".");
            continue;
        }
        for (int c = 1; c <= 16; ++c) {
            const auto [byte, value] = WhereEngineKeeps(Arrangement::Row, r, c);
            // The left label names the byte of columns 1 to 8, the right label that of columns 9
            // to 16.
            EXPECT_EQ(byte, ByteNumber(c <= 8 ? left : right)) << r << "," << c;
            // Only one pixel was set, so the byte's value is a single power of two and shows the
            // bit's place.
            EXPECT_EQ(value, 1 << bitOfColumn[c]) << r << "," << c;
        }
    }
    EXPECT_NE(HelpTopic(2).find(kClosing), std::string::npos);
}

TEST(HelpDiagrams, ColumnOrderLabelsSayWhereTheEngineKeepsEachPixel) {
    // The four column arrangements share one diagram form, so a single loop checks their topics
    // and only the expected engine order changes.
    const std::vector<std::pair<int, Arrangement>> topics{{3, Arrangement::ColumnLsbTop},
                                                          {4, Arrangement::ColumnMsbTop},
                                                          {5, Arrangement::HalfColumnLsbTop},
                                                          {6, Arrangement::HalfColumnMsbTop}};
    for (const auto &[topic, arrangement] : topics) {
        SCOPED_TRACE("topic " + std::to_string(topic));
        const auto lines = CrLfLines(HelpTopic(topic));
        const auto pictures = PicturesIn(lines, 16, {"■"}, "□");
        ASSERT_EQ(pictures.size(), 1u);
        const Picture &picture = pictures[0];
        ExpectShows(picture, kExampleGlyph16.data(), 2, 16);

        ASSERT_GE(picture.firstLine, 2u);
        // The first line below the picture, where the lower labels start.
        const std::size_t after = picture.firstLine + 16;
        ASSERT_LE(after + 2, lines.size());
        // Labels above the picture name the bytes of rows 1 to 8 and those below it the bytes of
        // rows 9 to 16, since a byte covers eight pixels of a column.
        const auto upper =
            ColumnLabels({lines[picture.firstLine - 2], lines[picture.firstLine - 1]}, picture.cellColumn);
        const auto lower = ColumnLabels({lines[after], lines[after + 1]}, picture.cellColumn);
        ASSERT_EQ(upper.size(), 16u);
        ASSERT_EQ(lower.size(), 16u);

        for (int r = 1; r <= 16; ++r) {
            const auto tokens = TokensOf(lines[picture.firstLine + std::size_t(r - 1)]);
            // Here the bit label stands to the left of the row and nothing to its right, so there
            // are two tokens.
            ASSERT_EQ(tokens.size(), 2u) << "row " << r;
            const int bit = BitNumber(tokens.begin()->second);
            for (int c = 1; c <= 16; ++c) {
                const auto [byte, value] = WhereEngineKeeps(arrangement, r, c);
                EXPECT_EQ(byte, r <= 8 ? upper.at(c) : lower.at(c)) << r << "," << c;
                EXPECT_EQ(value, 1 << bit) << r << "," << c;
            }
        }
        EXPECT_NE(HelpTopic(topic).find(kClosing), std::string::npos);
        // The note about 24x24 characters must appear in topics 5 and 6, and must be absent from 3
        // and 4.
        const bool half = topic >= 5;
        EXPECT_EQ(HelpTopic(topic).find("注意：24*24大小的汉字没有该列排，其它都有。") != std::string::npos, half);
    }
}

TEST(HelpDiagrams, TwelveToSixteenShowsTheGlyphAndItsCentredCell) {
    const auto lines = CrLfLines(HelpTopic(7));
    // A 12-cell window also fits inside the 16-cell picture further down, so more than one match
    // is allowed and the first is taken.
    const auto twelve = PicturesIn(lines, 12, {"■"}, "□");
    ASSERT_FALSE(twelve.empty());
    ExpectShows(twelve[0], kSampleGlyph.data(), 2, 12);

    const auto sixteen = PicturesIn(lines, 16, {"■"}, "□");
    ASSERT_EQ(sixteen.size(), 1u);
    // The engine's 12x12 lookup under the scheme (2, 2) is what the diagram shows...
    GlyphBytes bytes(32, 0);
    // The 24 bytes of the twelve rows fill the front of the 32-byte buffer; the other rows stay
    // blank.
    std::copy(kSampleGlyph.begin(), kSampleGlyph.end(), bytes.begin());
    // The returned arrangements are not needed: the call also moves the glyph inside bytes, and
    // that is what is compared next.
    BuildArrangements(bytes, SelectFont(kTwelvePixelFontIndex, {}), Scheme{2, 2});
    ExpectShows(sixteen[0], bytes.data(), 2, 16);
    // ...and that is the glyph two columns right and two rows down.
    for (int r = 1; r <= 16; ++r)
        for (int c = 1; c <= 16; ++c) {
            // Pixel (3, 3) of the cell is pixel (1, 1) of the glyph. Testing inside first also
            // keeps Bit from being called with rows or columns below 1.
            const bool inside = r >= 3 && r <= 14 && c >= 3 && c <= 14;
            EXPECT_EQ(Bit(bytes.data(), 2, r, c), inside && Bit(kSampleGlyph.data(), 2, r - 2, c - 2));
        }
    // Confirms that the first match was the small diagram and not a part of the large one.
    EXPECT_LT(twelve[0].firstLine, sixteen[0].firstLine);
}

TEST(HelpDiagrams, PictureSettingsTopicsShowTheExampleWithTheirCharacters) {
    // Searches with the diamond as the only ink, so a diagram drawn with another character is not
    // found.
    const auto diamonds = PicturesIn(CrLfLines(HelpTopic(11)), 16, {"◆"}, "□");
    ASSERT_EQ(diamonds.size(), 1u);
    ExpectShows(diamonds[0], kExampleGlyph16.data(), 2, 16);

    const auto lines = CrLfLines(HelpTopic(12));
    // Two spaces as the clear cell make the search use the fixed margin and demand blank space
    // beside the picture.
    const auto bare = PicturesIn(lines, 16, {"■"}, "  ");
    ASSERT_EQ(bare.size(), 1u);
    ExpectShows(bare[0], kExampleGlyph16.data(), 2, 16);
    // No background character anywhere from the picture on.
    EXPECT_EQ(HelpTopic(12).find("□", HelpTopic(12).find(lines[bare[0].firstLine])), std::string::npos);
}
