// Pictures of the scheme designer and the help window for a person to look at.
//   auxiliary_screenshots <folder>          offscreen grabs of both windows and the help texts as one file
//   auxiliary_screenshots --show designer   opens a window as the main window does, on the real screen,
//   auxiliary_screenshots --show help       for a screenshot of the whole screen
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include "help_topics.h"
#include "help_window.h"
#include "scheme_designer.h"

using namespace tavelin;

// Runs in one of two modes: with --show and a window name it opens that window and ends; otherwise
// it saves pictures and the help texts into the folder, or into the current one when no argument
// is given.
int main(int argc, char **argv) {
    if (argc > 2 && QByteArray(argv[1]) == "--show") {
        QApplication app(argc, argv);
        ProgramSettings settings;
        if (QByteArray(argv[2]) == "designer")
            OpenSchemeDesigner(settings, nullptr);
        else
            OpenHelpWindow(nullptr);
        // No event loop is run here, so the window is on screen only for as long as the call above
        // lasts.
        return 0;
    }
    // Must come before QApplication is constructed, because Qt picks its platform plugin there.
    // The --show branch has already returned and keeps the real screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));

    ProgramSettings settings;
    SchemeDesigner designer(settings);
    designer.show();
    designer.grab().save(out.filePath(QStringLiteral("designer_start.png")));
    // Right twice and up once, so the second picture differs from the first in both directions.
    designer.clickArrow(SchemeDesigner::Right);
    designer.clickArrow(SchemeDesigner::Right);
    designer.clickArrow(SchemeDesigner::Up);
    designer.grab().save(out.filePath(QStringLiteral("designer_moved.png")));

    // A separate settings object, so nothing done in the first designer can show in this picture.
    ProgramSettings plain;
    plain.picture.characters.backgroundOn = false;
    plain.picture.characters.displayChar = "◆";
    plain.picture.foreColor = QColor(200, 0, 0);
    plain.picture.backColor = QColor(255, 255, 200);
    SchemeDesigner noBackground(plain);
    noBackground.show();
    noBackground.grab().save(out.filePath(QStringLiteral("designer_no_background.png")));

    HelpWindow help;
    help.show();
    help.grab().save(out.filePath(QStringLiteral("help_start.png")));
    // Opens every branch, so the grabs below show the topics in the tree.
    help.tree()->expandAll();
    // The number in each file name is one less than the number in the key: K18 goes with topic 17.
    const auto shots = {std::pair{"K02", "help_topic1.png"},  std::pair{"K03", "help_topic2.png"},
                        std::pair{"K04", "help_topic3.png"},  std::pair{"K07", "help_topic6.png"},
                        std::pair{"K08", "help_topic7.png"},  std::pair{"K12", "help_topic11.png"},
                        std::pair{"K13", "help_topic12.png"}, std::pair{"K18", "help_topic17.png"}};
    for (const auto &[key, file] : shots) {
        // The wildcard with the recursive flag returns the items of all levels; the node is then
        // picked by the key in its user data, not by its visible text.
        for (auto *item : help.tree()->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive))
            if (item->data(0, Qt::UserRole).toString() == QLatin1String(key))
                help.clickNode(item);
        help.grab().save(out.filePath(QString::fromLatin1(file)));
    }
    help.dragOverTree(150);
    help.grab().save(out.filePath(QStringLiteral("help_narrow_tree.png")));

    QFile texts(out.filePath(QStringLiteral("help_topics.txt")));
    if (texts.open(QIODevice::WriteOnly)) {
        // Topics are numbered from 1, so the last one is included.
        for (int topic = 1; topic <= kHelpTopicCount; ++topic)
            texts.write(QByteArray("=== topic ") + QByteArray::number(topic) + "\r\n" + HelpTopic(topic).c_str());
        // The start text is written with a line end of its own, unlike the topics, which bring
        // theirs.
        texts.write(QByteArray("=== start\r\n") + HelpStartText().c_str() + "\r\n");
    }
    return 0;
}
