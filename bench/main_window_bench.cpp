// Find of 256 characters into an empty list, with the list rows and the picture of each shown row.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>
#include <vector>

#include "font/font_catalogue.h"
#include "font/glyph_lookup.h"
#include "main_window.h"
#include "scripted_dialog_service.h"
#include "text/code_page_936.h"

namespace {

QApplication &App() {
    static int argc = 1;
    static char name[] = "main_window_bench";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// A 16x16 font file whose every record is inked, and 256 hanzi from its first zone.
struct Fixture {
    QTemporaryDir dir;
    QString input;
    Fixture() {
        const auto &entry = tavelin::kFontCatalogue[tavelin::kDefaultFontIndex];
        std::vector<char> data(std::size_t(tavelin::kGb2312CodeCount) * entry.recordSize);
        for (std::size_t k = 0; k < data.size(); ++k)
            data[k] = char(k * 131 + 7);
        std::ofstream(dir.filePath(QString::fromUtf8(entry.fileName)).toStdString(), std::ios::binary)
            .write(data.data(), std::streamsize(data.size()));
        for (int i = 0; input.toUcs4().size() < 256; ++i) {
            const std::uint16_t code = tavelin::CodeOfRecord(15 * 94 + i);
            const auto utf8 = tavelin::GbkToUtf8(std::string{char(code >> 8), char(code & 0xFF)});
            if (utf8)
                input += QString::fromStdString(*utf8);
        }
    }
};

void BM_FindOf256Characters(benchmark::State &state) {
    App();
    Fixture fixture;
    tavelin::testing::ScriptedDialogService dialogs;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<tavelin::MainWindow>(fixture.dir.path().toStdString(), dialogs);
        window->findChild<QLineEdit *>(QStringLiteral("Text3"))->setText(fixture.input);
        window->show();
        state.ResumeTiming();
        window->find();
        state.PauseTiming();
        if (window->glyphList().size() != 256 + 2)
            state.SkipWithError("not every character was found");
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FindOf256Characters)->Unit(benchmark::kMillisecond);

// The same as a user meets it: from the Enter key in the input box to the last paint of the window.
void BM_FindOf256CharactersKeyToLastPaint(benchmark::State &state) {
    App();
    Fixture fixture;
    tavelin::testing::ScriptedDialogService dialogs;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<tavelin::MainWindow>(fixture.dir.path().toStdString(), dialogs);
        auto *input = window->findChild<QLineEdit *>(QStringLiteral("Text3"));
        input->setText(fixture.input);
        window->show();
        QCoreApplication::processEvents(); // the first frame is no part of the Find
        state.ResumeTiming();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(input, &press);
        QCoreApplication::processEvents(); // the repaints that the Find left pending
        state.PauseTiming();
        if (window->glyphList().size() != 256 + 2)
            state.SkipWithError("not every character was found");
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FindOf256CharactersKeyToLastPaint)->Unit(benchmark::kMillisecond);

} // namespace
