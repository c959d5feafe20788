/*
 * Supplies the texts of the firmware section of the help window. FirmwareHelpTopic finds the node
 * by its key, calls the matching body function and puts the node's title before the result. The
 * bodies use bare line feeds, which are turned into CR LF once, at the end. Two of them append
 * output computed from the example glyph, so each call builds its text anew.
 */
#include "firmware_help.h"

#include "example_glyph.h"
#include "font/glyph.h"
#include "formats/glyph_array.h"
#include "layout/layout.h"
#include "text/utf8.h"

namespace tavelin {
namespace {

// What "复制为C数组" gives for the example character in the pages layout of an SSD1306: the writer's own text.
std::string ExampleArray() {
    TableGlyph glyph;
    glyph.ch = CodePoints(kExampleCharacter).front();
    // The code is the Unicode number, which the help text above the array shows in the name
    // glyph_5199.
    glyph.code = std::uint32_t(glyph.ch);
    glyph.glyph = Glyph::FromRows(16, 16, kExampleGlyph16);
    // The result is dereferenced at once, so this must stay a name that FindLayoutPreset knows.
    const Layout pages = FindLayoutPreset("ssd1306")->layout;
    // The bytes must be encoded with the same layout that AppendGlyphArray gets below, or the
    // array and its description would disagree.
    glyph.bytes = EncodeGlyph(glyph.glyph, pages);
    std::string text;
    AppendGlyphArray(glyph, pages, text);
    return text;
}

// The example character's pixels, a row a line.
std::string GlyphPicture() {
    const Glyph glyph = Glyph::FromRows(16, 16, kExampleGlyph16);
    std::string text;
    for (int r = 0; r < glyph.height; ++r) {
        text += "    ";
        for (int c = 0; c < glyph.width; ++c)
            text += glyph.pixel(r, c) ? "■" : "□";
        text += '\n';
    }
    return text;
}

std::string CopyAsC() {
    return R"(    在“最近输入的汉字”列表中选中一行或几行（按住Ctrl或Shift键单击可以多选），单击右键，选择“复制为C数组”，选中各字的点阵就以C数组的形式复制到剪贴板，可以直接粘贴到单片机程序中。
    每个字是一个独立的 static const unsigned char 数组，数组名由该字的Unicode编码组成（如 glyph_5199），所以几个字的数组放在同一个文件中也不会重名；数组上方的注释用■□画出该字的点阵。
    取模方式用“导出固件字模表”中最近一次选择的方式；各行用它们查找时所用的字库。
    复制的内容可以粘贴到“校验字模”中检查，也可以用 tavelin-cli decode 读回。
    下面是“写”字按SSD1306（列行、逆向）方式复制的结果：

)" + ExampleArray();
}

std::string ExportTable() {
    return R"(    在列表上单击右键，选择“导出固件字模表…”，把列表中的全部汉字做成一个完整的固件字模表：字模数据、按编码排好序的索引和查找函数，与命令 tavelin-cli table 输出的完全相同。
    对话框上部是各项选择，中间是当前行字模表的预览，下方一行说明保存的结果，最下面是“保存全部 N 个字…”、“复制当前行”和“关闭”按钮。
    控制器：选一种液晶控制器，取模方式、位序和码型就按它设好；自己改动后显示“自定义”。
    名称：C语言的名字前缀，只能由英文字母、数字和下划线组成，且不能以数字开头。
    索引：按Unicode码（程序中的字符串是UTF-8）或按GB2312编码（字符串是GB2312）查找。
    格式：C源文件、汇编DB数据或二进制记录加C索引等。
    保存全部：把列表中的全部汉字存成一个文件，文件名没有扩展名时自动加上所选格式的扩展名；文件已经存在时先询问是否覆盖。列表中的字来自几个字库时，每个字库各存一个表。
    复制当前行：把预览的内容复制到剪贴板。
    这些选择会被记住，下次打开时仍然有效。
)";
}

// The error shown here has the wording that ChineseArrayReport gives for a value above 255; change
// the two together.
std::string CheckArray() {
    return R"(    在列表或点阵数据框上单击右键，选择“校验字模”，可以检查一段字模数据画出来是什么样子。可以粘贴C数组、汇编DB数据或十六进制字节。
    点阵：选择字模的大小（汉字12×12、16×16、24×24，或ASCII字符6×12、8×16、12×24）。
    取模方式：选择字节的排列方式。
    显示：按所选点阵和取模方式用■□画出每个字模。
    识别：在各个字库中查找这些字节是哪个字、用的是哪种取模方式。先按所选的点阵和取模方式查找，再查其他的；结果的第一行说明先查的是哪一种。
    数据有错时，会指出错在第几行第几列，例如：

    第 1 行第 7 列：“300”大于 255，不是字节

    识别的结果例如：

    第 1 个字模，第 1 行第 2 列：32 字节
    写 D0B4, 16*16宋体, 横排
)";
}

std::string DisplayPreview() {
    return R"(    在列表上单击右键，选择“显示效果预览”，可以看到输入框中的文字在一块点阵液晶屏上的样子，用的是当前字库和点阵图的颜色。
    屏幕：选择常见的屏幕大小（128×64、128×32、192×64、240×128、320×240），或选“自定义”后输入宽和高。
    放大：每个点放大的倍数，放大3倍以上时画出点与点之间的网格。
    在文字框中修改文字，预览随即更新；按回车键不会保存。
    字库中没有的字画成空框，并在下方列出；超出屏幕的字符数也在下方说明。
    保存为PNG…：把预览存成PNG图片，文件名没有扩展名时自动加上 .png，文件已经存在时先询问是否覆盖。
    例如“写”字在屏幕左上角的16×16个点（■是亮点，□是暗点）：

)" + GlyphPicture() +
           R"(
)";
}

// Expects bare line feeds: text that already has CR LF would get a second CR.
std::string WithCrLf(const std::string &text) {
    std::string out;
    for (const char ch : text) {
        if (ch == '\n')
            out += '\r';
        out += ch;
    }
    return out;
}

} // namespace

std::optional<std::string> FirmwareHelpTopic(std::string_view key) {
    // In the order of the nodes from index 1 on: "FW02" is node 2 and takes bodies[1],
    // ExportTable. A new node needs a body at the same place, or the index runs past the end.
    std::string (*const bodies[])() = {CopyAsC, ExportTable, CheckArray, DisplayPreview};
    // Node 0 is the section heading, which has no text, so its key "Main5" gives nothing.
    for (std::size_t k = 1; k < kFirmwareHelpNodes.size(); ++k)
        if (kFirmwareHelpNodes[k].key == key)
            return WithCrLf(std::string(kFirmwareHelpNodes[k].text) + "\n\n" + bodies[k - 1]());
    return std::nullopt;
}

} // namespace tavelin
