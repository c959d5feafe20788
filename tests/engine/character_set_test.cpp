// Collecting a firmware's characters: distinct, in first-met order, with the file and line they came from;
// only those of string and character literals when asked, never those of comments or #include names.
#include <gtest/gtest.h>

#include <fstream>

#include "font_fixture.h"
#include "text/character_set.h"
#include "text/code_page_936.h"
#include "text/utf8.h"

namespace tavelin {
namespace {

std::string Characters(const CharacterSet &set) {
    std::string text;
    for (const CharacterEntry &entry : set.entries())
        text += Utf8(entry.ch);
    return text;
}

constexpr std::string_view kSource = R"(#include "font.h" // 注释: comments are not text
#include <stdio.h>
/* 块注释 "not a string"
   still a comment */
extern "C" void show(const char *);
static const char *title = "温度"; // 温 again in a comment
static const char unit = 'V';
void f(void) {
    show("电压\n%d\t\"\\\u2103");
    show(u8R"x(压力)x");
    show("两行\
续");
}
)";

TEST(CharacterSet, StringsOnlyTakesLiteralsWithTheirLinesAndSkipsCommentsAndIncludes) {
    CharacterSet set;
    std::string error;
    ASSERT_TRUE(set.AddSource(kSource, "ui.c", {SourceEncoding::Utf8, true}, error)) << error;
    EXPECT_EQ(Characters(set), "温度V电压%d\"\\℃力两行续");
    const auto lineOf = [&](char32_t ch) {
        for (const CharacterEntry &entry : set.entries()) {
            if (entry.ch == ch) {
                EXPECT_EQ(entry.origin.file, "ui.c");
                return entry.origin.line;
            }
        }
        return 0;
    };
    EXPECT_EQ(lineOf(U'温'), 6);
    EXPECT_EQ(lineOf(U'V'), 7);
    EXPECT_EQ(lineOf(U'℃'), 9);
    EXPECT_EQ(lineOf(U'力'), 10);
    EXPECT_EQ(lineOf(U'续'), 12);
}

TEST(CharacterSet, WholeTextsKeepEveryDistinctPrintableCharacterOnce) {
    CharacterSet set;
    set.AddText("温度\t温度 25.3V\n");
    std::string error;
    ASSERT_TRUE(set.AddSource("a\n温b", "t.txt", {}, error));
    EXPECT_EQ(Characters(set), "温度 25.3Vab");
    EXPECT_TRUE(set.entries()[0].origin.file.empty());
    EXPECT_EQ(set.entries().back().origin.line, 2);
    EXPECT_TRUE(set.contains(U'b'));
    EXPECT_FALSE(set.contains(U'\t'));
}

TEST(CharacterSet, GbkSourcesAreDecodedAndBadBytesNameTheirLine) {
    CharacterSet set;
    std::string error;
    const std::string gbk = *Utf8ToGbk("x\nconst char *s = \"温度\";\n");
    ASSERT_TRUE(set.AddSource(gbk, "old.c", {SourceEncoding::Gbk, true}, error)) << error;
    EXPECT_EQ(Characters(set), "温度");
    EXPECT_EQ(set.entries()[0].origin.line, 2);

    EXPECT_FALSE(set.AddSource(gbk, "old.c", {SourceEncoding::Utf8, false}, error));
    EXPECT_EQ(error, "old.c:2: not UTF-8 text");
    EXPECT_FALSE(set.AddSource("ok\nok\n\xFF\xFF", "bad.c", {SourceEncoding::Gbk, false}, error));
    EXPECT_EQ(error, "bad.c:3: not GBK text");
}

TEST(CharacterSet, FoldersAreWalkedInNameOrderTakingSourceFilesOnly) {
    testing::TempFolder folder;
    std::filesystem::create_directories(folder.path() / "src" / "sub");
    std::filesystem::create_directories(folder.path() / ".git");
    std::ofstream(folder.path() / "src" / "b.c") << "\"乙\"";
    std::ofstream(folder.path() / "src" / "a.h") << "\"甲\"";
    std::ofstream(folder.path() / "src" / "sub" / "c.cpp") << "\"丙\"";
    std::ofstream(folder.path() / "src" / "notes.bin") << "\"丁\"";
    std::ofstream(folder.path() / ".git" / "x.c") << "\"戊\"";
    CharacterSet set;
    std::string error;
    ASSERT_TRUE(set.AddPath(folder.path(), {SourceEncoding::Utf8, true}, error)) << error;
    EXPECT_EQ(Characters(set), "甲乙丙");
    EXPECT_EQ(set.entries()[1].origin.file, (folder.path() / "src" / "b.c").string());

    EXPECT_FALSE(set.AddPath(folder.path() / "absent", {}, error));
    EXPECT_NE(error.find("no such file or folder"), std::string::npos);
}

} // namespace
} // namespace tavelin
