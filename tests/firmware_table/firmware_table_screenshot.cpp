// Not a test: an offscreen picture of the firmware-table dialog for a person to look at.
//   firmware_table_screenshot <folder> [font folder]
#include <QApplication>
#include <QComboBox>
#include <QDir>

#include "firmware_table_dialog.h"
#include "qt_dialog_service.h"

using namespace tavelin;

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const std::filesystem::path fonts = argc > 2 ? std::filesystem::path(argv[2]) : std::filesystem::path(TAVELIN_BIN_DIR);
    QtDialogService dialogs;
    FirmwareTableDialog dialog({fonts, 1, {}}, {"温", "度", "2", "5"}, "温", dialogs);
    dialog.findChild<QComboBox *>(QStringLiteral("PresetCombo"))->setCurrentIndex(1);
    dialog.resize(760, 640);
    dialog.show();
    return dialog.grab().save(QDir(folder).filePath(QStringLiteral("firmware_table_dialog.png"))) ? 0 : 1;
}
