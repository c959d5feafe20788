// tavelin-render-icon SVG FOLDER SIZE...: draws the program's icon at each SIZE into
// FOLDER/hicolor/SIZExSIZE/apps/tavelin.png, for the icon theme of an installed copy. Run by the build.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <iostream>

int main(int argc, char **argv) {
    if (argc < 4) {
        std::cerr << "usage: tavelin-render-icon SVG FOLDER SIZE...\n";
        return 64;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen"); // no display needed
    QGuiApplication app(argc, argv);
    const QString svg = QString::fromLocal8Bit(argv[1]);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    for (int k = 3; k < argc; ++k) {
        const int size = QByteArray(argv[k]).toInt();
        QImageReader reader(svg);
        reader.setScaledSize(QSize(size, size));
        const QImage image = reader.read();
        const QString side = QString::number(size);
        const QString dir = folder + QStringLiteral("/hicolor/") + side + 'x' + side + QStringLiteral("/apps");
        if (image.isNull() || !QDir().mkpath(dir) || !image.save(dir + QStringLiteral("/tavelin.png"))) {
            std::cerr << "tavelin-render-icon: cannot draw " << argv[1] << " at " << size << " pixels into " << argv[2]
                      << ": " << reader.errorString().toStdString() << '\n';
            return 1;
        }
    }
    return 0;
}
