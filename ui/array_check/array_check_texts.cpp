/*
 * Turns a report or error text from English into Chinese, one line at a time. ChineseArrayReport
 * splits the text, takes the position off an error line and hands the rest to ChineseMessage. That
 * tries the patterns of Phrases in order and puts the captures of the first match into its Chinese
 * sentence. Nothing is kept between calls but the compiled patterns.
 */
#include "array_check_texts.h"

#include <QRegularExpression>
#include <QStringList>
#include <array>

namespace tavelin {
namespace {

struct Phrase {
    // Anchored at both ends, so a phrase matches a whole message and not a part of one.
    QRegularExpression english;
    // The numbers follow the English order, not the Chinese: "cut into 3 glyphs of 32 bytes"
    // captures 3 and 32 and becomes "按 32 字节切成 3 个字模".
    QString chinese; // %1... are the captures
};

// Whole lines of the report, and the messages after an error's position.
const std::array<Phrase, 12> &Phrases() {
    static const std::array<Phrase, 12> phrases{{
        {QRegularExpression(QStringLiteral(R"re(^glyph (\d+), line (\d+), column (\d+) \((.*)\): (\d+) bytes$)re")),
         QStringLiteral("第 %1 个字模，第 %2 行第 %3 列（%4）：%5 字节")},
        {QRegularExpression(QStringLiteral(R"re(^glyph (\d+), line (\d+), column (\d+): (\d+) bytes$)re")),
         QStringLiteral("第 %1 个字模，第 %2 行第 %3 列：%4 字节")},
        {QRegularExpression(QStringLiteral(R"re(^cut into (\d+) glyphs of (\d+) bytes$)re")),
         QStringLiteral("按 %2 字节切成 %1 个字模")},
        {QRegularExpression(QStringLiteral(R"re(^piece (\d+) of (\d+):$)re")),
         QStringLiteral("第 %1 块（共 %2 块）：")},
        {QRegularExpression(QStringLiteral(R"re(^found in no font, cell and layout$)re")),
         QStringLiteral("在所有字库、点阵和取模方式中都没有找到")},
        {QRegularExpression(QStringLiteral(R"re(^(.*) in 16\*16 at (\d+),(\d+), (.*)$)re")),
         QStringLiteral("%1（放在 16*16 点阵的 %2,%3 处），%4")},
        {QRegularExpression(QStringLiteral(R"re(^"(.*)" is negative, not a byte$)re")),
         QStringLiteral("“%1”是负数，不是字节")},
        {QRegularExpression(QStringLiteral(R"re(^"(.*)" has an odd number of hex digits$)re")),
         QStringLiteral("“%1”的十六进制位数是奇数")},
        {QRegularExpression(QStringLiteral(R"re(^"(.*)" is above 255$)re")), QStringLiteral("“%1”大于 255，不是字节")},
        {QRegularExpression(QStringLiteral(R"re(^"(.*)" is not a byte \(write hex as (\S+) or (\S+)\)$)re")),
         QStringLiteral("“%1”不是字节（十六进制请写作 %2 或 %3）")},
        {QRegularExpression(QStringLiteral(R"re(^"(.*)" is not a byte$)re")), QStringLiteral("“%1”不是字节")},
        {QRegularExpression(QStringLiteral(R"re(^(\d+) bytes from here, not a whole number of (\d+)-byte glyphs$)re")),
         QStringLiteral("从这里起共 %1 字节，不是整数个 %2 字节的字模")},
    }};
    return phrases;
}

QString ChineseMessage(const QString &message) {
    if (message == QLatin1String("the text holds no bytes"))
        return QStringLiteral("文本中没有字节");
    for (const Phrase &phrase : Phrases()) {
        const QRegularExpressionMatch match = phrase.english.match(message);
        if (!match.hasMatch())
            continue;
        QString chinese = phrase.chinese;
        // Each arg() call fills the lowest place still open, so the captures must go in from 1
        // upward. A phrase without captures skips the loop.
        for (int k = 1; k <= match.lastCapturedIndex(); ++k)
            chinese = chinese.arg(match.captured(k));
        return chinese;
    }
    return message;
}

} // namespace

QString ChineseArrayReport(const QString &english) {
    static const QRegularExpression errorAt(QStringLiteral(R"re(^line (\d+), column (\d+): (.*)$)re"));
    // Empty lines are kept, so the result has as many lines as the input.
    QStringList lines = english.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        const QRegularExpressionMatch error = errorAt.match(line);
        line = error.hasMatch() ? QStringLiteral("第 %1 行第 %2 列：%3")
                                      .arg(error.captured(1), error.captured(2), ChineseMessage(error.captured(3)))
                                : ChineseMessage(line);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace tavelin
