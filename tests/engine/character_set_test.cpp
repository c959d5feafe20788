// Collecting a firmware's characters: distinct, in first-met order, with the file and line they came from;
// only those of string and character literals when asked, never those of comments or #include names.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <unistd.h>

#include "font_fixture.h"
#include "text/character_set.h"
#include "text/code_page_936.h"
#include "text/source_scanner.h"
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
    ASSERT_EQ(set.AddPath(folder.path(), {SourceEncoding::Utf8, true}, error), PathScan::Ok) << error;
    EXPECT_EQ(Characters(set), "甲乙丙");
    EXPECT_EQ(set.entries()[1].origin.file, (folder.path() / "src" / "b.c").string());

    EXPECT_EQ(set.AddPath(folder.path() / "absent", {}, error), PathScan::Unreadable);
    EXPECT_NE(error.find("no such file or folder"), std::string::npos);
}

struct ScanCase {
    std::string_view file; // its suffix chooses C, assembler or whole text
    std::string_view source;
    std::string_view characters;
    std::string_view warning; // a piece of the one warning expected, or empty for none
};

TEST(CharacterSet, StringsOnlyFollowsTheLanguageOfEachFile) {
    const ScanCase cases[] = {
        {"crlf.c", "s = \"第一\\\r\n第二\";\r\nint x; // 注\\\r\n释\r\n", "第一二", ""},
        {"lf.c", "s = \"第一\\\n第二\";\nint x;\n", "第一二", ""},
        {"t.asm", "msg: DB \"温度\",0 ; it's 鑫\r\n", "温度", ""},
        {"T.A51", "  DB 'it''s',0 ; 鑫\n", "it's", ""},
        {"t.S", "#include \"x.h\"\n .ascii \"温\" @ it's 鑫\n MOV A,@R0 ; 鑫\n", "温", ""},
        {"t.inc", " .include \"x.inc\"\n DB \"度\" // 鑫\n", "度", ""},
        {"u.c", "\"\\U0001F600 \\uD83D\\uDE00\\uD83D!\"", "😀 !", "u.c:1: \\uD83D is half of a surrogate pair"},
        {"u.c", "\"\\U00110000\"", "", "u.c:1: \\U00110000 is past U+10FFFF"},
        {"notes.txt", "a \"b\" ; c", "a \"b;c", ""},
    };
    for (const ScanCase &c : cases) {
        CharacterSet set;
        std::string error;
        ASSERT_TRUE(set.AddSource(c.source, c.file, {SourceEncoding::Auto, true}, error)) << c.file << error;
        EXPECT_EQ(Characters(set), c.characters) << c.file;
        if (c.warning.empty()) {
            EXPECT_TRUE(set.warnings().empty()) << c.file;
        } else {
            ASSERT_EQ(set.warnings().size(), 1u) << c.file;
            EXPECT_NE(set.warnings()[0].find(c.warning), std::string::npos) << set.warnings()[0];
        }
    }
}

// The set of characters of a folder, each with its file and line.
std::vector<std::string> Collected(const std::filesystem::path &folder, const SourceScanOptions &options) {
    CharacterSet set;
    std::string error;
    EXPECT_EQ(set.AddPath(folder, options, error), PathScan::Ok) << error;
    std::vector<std::string> found;
    for (const CharacterEntry &entry : set.entries())
        found.push_back(Utf8(entry.ch) + "@" + entry.origin.file.substr(entry.origin.file.rfind('/') + 1) + ":" +
                        std::to_string(entry.origin.line));
    return found;
}

TEST(CharacterSet, ACrLfTreeGivesWhatItsLfCopyGives) {
    testing::TempFolder folder;
    const std::string files[][2] = {
        {"ui.c", std::string(kSource)},
        {"menu.h", "#define T(x) x \\\n  /* 宏 */\nconst char *m[] = {\"菜\\\n单\", \"设置\"}; // 注释\\\n隐\n"},
        {"boot.s", "msg: .asciz \"启动\\\n中\" ; 注释\n"},
    };
    for (const std::string_view ending : {"lf", "crlf"}) {
        std::filesystem::create_directories(folder.path() / ending);
        for (const auto &[name, text] : files) {
            std::string written;
            for (const char c : text)
                written += c == '\n' && ending == "crlf" ? std::string("\r\n") : std::string(1, c);
            std::ofstream(folder.path() / ending / name, std::ios::binary) << written;
        }
    }
    const auto lf = Collected(folder.path() / "lf", {SourceEncoding::Auto, true});
    EXPECT_EQ(Collected(folder.path() / "crlf", {SourceEncoding::Auto, true}), lf);
    EXPECT_EQ(
        std::ranges::count_if(lf, [](const std::string &s) { return s.starts_with("单") || s.starts_with("中"); }), 2);
    EXPECT_EQ(
        std::ranges::count_if(lf, [](const std::string &s) { return s.starts_with("宏") || s.starts_with("隐"); }), 0);
}

TEST(CharacterSet, EachFileOfAMixedTreeIsReadInItsOwnEncodingUnlessOneIsForced) {
    testing::TempFolder folder;
    std::ofstream(folder.path() / "new.c") << "\"温度\"";
    std::ofstream(folder.path() / "old.c") << "\n\"" + *Utf8ToGbk("电压") + "\"";
    EXPECT_EQ(Collected(folder.path(), {SourceEncoding::Auto, true}),
              (std::vector<std::string>{"温@new.c:1", "度@new.c:1", "电@old.c:2", "压@old.c:2"}));

    CharacterSet forced;
    std::string error;
    ASSERT_EQ(forced.AddPath(folder.path() / "new.c", {SourceEncoding::Gbk, true}, error), PathScan::Ok);
    ASSERT_EQ(forced.warnings().size(), 1u);
    EXPECT_NE(forced.warnings()[0].find("new.c: is UTF-8 text but was read as GBK"), std::string::npos);
    EXPECT_NE(forced.warnings()[0].find("--input-encoding utf-8"), std::string::npos);

    std::ofstream(folder.path() / "bad.c") << "ok\n\"\xFF\xFF\"";
    EXPECT_EQ(forced.AddPath(folder.path(), {SourceEncoding::Auto, true}, error), PathScan::BadText);
    EXPECT_EQ(error, (folder.path() / "bad.c").string() + ":2: neither UTF-8 nor GBK text");
}

TEST(CharacterSet, WhatCannotBeReadIsNamedAndFailsUnlessSkipped) {
    testing::TempFolder folder;
    std::filesystem::create_directories(folder.path() / "src");
    std::ofstream(folder.path() / "src" / "a.c") << "\"甲\"";
    std::filesystem::create_symlink(folder.path() / "gone.c", folder.path() / "src" / "b.c");
    const std::string named = (folder.path() / "src" / "b.c").string() + ": a link to nothing";
    CharacterSet set;
    std::string error;
    EXPECT_EQ(set.AddPath(folder.path(), {SourceEncoding::Auto, true}, error), PathScan::Unreadable);
    EXPECT_NE(error.find(named), std::string::npos) << error;

    CharacterSet skipping;
    EXPECT_EQ(skipping.AddPath(folder.path(), {SourceEncoding::Auto, true, true}, error), PathScan::Ok);
    EXPECT_EQ(Characters(skipping), "甲");
    ASSERT_EQ(skipping.warnings().size(), 1u);
    EXPECT_NE(skipping.warnings()[0].find(named + "; skipped"), std::string::npos);
}

TEST(CharacterSet, AFolderThatCannotBeListedIsNamed) {
    if (geteuid() == 0)
        GTEST_SKIP() << "running as root, which reads a folder whatever its permissions";
    testing::TempFolder folder;
    std::filesystem::create_directories(folder.path() / "src" / "locked");
    CharacterSet set;
    std::string error;
    std::filesystem::permissions(folder.path() / "src" / "locked", std::filesystem::perms::none);
    EXPECT_EQ(set.AddPath(folder.path(), {SourceEncoding::Auto, true}, error), PathScan::Unreadable);
    EXPECT_NE(error.find("cannot read the folder " + (folder.path() / "src" / "locked").string()), std::string::npos);
    std::filesystem::permissions(folder.path() / "src" / "locked", std::filesystem::perms::owner_all);
}

} // namespace
} // namespace tavelin
