/*
 * Lays out the main window at fixed positions and joins its widgets to the actions behind them.
 * The constructor runs the builders, which create the widgets and collect two lists,
 * paletteClosers_ and webLinks_; it then installs the window as event filter on both lists, and
 * only then calls startUp, which sets the first values and runs the first find. After that,
 * control comes in through signals (font choice, find, the button area, the list, the scroll bar)
 * and through eventFilter, which turns mouse presses and releases on the listed widgets into
 * closing the palette or opening the web site. Which set of data boxes is seen depends on
 * setOutputFormat alone, since both sets lie at the same places.
 */
#include "main_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTreeWidget>
#include <QValidator>

#include "character_steps.h"
#include "firmware_table_dialog.h"
#include "font/font_catalogue.h"
#include "font/font_folders.h"
#include "glyph_texts/arrangements.h"
#include "gradient_painter.h"
#include "main_window_texts.h"
#include "maker_info.h"
#include "picture_button.h"
#include "symbol_palette.h"
#include "tavelin_version.h"
#include "twips.h"
#include "window_fonts.h"
#include "window_shapes.h"

namespace tavelin {
namespace {

const QColor kFrameBlue(0, 0, 255);
const QColor kOutlineColor(0, 128, 128);
// Has the same value as kOutlineColor but serves only the palette's shadow, so either can change
// without the other.
const QColor kShadowTeal(0, 128, 128);

// The data texts right-align their byte fields with spaces: they need a face whose ASCII characters are
// all one width. The Song face of the pictures is, and at 9 pt a 50-character "DB " line fits its box.
QFont DataTextFont() {
    QFont font = TextPictureFont();
    font.setPointSizeF(9);
    return font;
}

// Text3 takes at most kInputLimit characters, counted as whole characters (code points), not UTF-16 units.
// Like a length limit, it cuts what was just typed or pasted (it ends at the caret) to what still fits,
// rather than refusing all of it.
class CharacterLimit : public QValidator {
public:
    using QValidator::QValidator;
    // With text two characters over the limit and the caret at unit 12 behind a surrogate pair,
    // the first pass removes two units and leaves the caret at 10; the second pass removes the
    // character before that. Text behind the caret is never touched. If the caret reaches 0 with
    // the text still too long, the result is Invalid and the line edit keeps its former text.
    State validate(QString &input, int &caret) const override {
        qsizetype excess = input.toUcs4().size() - kInputLimit;
        while (excess-- > 0 && caret > 0) {
            // Removing one unit of a pair would leave half a character in the text, so the step is
            // measured for each character.
            const int units = UnitsBefore(input, caret);
            input.remove(caret - units, units);
            caret -= units;
        }
        return input.toUcs4().size() <= kInputLimit ? Acceptable : Invalid;
    }
};

// The size is fitted to the font in force at this moment. A caller that sets another font
// afterwards has to call adjustSize again, and one that passes an empty text has to give the label
// a size itself.
QLabel *MakeLabel(const QString &text, QWidget *parent, int left, int top, const char *name = nullptr) {
    auto *label = new QLabel(text, parent);
    if (name)
        label->setObjectName(QString::fromLatin1(name));
    label->move(TwipsPoint(left, top));
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->adjustSize();
    return label;
}

// The picture box and the data boxes are white whatever the theme. Their text keeps the system's
// window-text colour, or black where a dark theme's light text would not show on white.
void MakeWhiteBox(QWidget *box) {
    QPalette colours = box->palette();
    colours.setColor(QPalette::Base, Qt::white);
    // Lightness runs from 0 to 255: white text (255) becomes black, while black or dark grey text
    // stays as it is.
    if (colours.color(QPalette::Text).lightness() > 160)
        colours.setColor(QPalette::Text, Qt::black);
    box->setPalette(colours);
}

// Sets both roles because widgets differ in the one they draw with: a label uses WindowText, an
// edit box uses Text.
void SetTextColor(QWidget *widget, QColor color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    widget->setPalette(palette);
}

// The name is the bare file name inside the program's resources: "find" becomes ":/main/find.svg".
QIcon Picture(const char *name) {
    return QIcon(QStringLiteral(":/main/%1.svg").arg(QString::fromLatin1(name)));
}

// The position of the button-area pictures: Command20(index) at (left, top), and its picture.
struct ButtonPlace {
    int index; // 0 stands for Command21
    int left;
    int top;
    const char *picture;
};
// Two rows of six, with columns 960 twips and rows 720 twips apart. A button is 735 by 615, so the
// last column ends at 10200 + 735 = 10935, inside the frame that buildTopPanel draws from 5280 to
// 11055. Each index from 0 to 11 stands here once; it picks the tip, the object name and the
// action.
constexpr std::array<ButtonPlace, 12> kButtonArea{{
    {10, 5400, 360, "design_scheme"},
    {9, 5400, 1080, "meter_demo"},
    {7, 6360, 360, "background_char"},
    {0, 6360, 1080, "display_char"},
    {3, 7320, 360, "export_current"},
    {2, 7320, 1080, "export_all"},
    {8, 8280, 360, "delete_current"},
    {1, 8280, 1080, "delete_all"},
    {5, 9240, 360, "back_color"},
    {4, 9240, 1080, "fore_color"},
    {11, 10200, 360, "help"},
    {6, 10200, 1080, "exit"},
}};

} // namespace

// Siblings created later lie above earlier ones, so buildPalette must come after the panels, the
// list and the text boxes for the palette to open on top of them. startUp must come last, as it
// uses widgets from all of these parts.
MainWindow::MainWindow(std::vector<std::filesystem::path> fontFolders, DialogService &dialogs, QWidget *parent)
    : QWidget(parent), fontFolders_(std::move(fontFolders)), dialogs_(dialogs), exportFolder_(QDir::currentPath()) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kProgramTitle);
    setWindowIcon(Picture("window_icon"));
    setFont(InterfaceFont());
    listIcon_ = Picture("list_item");
    resize(TwipsSize(15240, 11115));

    buildTopPanel();
    buildListArea();
    buildDataTextArea();

    text1_ = new QPlainTextEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setGeometry(TwipsRect(6480, 2280, 8720, 8720));
    text1_->setReadOnly(true);
    text1_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text1_->setFont(TextPictureFont());
    MakeWhiteBox(text1_);
    text1_->setPlainText(QString::fromStdString(StartupRuler()));
    // A scrolling widget receives its mouse events in its viewport, so the viewport is listed
    // here, not the box itself; a filter on the box would miss the clicks.
    paletteClosers_.push_back(text1_->viewport());

    buildPalette();
    buildCheckMenus();

    // Runs after the builders have filled both lists. A widget added to paletteClosers_ or
    // webLinks_ later than this gets no filter, and clicks on it would go unnoticed by
    // eventFilter.
    for (QWidget *widget : paletteClosers_)
        widget->installEventFilter(this);
    for (QWidget *link : webLinks_) {
        link->setCursor(Qt::PointingHandCursor);
        link->installEventFilter(this);
    }
    startUp();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildTopPanel() {
    picture6_ = new GradientPanel(this);
    picture6_->setObjectName(QStringLiteral("Picture6"));
    picture6_->setGeometry(TwipsRect(120, 120, 15060, 2295));

    auto *inputFrame = new RoundedOutline(kOutlineColor, picture6_);
    inputFrame->setObjectName(QStringLiteral("Shape2_0"));
    inputFrame->setGeometry(TwipsRect(0, 0, 5175, 2055));

    QLabel *currentCharLabel = MakeLabel(texts::kCurrentCharLabel, picture6_, 360, 120, "Label1_2");
    // MakeLabel fitted the label to the smaller default font, so it is fitted again after the
    // change to 12 points.
    currentCharLabel->setFont(InterfaceFont(12));
    currentCharLabel->adjustSize();
    label3_ = MakeLabel(QString(), picture6_, 1680, 120, "Label3");
    label3_->setFont(InterfaceFont(12, true));
    // The label is still empty and its fitted size would hold no text, so it gets a fixed one.
    label3_->resize(TwipsSize(1200, 330));

    MakeLabel(texts::kArrangementLabel, picture6_, 360, 600, "Label1_3");
    combo2_ = new QComboBox(picture6_);
    combo2_->setObjectName(QStringLiteral("Combo2"));
    // Items go in by the order of kArrangements, and startUp selects one by PositionOf; the two
    // must agree.
    combo2_->setGeometry(TwipsRect(1560, 600, 2535, 330));
    for (Arrangement a : kArrangements)
        combo2_->addItem(QString::fromUtf8(NamesOf(a).comboText));

    MakeLabel(texts::kFontLabel, picture6_, 360, 1080, "Label1_0");
    combo1_ = new QComboBox(picture6_);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setGeometry(TwipsRect(1560, 1080, 2535, 330));
    for (const FontEntry &entry : kFontCatalogue)
        combo1_->addItem(QString::fromUtf8(entry.comboText));
    // Connected only after filling: the first item added to an empty combo box becomes current and
    // emits this signal, which would run selectFont in the middle of building.
    connect(combo1_, &QComboBox::currentIndexChanged, this, &MainWindow::selectFont);

    MakeLabel(texts::kInputLabel, picture6_, 360, 1560, "Label1_1");
    text3_ = new QLineEdit(picture6_);
    text3_->setObjectName(QStringLiteral("Text3"));
    text3_->setGeometry(TwipsRect(1560, 1560, 2415, 315));
    text3_->setMaxLength(2 * kInputLimit); // UTF-16 units; the validator counts characters
    // setValidator does not take ownership; the line edit as parent is what deletes the validator.
    text3_->setValidator(new CharacterLimit(text3_));
    // The line edit emits this only while its validator finds the text acceptable.
    connect(text3_, &QLineEdit::returnPressed, this, &MainWindow::find);

    command1_ = new PictureButton(Picture("find"), texts::kFindTip, picture6_);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setGeometry(TwipsRect(4080, 1485, 360, 360));
    command1_->setIconSize({16, 16});
    connect(command1_, &QPushButton::clicked, this, &MainWindow::find);

    command3_ = new PictureButton(Picture("palette"), texts::kPaletteTip, picture6_);
    command3_->setObjectName(QStringLiteral("Command3"));
    command3_->setGeometry(TwipsRect(4440, 1485, 360, 360));
    command3_->setIconSize({16, 16});
    connect(command3_, &QPushButton::clicked, this, [this] { openPalette(PaletteMode::InsertSymbol); });

    auto *buttonFrame = new RoundedOutline(kOutlineColor, picture6_);
    buttonFrame->setObjectName(QStringLiteral("Shape2_1"));
    buttonFrame->setGeometry(TwipsRect(5280, 0, 5775, 2055));

    for (const ButtonPlace &place : kButtonArea) {
        // Entry 0 of the tips is not used, because index 0 is Command21, which has a tip of its
        // own.
        const QString tip = place.index == 0 ? texts::kDisplayCharTip : texts::kCommand20Tips[place.index];
        auto *button = new PictureButton(Picture(place.picture), tip, picture6_);
        button->setGeometry(TwipsRect(place.left, place.top, 735, 615));
        button->setIconSize({32, 32});
        button->setLook(PictureButton::Look::MintGradient);
        if (place.index == 0) {
            button->setObjectName(QStringLiteral("Command21"));
            connect(button, &QPushButton::clicked, this, [this] { openPalette(PaletteMode::PickDisplayChar); });
            command21_ = button;
        } else {
            button->setObjectName(QStringLiteral("Command20_%1").arg(place.index));
            // The index is copied into the lambda, so each button passes its own number long after
            // the loop has ended.
            connect(button, &QPushButton::clicked, this, [this, index = place.index] { onCommand20(index); });
            command20_[place.index] = button;
        }
    }

    progressBar1_ = new QProgressBar(picture6_);
    progressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar1_->setGeometry(TwipsRect(5400, 1800, 5535, 135));
    progressBar1_->setTextVisible(false);
    progressBar1_->hide();

    buildAboutArea(picture6_);
}

void MainWindow::buildAboutArea(QWidget *panel) {
    constexpr int kLeft = 11160;
    auto *outer = new RoundedOutline(kOutlineColor, panel);
    outer->setObjectName(QStringLiteral("Shape1_0"));
    outer->setGeometry(TwipsRect(kLeft, 0, 3855, 2055));
    auto *inner = new RoundedOutline(Qt::white, panel);
    inner->setObjectName(QStringLiteral("Shape1_1"));
    // Adding 1 to all four edges moves the frame one pixel right and down without changing its
    // size. Together with the teal frame under it this gives the same embossed look as the texts
    // below.
    inner->setGeometry(TwipsRect(kLeft, 0, 3855, 2055).adjusted(1, 1, 1, 1));

    auto *icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("Image1_1"));
    icon->setPixmap(Picture("about_icon").pixmap(32, 32));
    icon->setGeometry(TwipsRect(kLeft + 240, 180, 480, 480));

    // Every text twice: a light copy one pixel right and down, behind the text, for an embossed look.
    const auto embossed = [panel](const QString &text, QRect area, QFont font, QColor color, const QString &name) {
        std::array<QLabel *, 2> copies{};
        // Counts down so that the light copy is created first and therefore lies underneath. In
        // the returned array, 0 is the coloured text and 1 the light copy, whatever the order of
        // creation.
        for (int copy = 1; copy >= 0; --copy) {
            auto *label = new QLabel(text, panel);
            label->setObjectName(copy == 0 ? name : name + QStringLiteral("Light"));
            label->setFont(font);
            label->setAlignment(Qt::AlignCenter);
            label->setAttribute(Qt::WA_TranslucentBackground);
            label->setGeometry(area.translated(copy, copy));
            SetTextColor(label, copy == 0 ? color : QColor(Qt::white));
            copies[copy] = label;
        }
        return copies;
    };
    const QColor dark(32, 64, 64);
    embossed(kProgramTitle, TwipsRect(kLeft + 720, 180, 3015, 480), InterfaceFont(12, true), dark,
             QStringLiteral("AboutTitle"));
    embossed(texts::kAboutAuthor, TwipsRect(kLeft + 120, 720, 3615, 270), InterfaceFont(9), dark,
             QStringLiteral("AboutAuthor"));
    embossed(kStudioName + QStringLiteral(" v") + QString::fromLatin1(kVersion), TwipsRect(kLeft + 120, 990, 3615, 270),
             InterfaceFont(9), dark, QStringLiteral("AboutStudio"));

    // Label5(5) and (6): the mail address and its light copy; (7) and (8): the web address and its copy.
    const auto mail = embossed(kProjectMailAddress, TwipsRect(kLeft + 60, 1290, 3735, 270), InterfaceFont(8), dark,
                               QStringLiteral("Label5_5"));
    mail[1]->setObjectName(QStringLiteral("Label5_6"));
    const auto web = embossed(kProjectWebAddress, TwipsRect(kLeft + 60, 1590, 3735, 270), InterfaceFont(8),
                              QColor(0, 0, 255), QStringLiteral("Label5_7"));
    web[1]->setObjectName(QStringLiteral("Label5_8"));
    // Both copies are listed because the light one sticks out by a pixel from under the other. The
    // mail address opens the web site as well: eventFilter treats everything in webLinks_ alike.
    for (QLabel *label : {mail[0], mail[1], web[0], web[1]})
        webLinks_.push_back(label);
}

void MainWindow::buildListArea() {
    frame2_ = new ColouredTitleBox(texts::kListFrameCaption, kFrameBlue, this);
    frame2_->setObjectName(QStringLiteral("Frame2"));
    frame2_->setGeometry(TwipsRect(120, 2280, 6255, 4695));
    paletteClosers_.push_back(frame2_);

    listView1_ = new QTreeWidget(frame2_);
    listView1_->setObjectName(QStringLiteral("ListView1"));
    listView1_->setGeometry(TwipsRect(120, 240, 6015, 3975));
    listView1_->setRootIsDecorated(false);
    // Lets the view measure one row and use its height for all, which holds only as long as no row
    // is made taller than the others.
    listView1_->setUniformRowHeights(true);
    listView1_->setSelectionMode(QAbstractItemView::SingleSelection);
    listView1_->setColumnCount(kGlyphListColumnCount);
    listView1_->setHeaderLabels(texts::ListColumnCaptions());
    listView1_->setColumnWidth(0, 50);
    listView1_->setColumnWidth(1, 50);
    for (int column = 2; column < kGlyphListColumnCount; ++column)
        listView1_->setColumnWidth(column, 100);
    listView1_->setFont(InterfaceFont());
    // A row chosen by the user, with the mouse or the keys; the window's own choices block this signal.
    connect(listView1_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item)
            showRow(listView1_->indexOfTopLevelItem(item) + 1);
    });
    paletteClosers_.push_back(listView1_->viewport());
    // The lambda reads font_ and settings_ when it is called, not now, when selectFont has not run
    // yet. The menu therefore gets the font and scheme in force at that time; the folder is the
    // one that holds the font file.
    InstallFirmwareTableMenu(
        listView1_, [this] { return FirmwareTableFont{font_.fontPath.parent_path(), font_.fontIndex, settings_.scheme}; }, dialogs_);

    label2_ = new QLabel(frame2_);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setGeometry(TwipsRect(120, 4320, 6015, 255));
    SetTextColor(label2_, Qt::black);
    paletteClosers_.push_back(label2_);

    auto *picture4 = new QWidget(this);
    picture4->setObjectName(QStringLiteral("Picture4"));
    picture4->setGeometry(TwipsRect(120, 6960, 6255, 495));
    auto *icon = new QLabel(picture4);
    icon->setObjectName(QStringLiteral("Image1_0"));
    icon->setPixmap(Picture("list_item").pixmap(24, 24));
    icon->setGeometry(TwipsRect(120, 60, 480, 400));
    label6_ = MakeLabel(QString(), picture4, 720, 160, "Label6");
    SetTextColor(label6_, kFrameBlue);
    label6_->resize(TwipsSize(2800, 255));

    command2_ = new QPushButton(texts::kCFormat, picture4);
    command2_->setObjectName(QStringLiteral("Command2"));
    command2_->setGeometry(TwipsRect(3600, 120, 1095, 255));
    connect(command2_, &QPushButton::clicked, this, [this] { setOutputFormat(OutputFormat::C); });
    command6_ = new QPushButton(texts::kAsmFormat, picture4);
    command6_->setObjectName(QStringLiteral("Command6"));
    command6_->setGeometry(TwipsRect(5040, 120, 1095, 255));
    connect(command6_, &QPushButton::clicked, this, [this] { setOutputFormat(OutputFormat::Asm); });

    auto *line1 = new QFrame(picture4);
    line1->setObjectName(QStringLiteral("Line1"));
    line1->setFrameShape(QFrame::HLine);
    line1->setFrameShadow(QFrame::Sunken);
    line1->setGeometry(TwipsRect(0, 450, 6255, 45));
}

void MainWindow::buildDataTextArea() {
    auto *picture3 = new QWidget(this);
    picture3->setObjectName(QStringLiteral("Picture3"));
    picture3->setGeometry(TwipsRect(120, 7440, 6255, 3615));

    picture5_ = new QWidget(picture3);
    picture5_->setObjectName(QStringLiteral("Picture5"));
    // Taller than the 3615 twips of picture3, which clips it; scrollDataTexts moves it up and down
    // behind that opening.
    picture5_->setGeometry(TwipsRect(0, 0, 6015, 9975));
    paletteClosers_.push_back(picture5_);

    constexpr std::array<const char *, 5> kAsmNames{"Text2", "Text4", "Text5", "Text6", "Text7"};
    constexpr std::array<const char *, 5> kCNames{"Text8", "Text9", "Text10", "Text11", "Text12"};
    // Positions 3 and 4 swap their numbers, so the arrows at position 3 are Label5_4. Numbers 5 to
    // 8 belong to the labels of buildAboutArea.
    constexpr std::array<int, 5> kArrowLabelIndex{0, 1, 2, 4, 3}; // by arrangement position
    constexpr std::array<int, 5> kArrowTops{360, 1560, 2760, 3960, 5160};
    for (Arrangement a : kArrangements) {
        const int k = PositionOf(a);
        // Boxes start every 1200 twips but are 1215 high, so neighbours share a border strip of
        // 15. The fifth starts at 4800 and ends at 6015.
        const QRect place = TwipsRect(0, 1200 * k, 4935, 1215);
        // Makes the Asm box and the C box of one arrangement at the same place. Both stay visible
        // until setOutputFormat hides one set, which startUp does.
        for (auto [boxes, names] : {std::pair{&asmBoxes_, &kAsmNames}, std::pair{&cBoxes_, &kCNames}}) {
            auto *box = new QPlainTextEdit(picture5_);
            box->setObjectName(QString::fromLatin1((*names)[k]));
            box->setGeometry(place);
            box->setReadOnly(true);
            box->setLineWrapMode(QPlainTextEdit::NoWrap);
            box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            box->setFont(DataTextFont());
            MakeWhiteBox(box);
            (*boxes)[k] = box;
            paletteClosers_.push_back(box->viewport());
        }
        auto *name = new VerticalLabel(QString::fromUtf8(NamesOf(a).name), picture5_);
        name->setObjectName(QStringLiteral("Label4_%1").arg(k));
        name->setGeometry(QRect(TwipsPoint(5520, 1200 * k + 240), QSize(Px(255), name->sizeHint().height())));

        auto *arrows = new VerticalLabel(QString::fromUtf8(NamesOf(a).arrows), picture5_);
        arrows->setObjectName(QStringLiteral("Label5_%1").arg(kArrowLabelIndex[k]));
        arrows->setColor(kFrameBlue);
        // 360 - 120 = 240 for the first one, and 1200 more for each next, which puts the arrows
        // level with the name label beside them.
        arrows->setGeometry(QRect(TwipsPoint(5040, kArrowTops[k] - 120), QSize(Px(375), arrows->sizeHint().height())));
        webLinks_.push_back(arrows);
    }

    vScroll1_ = new QScrollBar(Qt::Vertical, picture3);
    vScroll1_->setObjectName(QStringLiteral("VScroll1"));
    vScroll1_->setGeometry(TwipsRect(6000, 0, 255, 3615));
    // Each step moves by one box height, 1215 twips. At 2 the opening shows 2430 to 6045, which
    // takes in the end of the fifth box at 6015, so no further step is needed.
    vScroll1_->setRange(0, 2);
    vScroll1_->setPageStep(1);
    connect(vScroll1_, &QScrollBar::valueChanged, this, &MainWindow::scrollDataTexts);
}

void MainWindow::buildPalette() {
    picture2_ = new QWidget(this);
    picture2_->setObjectName(QStringLiteral("Picture2"));
    picture2_->resize(TwipsSize(3255, 3735));
    // A plain child widget does not paint its background by itself; without this the shadow colour
    // set below would not be seen.
    picture2_->setAutoFillBackground(true);
    QPalette shadow = picture2_->palette();
    shadow.setColor(QPalette::Window, kShadowTeal);
    picture2_->setPalette(shadow);
    picture2_->hide();

    // Created after picture2_, so it lies above its own shadow.
    picture1_ = new SymbolPalette(this);
    picture1_->hide();
    connect(picture1_, &SymbolPalette::symbolClicked, this, &MainWindow::useSymbol);
    // Esc closes the palette as a click beside it does.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setObjectName(QStringLiteral("ClosePaletteShortcut"));
    connect(escape, &QShortcut::activated, this, &MainWindow::closePalette);
    connect(picture1_, &SymbolPalette::symbolHovered, this, &MainWindow::showHint);
    connect(picture1_, &SymbolPalette::editKeyClicked, this, &MainWindow::pressEditKey);
}

// The order matters: choosing the font and arrangement, resetting the settings and setting the
// colours all come before find, so that the first search already works with them.
void MainWindow::startUp() {
    text3_->setText(texts::kDefaultInput);
    // The signal comes only when the index really changes. Filling the combo box left entry 0
    // current, so selectFont runs here because kDefaultFontIndex names another entry, and would
    // not for entry 0.
    combo1_->setCurrentIndex(kDefaultFontIndex); // runs selectFont
    combo2_->setCurrentIndex(PositionOf(Arrangement::Row));
    settings_ = ProgramSettings{};
    // Taken after the reset above, which would overwrite them, and from the palette MakeWhiteBox
    // has set: white paper, with text dark enough to show on it.
    settings_.picture.backColor = text1_->palette().color(QPalette::Base);
    settings_.picture.foreColor = text1_->palette().color(QPalette::Text);
    picture1_->move(TwipsPoint(1680, 2040));
    // The shadow lies 120 twips right of the palette and 100 below it. Both are moved separately,
    // so a new place for one needs the same shift for the other.
    picture2_->move(TwipsPoint(1800, 2140));
    setOutputFormat(OutputFormat::Asm);
    find();
    progressBar1_->hide();
}

// fontIndex is a position in kFontCatalogue; combo1_ supplies it directly because its items were
// added in catalogue order. The folder is looked up anew for each choice, by the font's file name.
void MainWindow::selectFont(int fontIndex) {
    font_ = SelectFont(fontIndex, FindFontFolder(fontFolders_, kFontCatalogue.at(fontIndex).fileName));
}

void MainWindow::setOutputFormat(OutputFormat format) {
    outputFormat_ = format;
    for (int k = 0; k < 5; ++k) {
        asmBoxes_[k]->setVisible(format == OutputFormat::Asm);
        cBoxes_[k]->setVisible(format == OutputFormat::C);
    }
}

// At value 1 the content moves up by one box height, which brings the second box to the top. The
// height is read from a real box in pixels, so it follows the size the boxes were actually given.
void MainWindow::scrollDataTexts(int value) {
    picture5_->move(0, -value * asmBoxes_[0]->height());
}

// May be called when the palette is already closed, as Esc and every click on a listed widget do;
// hiding a hidden widget does nothing.
void MainWindow::closePalette() {
    picture1_->hide();
    picture2_->hide();
}

void MainWindow::openWebSite() {
    if (!dialogs_.openUrl(QUrl(kProjectWebAddress)))
        dialogs_.showError(this, texts::kBrowserFailed.arg(kProjectWebAddress));
}

// Ignoring the event is what keeps the window open when the user declines.
void MainWindow::closeEvent(QCloseEvent *event) {
    if (dialogs_.confirm(this, texts::kConfirmExit))
        event->accept();
    else
        event->ignore();
}

void MainWindow::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // Paints over the whole window rectangle even when only a part needs repainting, so the
    // colours of that part match the rest; Qt clips the drawing to the part.
    PaintGradient(painter, rect());
}

// Only watches: the base class's answer is returned, so the event still reaches its widget, and a
// click that closes the palette also selects a row or sets the caret as usual.
bool MainWindow::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonPress) {
        if (std::find(paletteClosers_.begin(), paletteClosers_.end(), watched) != paletteClosers_.end())
            closePalette();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        if (std::find(webLinks_.begin(), webLinks_.end(), watched) != webLinks_.end())
            openWebSite();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tavelin
