/*
 * Loads Qt's base catalogue into a translator that the application owns, so the application object
 * must exist first.
 */
#include "qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tavelin {

bool LoadQtChineseTranslations() {
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    if (app->findChild<QTranslator *>(QStringLiteral("QtChinese")))
        return true;
    auto *translator = new QTranslator(app);
    translator->setObjectName(QStringLiteral("QtChinese"));
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // A failed translator must not stay behind: the next call would find it by name and report
        // success.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace tavelin
