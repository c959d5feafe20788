#pragma once
// The texts the main window shows, in one place.

#include <QString>
#include <QStringList>
#include <array>

#include "glyph_texts/arrangements.h"
#include "maker_info.h"

namespace tavelin::texts {

inline const QString kDefaultInput = QStringLiteral("中文");

inline const QString kCurrentCharLabel = QStringLiteral("当前汉字:");
inline const QString kArrangementLabel = QStringLiteral("操作排列:");
inline const QString kFontLabel = QStringLiteral("选择字库:");
inline const QString kInputLabel = QStringLiteral("输入汉字:");
inline const QString kFindTip = QStringLiteral("查找");
inline const QString kPaletteTip = QStringLiteral("常用字符");
inline const QString kDisplayCharTip = QStringLiteral("输入显示字符");

// Tooltips of Command20(1..11); index 0 is unused, 9 has none.
inline const std::array<QString, 12> kCommand20Tips{
    QString(),
    QStringLiteral("删除全部汉字点阵"),
    QStringLiteral("导出全部汉字点阵"),
    QStringLiteral("导出当前汉字点阵"),
    QStringLiteral("点阵图前景色"),
    QStringLiteral("点阵图背景色"),
    QStringLiteral("退出程序"),
    QStringLiteral("点阵图背景字符"),
    QStringLiteral("删除当前汉字点阵"),
    QString(),
    QStringLiteral("设计12*12变16*16方案"),
    QStringLiteral("程序帮助"),
};

inline const QString kListFrameCaption = QStringLiteral("最近输入的汉字");
// The list's captions: the character, the font, then the arrangements' names for the assembler texts and
// again for the C texts; the row order's is "点阵横排".
inline QStringList ListColumnCaptions() {
    QStringList captions{QStringLiteral("汉字"), QStringLiteral("字库")};
    for (int format = 0; format < 2; ++format)
        for (Arrangement a : kArrangements)
            captions << (a == Arrangement::Row ? QStringLiteral("点阵") : QString()) +
                            QString::fromUtf8(NamesOf(a).name);
    return captions;
}

inline QString CounterText(qsizetype rows) {
    return QStringLiteral("最近输入共： %1个汉字").arg(rows);
}
inline const QString kGlyphFontPrefix = QStringLiteral("当前汉字点阵:");
inline const QString kCFormat = QStringLiteral("C格式");
inline const QString kAsmFormat = QStringLiteral("汇编格式");

inline const QString kConfirmExit = QStringLiteral("是否退出程序？");
inline const QString kConfirmDeleteAll = QStringLiteral("确认是否删除全部点阵？");
inline const QString kConfirmDeleteOne = QStringLiteral("确认是否删除该点阵？");
inline const QString kConfirmOverwrite = QStringLiteral("该文件已经存在是否覆盖？");
// The file, then the reason.
inline const QString kExportFailed = QStringLiteral("导出文件无法写入！！！\n%1\n%2");
inline const QString kBrowserFailed = QStringLiteral("无法启动网页浏览器，请手工打开：\n%1");
// The save dialog's two entries: the text files, under a name that begins with one space, and all files.
inline const QString kExportFilter = QStringLiteral(" 导出文件(*.TXT);;所有文件(*.*)");

inline const QString kHintPrefix = QStringLiteral("请输入字符 : ");
inline const std::array<QString, 3> kEditKeys{QStringLiteral("退格←"), QStringLiteral("前移<<"),
                                              QStringLiteral("后移>>")};

// The about area's author line; its title, studio and addresses are the maker's (maker_info.h).
inline const QString kAboutAuthor = QStringLiteral("作者：") + kMakerName;

} // namespace tavelin::texts
