#pragma once
// The texts and fonts of the meter demo window.

#include <QFont>
#include <QString>
#include <QStringList>

#include "maker_info.h"
#include "window_fonts.h"

namespace tavelin::meter_texts {

inline const QString kCaption = QStringLiteral("ads");
inline const QString kAnalogTitle = QStringLiteral("模拟表");
inline const QString kDigitalTitle = QStringLiteral("数字表");
inline const QString kNextValue = QStringLiteral("点我");
inline const QString kUpperLimit = QStringLiteral("上限报警:0.9v");
inline const QString kLowerLimit = QStringLiteral("下限报警:0.1v");
inline const QString kQuantity = QStringLiteral("输出电压(V)");
// Label6(0) and (1): the offer of the meters' source code and the maker's contact details, the same
// author and addresses as the main window's about area.
inline const QString kSourceOffer = QStringLiteral("如需以上三种仪表控件的源代码，欢迎与作者联系购买。");
inline const QString kContact = QStringLiteral("作者：") + kMakerName + QStringLiteral("\n电子邮件：") +
                                kProjectMailAddress + QStringLiteral("\n网址：") + kProjectWebAddress;

// The window's own font, which the meter pictures draw their scale labels in.
inline QFont WindowFont() {
    return SongFont(9);
}

} // namespace tavelin::meter_texts
