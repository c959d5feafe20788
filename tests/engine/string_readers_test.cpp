// The strings check reads: gettext .po translations, JSON string values with their paths, and the string
// literals of C sources, each with its key and line.
#include <gtest/gtest.h>

#include "text/json_strings.h"
#include "text/po_strings.h"
#include "text/source_scanner.h"

namespace tavelin {
namespace {

// What one KeyedString must hold, field by field; line counts from 1.
struct Expected {
    std::string key;
    std::string text;
    int line;
};

// The order counts as well as the contents. A wrong size ends this helper before the loop can
// index past the shorter list, but the calling test goes on, since ASSERT_EQ returns just from the
// function it stands in.
void ExpectStrings(const std::vector<KeyedString> &actual, const std::vector<Expected> &expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].key);
        EXPECT_EQ(actual[i].key, expected[i].key);
        EXPECT_EQ(actual[i].text, expected[i].text);
        EXPECT_EQ(actual[i].line, expected[i].line);
    }
}

TEST(PoStrings, TranslationsWithContextPluralsEscapesAndContinuations) {
    // The line ends change from CR LF to LF midway and the last line has none, yet the line
    // numbers must stay right. Empty msgstr values and the "#~" entries must give no string.
    const std::string po = "# translator comment\r\n"
                           "msgid \"\"\r\n"
                           "msgstr \"\"\r\n"
                           "\"Content-Type: text/plain; charset=UTF-8\\n\"\r\n"
                           "\r\n"
                           "#: src/menu.c:12\r\n"
                           "#, c-format\r\n"
                           "msgctxt \"menu\"\r\n"
                           "msgid \"Open\"\r\n"
                           "msgstr \"打开\"\r\n"
                           "\n"
                           "msgid \"Open\"\n"
                           "msgstr \"\"\n"
                           "\"开\\\"启\\\"\"\n"
                           "\"\\n第二行\\t\\\\\"\n"
                           "\n"
                           "msgid \"%d file\"\n"
                           "msgid_plural \"%d files\"\n"
                           "msgstr[0] \"%d 个文件\"\n"
                           "msgstr[1] \"\"\n"
                           "msgstr[2] \"%d 些文件\"\n"
                           "\n"
                           "msgid \"Untranslated\"\n"
                           "msgstr \"\"\n"
                           "\n"
                           "#~ msgid \"Old\"\n"
                           "#~ msgstr \"旧\"\n"
                           "msgctxt \"\"\n"
                           "msgid \"Empty context\"\n"
                           "msgstr \"空\"";
    std::vector<KeyedString> strings;
    std::string error;
    ASSERT_TRUE(ReadPoStrings(po, strings, error)) << error;
    ExpectStrings(strings, {{"menu|Open", "打开", 10},
                            {"Open", "开\"启\"\n第二行\t\\", 13},
                            {"%d file[0]", "%d 个文件", 19},
                            {"%d file[2]", "%d 些文件", 21},
                            {"|Empty context", "空", 30}});
}

TEST(PoStrings, MalformedFilesNameTheirLine) {
    const struct {
        std::string po;
        std::string error;
    } cases[] = {
        {"msgid \"a\"\nmsgstr \"b\nmsgid \"c\"", "line 2: msgstr: a string in double quotes was expected"},
        {"msgstr \"b\"", "line 1: msgstr before msgid"},
        {"msgid \"a\"\nmsgstr \"\\q\"", "line 2: msgstr: unknown escape \\q"},
        {"msgid \"a\"\nmsgstr \"x\"y\"", "line 2: msgstr: a quote inside a string must be written \\\""},
        {"\n\"floating\"", "line 2: a string that continues no msgid, msgstr or msgctxt"},
        {"msgid \"a\"\nmsgid_plural \"as\"\nmsgstr \"b\"", "line 3: a plural entry needs msgstr[N]"},
        {"msgid \"a\"\nmsgstr[0] \"b\"", "line 2: msgstr[N] needs msgid_plural"},
        {"msgid \"a\"\nmsgstr \"\xC3\x28\"", "line 2: not UTF-8 text"},
        {"msgid \"a\"\nmsgstr \"\\377\"", "line 2: an escape makes a string that is not UTF-8"},
        {"msgid \"a\"\nmsgtxt \"b\"", "line 2: unknown keyword msgtxt"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.po);
        std::vector<KeyedString> strings;
        std::string error;
        EXPECT_FALSE(ReadPoStrings(c.po, strings, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(JsonStrings, EveryStringValueKeyedByItsPath) {
    // The text starts with a UTF-8 byte order mark, which must not upset the parser. Numbers,
    // booleans and null sit among the strings to show that they are passed over.
    const std::string json =
        "\xEF\xBB\xBF{\n"
        "  \"menu\": {\n"
        "    \"title\": \"设置\",\n"
        "    \"items\": [\"电压\", {\"label\": \"a\\\"b\\\\c\\n\\u4e2d\\ud83d\\ude00\"}, 3.5e-2],\n"
        "    \"on\": true, \"off\": false, \"none\": null, \"count\": -12\n"
        "  },\n"
        "  \"\": \"空键\", \"a.b\": \"点\"\n"
        "}\n";
    std::vector<KeyedString> strings;
    std::string error;
    ASSERT_TRUE(ReadJsonStrings(json, strings, error)) << error;
    // Members are joined with "." and array elements add "[n]". The surrogate pair d83d de00
    // becomes one character: 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600. Keys are not escaped, so a
    // member named "a.b" reads like b inside a, and an empty name at the top gives an empty path.
    ExpectStrings(strings, {{"menu.title", "设置", 3},
                            {"menu.items[0]", "电压", 4},
                            {"menu.items[1].label", "a\"b\\c\n中\U0001F600", 4},
                            {"", "空键", 7},
                            {"a.b", "点", 7}});
}

TEST(JsonStrings, MalformedTextsNameTheirLine) {
    const struct {
        std::string json;
        std::string error;
    } cases[] = {
        {"{\"a\": \"b\",\n}", "line 2: a member name in double quotes was expected"},
        {"{\"a\" \"b\"}", "line 1: ':' expected"},
        {"[1, 2\n\n", "line 3: ']' expected"},
        {"{\"a\": \"line\nbreak\"}", "line 1: a control character inside a string (write \\n)"},
        {"\"\\ud800x\"", "line 1: a lone surrogate in \\u escapes"},
        {"\"\\u12g4\"", "line 1: \\u needs four hex digits"},
        {"\"\xFF\"", "line 1: not UTF-8 text"},
        {"{} {}", "line 1: text after the JSON value"},
        {"[01]", "line 1: ']' expected"},
        {"", "line 1: the text ends where a value was expected"},
        {std::string(300, '[') + std::string(300, ']'), "line 1: nested too deeply"},
        {"{\"a\": tru}", "line 1: a value was expected"},
        {"\"open", "line 1: the text ends inside a string"},
    };
    for (const auto &c : cases) {
        // Cut to 40 bytes so that the row of 600 brackets does not flood the trace.
        SCOPED_TRACE(c.json.substr(0, 40));
        std::vector<KeyedString> strings;
        std::string error;
        EXPECT_FALSE(ReadJsonStrings(c.json, strings, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(SourceStrings, LiteralsJoinedDecodedAndKeyedByFileAndLine) {
    // The first three lines hold quotes that are no strings to check: an include, a comment and a
    // linkage specification.
    const std::string source = "#include \"menu.h\"\n"
                               "// \"not a string\"\n"
                               "extern \"C\" void f(void);\n"
                               "const char *a = \"温度\" /* joined */ \" 25.3V\";\n"
                               "const char *b = \"第一行\\n\"\n"
                               "                \"第二行\\t\";\n"
                               "char c = 'x'; const char *d = u8R\"(原\"样)\", *e = \"\";\n"
                               "printf(\"%d\" PRIu32 \"个\");\n";
    std::vector<KeyedString> strings;
    std::string error;
    ASSERT_TRUE(ScanSourceStrings(source, "src/m.c", strings, error)) << error;
    ExpectStrings(strings, {{"src/m.c:4", "温度 25.3V", 4},
                            {"src/m.c:5", "第一行\n第二行", 5},
                            {"src/m.c:7", "原\"样", 7},
                            {"src/m.c:7", "", 7},
                            {"src/m.c:8", "%d", 8},
                            {"src/m.c:8", "个", 8}});

    // A lone surrogate escape stands for no character; the string stays UTF-8.
    strings.clear();
    // Both escape forms are tried, four digits with a high surrogate and eight with a low one;
    // each is dropped and the character between them stays.
    ASSERT_TRUE(ScanSourceStrings("s = \"\\ud800中\\U0000DC00\";", "s.c", strings, error)) << error;
    ExpectStrings(strings, {{"s.c:1", "中", 1}});

    EXPECT_FALSE(ScanSourceStrings("\n\"\xC3\x28\"", "bad.c", strings, error));
    EXPECT_EQ(error, "bad.c:2: not UTF-8 text");
}

} // namespace
} // namespace tavelin
