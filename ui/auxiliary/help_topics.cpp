/*
 * Holds the texts of the classic help topics and finds the topic that a tree key stands for. A
 * caller turns a key into a number with TopicOfKey and passes it to HelpTopic. The first HelpTopic
 * call builds all the texts through MakeTopics and keeps them for the rest of the run. The order
 * of the list in MakeTopics, the numbers given to Title and the keys in kHelpNodes must agree, as
 * nothing checks them against each other.
 */
#include "help_topics.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "example_glyph.h"
#include "glyph_texts/arrangements.h"
#include "help_diagrams.h"
#include "maker_info.h"

namespace tavelin {

namespace {

// The maker, as the support topics and the start text name it.
constexpr std::string_view kMaker = kMakerNameUtf8;
constexpr std::string_view kMakerSite = kProjectWebAddressUtf8;
constexpr std::string_view kSupportMail = kProjectMailAddressUtf8;

// Ends the topics on the row, column and half-column orders, below their diagrams.
constexpr std::string_view kClosing = "    每个汉字都是按照B1、B2、......B31、B32排列。\n";
constexpr std::string_view kNoHalfColumnsFor24 = "    注意：24*24大小的汉字没有该列排，其它都有。\n";

// "“写”字": the example character of the diagrams, as the texts name it.
std::string ExampleWord() {
    return "“" + std::string(kExampleCharacter) + "”字";
}

// Takes the heading from the tree, so a renamed node renames its topic too. The key is one more
// than the topic, padded to two digits: topic 8 gives "K09" and topic 9 gives "K10". Without such
// a node the topic simply starts with no heading.
std::string Title(int topic) {
    const std::string key = (topic + 1 < 10 ? "K0" : "K") + std::to_string(topic + 1);
    for (const auto &node : kHelpNodes)
        if (node.key == key)
            return std::string(node.text) + "\n\n";
    return {};
}

std::string Introduction() {
    return Title(1) + R"(1、程序简介：
    本程序用来查找汉字的点阵字模，为编写液晶显示（LCD）程序的朋友提供现成的汉字点阵数据。主要功能有：
    (1) 五种点阵排列方式：横排、下上列排、上下列排、下半列排和上半列排，可以按照液晶模块数据线的接法选用；
    (2) 支持12*12、16*16和24*24三种大小的汉字点阵；
    (3) 点阵以汇编语言数据段（DB）的格式输出，复制后可以直接粘贴到程序中使用；
    (4) 一次输入一串汉字，可以批量查找它们的点阵；
    (5) 可以自己设计12*12点阵按16*16点阵处理的方案；
    (6) 提供常用符号（数学运算符、标点符号等）的点阵。

2、界面简介：
    (1) 输入区
        当前汉字：显示当前选中的汉字。
        操作排列：选择点阵的排列方式，默认为“横排”。
        选择字库：选择点阵的大小和字体，默认为16*16宋体。
        输入汉字：输入要查找的汉字，按回车键就开始查找；输入中不是汉字的字符会被跳过。
        查找按钮：作用与按回车键相同。
        常用字符按钮：打开常用符号面板，单击其中的符号就把它输入到输入框中；再按一次这个按钮则关闭面板。
    (2) 按钮区
        导出和删除汉字点阵、设置点阵图的显示字符、背景字符和颜色、设计12*12变16*16方案、打开帮助和退出程序的按钮都在这里。把鼠标停在按钮上，可以看到按钮的名称。
    (3) 关于区
        显示程序的名称和我们的联系方式，单击网址可以访问我们的网站。
    (4) 最近输入的汉字
        列出已经查找过的汉字。单击其中一项，右边显示它的点阵图，下方显示它五种排列的点阵数据。
    (5) 当前汉字点阵
        显示当前汉字五种排列的点阵数据，按“C格式”或“汇编格式”按钮切换数据的格式，选中后可以直接复制。
    (6) 点阵图
        用字符画出当前汉字的点阵，一个字符代表一个点。

    设计者的话：这个程序本来是我们编写液晶显示程序时给自己做的小工具，现在拿出来与大家分享，希望它也能为您节省一些时间。如果您有意见或建议，欢迎来信告诉我们。
)";
}

// The raw strings are cut where the example word and the diagram go in. The diagram already ends
// its last line, so the extra line feed makes the blank line before the closing sentence.
std::string RowOrder() {
    return Title(2) +
           R"(    横排是字库文件本身的排列方式，也是最经典的点阵排列：从第一行开始自上而下逐行排列，每行从左到右。16*16点阵每行的16个点分成两个字节，左边8个点是前一个字节，右边8个点是后一个字节；每个字节中最左边的点是最高位（位7），最右边的点是最低位（位0）。
    下面以)" +
           ExampleWord() + R"(的16*16点阵为例（■表示有点，□表示无点，上方是各点在字节中的位号，左右两边是字节的序号）：

)" + RowOrderDiagram() +
           "\n" + std::string(kClosing);
}

// Serves topics 3 and 4. The flag chooses the title, the wording of the bit order and the diagram,
// and these three must change together or the text would contradict its picture.
std::string ColumnOrder(bool lsbTop) {
    const std::string bits = lsbTop ? "最上面的点是最低位（位0），最下面的点是最高位（位7），即低位在上、高位在下"
                                    : "最上面的点是最高位（位7），最下面的点是最低位（位0），即高位在上、低位在下";
    return Title(lsbTop ? 3 : 4) +
           "    这种排列按列取点：从左边第一列开始逐列向右排列。16*16点阵每列的16个点分成上下两个字节，"
           "上面8个点是前一个字节，下面8个点是后一个字节；每个字节中" +
           bits +
           "。\n    "
           "下面以" +
           ExampleWord() +
           "的16*16点阵为例（■表示有点，□表示无点，每列上方是该列上半部分的字节，下方是下半部分的字节，"
           "左边是各点在字节中的位号；字节序号较长，分两行交错书写，每个序号的“B”正对着它所在的那一列）：\n\n" +
           ColumnOrderDiagram(lsbTop ? Arrangement::ColumnLsbTop : Arrangement::ColumnMsbTop) + "\n" +
           std::string(kClosing);
}

// Built like ColumnOrder, for topics 5 and 6, but the bytes run through all the upper halves
// first: column 1 holds B1 and B17 here, where ColumnOrder has B1 and B2. It also adds the note on
// 24*24 glyphs.
std::string HalfColumnOrder(bool lsbTop) {
    const std::string bits = lsbTop ? "最上面的点是最低位（位0），最下面的点是最高位（位7）"
                                    : "最上面的点是最高位（位7），最下面的点是最低位（位0）";
    return Title(lsbTop ? 5 : 6) +
           "    这种排列也按列取点，但先取所有列的上半部分，再取所有列的下半部分：从左到右，"
           "第1列到第16列上面的8个点依次是B1到B16，然后第1列到第16列下面的8个点依次是B17到B32；"
           "每个字节中" +
           bits +
           "。\n    "
           "下面以" +
           ExampleWord() +
           "的16*16点阵为例（■表示有点，□表示无点，每列上方是该列上半部分的字节，下方是下半部分的字节，"
           "左边是各点在字节中的位号；字节序号较长，分两行交错书写，每个序号的“B”正对着它所在的那一列）：\n\n" +
           ColumnOrderDiagram(lsbTop ? Arrangement::HalfColumnLsbTop : Arrangement::HalfColumnMsbTop) + "\n" +
           std::string(kClosing) + std::string(kNoHalfColumnsFor24);
}

// Shows one glyph twice: first its own 12 rows and columns, then the 16*16 cell with the glyph
// moved in by 2 columns and 2 rows. The text between them names these offsets, so it must follow
// the scheme used in CentredSixteenDiagram.
std::string TwelveToSixteenTopic() {
    return Title(7) +
           R"(    液晶显示程序一般把12*12的汉字当作16*16的汉字来处理，这样程序只需要处理一种大小的字模，所以要把12*12的点阵转换成16*16的点阵。
    下面是)" +
           ExampleWord() + R"(的12*12点阵：

)" + TwelveByTwelveDiagram() +
           R"(
    通常的处理方法是把它放在16*16点阵的中间：左边空出2列，上边空出2行，如下图：

)" + CentredSixteenDiagram() +
           R"(
    转换的方案也可以自己设计，请看“功能”中的“设计12*12变16*16方案”。
)";
}

std::string Export() {
    return Title(8) +
           R"(    1) 导出当前汉字点阵：在“最近输入的汉字”列表中选中要导出的汉字，在“操作排列”中选择排列方式，然后按“导出当前汉字点阵”按钮，在弹出的文件对话框中输入文件名，按“保存”确认即可。
    2) 导出全部汉字点阵：在“操作排列”中选择排列方式，然后按“导出全部汉字点阵”按钮，在弹出的文件对话框中输入文件名，按“保存”确认即可。
    导出的文件是文本文件：先是各个汉字汇编格式的点阵，然后是它们C格式的点阵。如果文件已经存在，程序会先问您是否替换它。
)";
}

std::string Delete() {
    return Title(9) +
           R"(    1) 删除当前汉字点阵：在“最近输入的汉字”列表中选中要删除的汉字，按“删除当前汉字点阵”按钮，在提示框中按“确定”即可删除。
    2) 删除全部汉字点阵：按“删除全部汉字点阵”按钮，在提示框中按“确定”，列表中的汉字就全部删除了。
    在提示框中按“取消”则什么也不删除。
)";
}

std::string Copy() {
    return Title(10) +
           R"(    在“最近输入的汉字”列表中选中汉字，并在“操作排列”中选择需要的排列方式，然后在“当前汉字点阵”中找到这种排列的点阵数据，选中后按Ctrl+C复制（也可以单击右键，选“复制”），再粘贴到您的程序中即可。
)";
}

// The picture settings passed here must use the same character as the sentence above the picture,
// "◆".
std::string DisplayCharacter() {
    return Title(11) +
           R"(    按“输入显示字符”按钮，弹出一个字符选择窗口，单击其中的字符，点阵图中有点的地方就改用这个字符显示；再按一次这个按钮则关闭选择窗口。默认的显示字符是“■”。
    下面是用“◆”作显示字符时)" +
           ExampleWord() + R"(的点阵图：

)" + ExamplePictureDiagram({"◆", "□", true});
}

// The last setting is false, so the picture leaves blanks where "□" would stand, as the text says.
std::string BackgroundCharacter() {
    return Title(12) +
           R"(    按“点阵图背景字符”按钮，点阵图中无点的地方不再显示背景字符“□”，只留下空白；再按一次则恢复显示背景字符。默认显示背景字符。
    下面是不显示背景字符时)" +
           ExampleWord() + R"(的点阵图：

)" + ExamplePictureDiagram({"■", "□", false});
}

std::string ForeColour() {
    return Title(13) +
           R"(    按“点阵图前景色”按钮，在弹出的颜色对话框中选择一种颜色，按“确定”后点阵图中的字符就改用这种颜色显示。默认为黑色。
)";
}

std::string BackColour() {
    return Title(14) +
           R"(    按“点阵图背景色”按钮，在弹出的颜色对话框中选择一种颜色，按“确定”后点阵图的背景就改用这种颜色。默认为白色。
)";
}

// The default X=2, Y=2 named here is the same placement that topic 7 draws.
std::string SchemeDesign() {
    return Title(15) +
           R"(    按“设计12*12变16*16方案”按钮，打开方案设计窗口。窗口中间是一个12*12的汉字放在16*16点阵中的预览，用四周的四个箭头按钮可以把汉字向左、向上、向右、向下移动，右上角显示X间隔（左边空出的列数）和Y间隔（上边空出的行数），预览随时显示移动的结果。
    默认的方案是居中，即X=2、Y=2；X和Y都只能在0到4之间。
    按“√”按钮确认后，以后查找的所有12*12汉字都按新的方案转换；按“×”按钮或直接关闭窗口则放弃这次的修改。已经在列表中的汉字不受影响。
)";
}

std::string Support() {
    return Title(16) +
           "    如果您在使用中遇到字库方面的问题，欢迎与我们联系：\n"
           "        网址：" +
           std::string(kMakerSite) + "\n        电子邮件：" + std::string(kSupportMail) +
           "\n    我们还承接液晶显示和单片机应用方面的开发项目，欢迎洽谈。\n\n"
           "                                        " +
           std::string(kMaker) +
           "\n                                        2004年5月\n\n"
           "    注意：本程序目前只支持12*12、16*16和24*24的字库。如果您有更大的点阵字库，欢迎发给我们，"
           "我们会在以后的版本中加入。\n";
}

// The one topic that does not call Title: it opens with its greeting instead of the node's name.
std::string WhatIsNew() {
    return "首先向各位朋友道歉，这个新版本让大家久等了！\n"
           "    本版本新增和改进的内容：\n"
           "    "
           "1、新增C语言数组格式的点阵输出：按“C格式”按钮，点阵数据就以“0x”开头的C数组格式显示，导出的文件中也同时包含C"
           "格式的点阵；\n"
           "    2、改正了上一版本中的一些小错误。\n"
           "    感谢各位朋友的支持和来信建议！\n"
           "    欢迎访问我们的网站：" +
           std::string(kMakerSite) + "\n";
}

std::string WithCrLf(const std::string &text) {
    std::string out;
    // Leaves room for one added CR per 16 bytes; a text with more lines still works, as the string
    // grows.
    out.reserve(text.size() + text.size() / 16);
    for (const char ch : text) {
        if (ch == '\n')
            out += '\r';
        out += ch;
    }
    return out;
}

std::vector<std::string> MakeTopics() {
    // The place in this list is the topic number less one, so the first entry is topic 1 and the
    // last is topic 17. Putting a text in the middle shifts all later ones away from their keys
    // and titles.
    const std::vector<std::string> plain{
        Introduction(),
        RowOrder(),
        ColumnOrder(true),
        ColumnOrder(false),
        HalfColumnOrder(true),
        HalfColumnOrder(false),
        TwelveToSixteenTopic(),
        Export(),
        Delete(),
        Copy(),
        DisplayCharacter(),
        BackgroundCharacter(),
        ForeColour(),
        BackColour(),
        SchemeDesign(),
        Support(),
        WhatIsNew(),
    };
    std::vector<std::string> topics;
    for (const auto &text : plain)
        topics.push_back(WithCrLf(text));
    return topics;
}

} // namespace

std::optional<int> TopicOfKey(std::string_view key) {
    // Counts characters, not bytes, so a Chinese character counts once. "Main1" has five and
    // "FW01" four, so neither reaches the number parsing.
    const auto characters = std::count_if(key.begin(), key.end(), [](char ch) {
        return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; // not a continuation byte of UTF-8
    });
    if (characters != 3)
        return std::nullopt;
    int number = 0;
    // The first character is skipped without a look at what it is. Three characters were counted,
    // so the key is not empty and substr(1) cannot throw.
    const auto digits = key.substr(1);
    if (std::from_chars(digits.data(), digits.data() + digits.size(), number).ec != std::errc())
        return std::nullopt;
    const int topic = number - 1;
    // "K02" gives 2 and so topic 1, "K18" gives topic 17. "K01" would give 0 and "K19" 18, and
    // both show nothing.
    if (topic < 1 || topic > kHelpTopicCount)
        return std::nullopt;
    return topic;
}

const std::string &HelpTopic(int topic) {
    // Built on the first call and not changed afterwards, so the returned references stay valid
    // until the program ends.
    static const std::vector<std::string> topics = MakeTopics();
    // A number outside 1 to 17 throws std::out_of_range. Topic 0 does too, because -1 becomes a
    // huge index. Results of TopicOfKey are within the range.
    return topics.at(std::size_t(topic - 1));
}

const std::string &HelpStartText() {
    // One line without a line feed, so it needs no WithCrLf.
    static const std::string text = std::string(kMaker) +
                                    "液晶开发工具系列：汉字点阵查找、图形取模、液晶仪表演示……"
                                    "本程序的源代码有偿提供，欢迎联系：" +
                                    std::string(kMakerSite);
    return text;
}

} // namespace tavelin
