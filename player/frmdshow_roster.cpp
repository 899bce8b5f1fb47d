// The window's controls at their design places (twips, converted to pixels), created from back
// to front so that each container stacks them as designed.

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QPainter>
#include <QScrollBar>

#include "assets/artwork.h"
#include "player/frmdshow.h"
#include "player/window_mover.h"

namespace tarvina {

namespace {

// The piano keys' left edges, by DeckKey.
constexpr int kKeyLefts[6] = {3180, 4530, 5190, 5850, 6510, 7170};

QRect twipsRect(int left, int top, int width, int height) {
    return QRect(px(left), px(top), px(width), px(height));
}

QColor vbColour(uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

// Takes the mouse presses made on a caption, which has no handler for them: they go no further, so
// they do not reach the deck beneath and move the window.
class PressKeeper : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
                event->accept();
                return true;
            default:
                return QObject::eventFilter(watched, event);
        }
    }
};

QLabel* makeLabel(QWidget* parent, const QString& caption, int left, int top, double points,
                  QColor colour, bool autoSize) {
    auto* label = new QLabel(caption, parent);
    label->installEventFilter(new PressKeeper(label));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(true);
    font.setItalic(true);
    label->setFont(font);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->move(px(left), px(top));
    if (autoSize) label->adjustSize();
    return label;
}

// The pictures stored with the window, sharp on high-density screens too.
Picture artwork(QWidget* on, const QString& resource) {
    QString name = resource;
    name.remove(QStringLiteral(":/art/")).remove(QStringLiteral(".png"));
    return loadArtwork(name, on->devicePixelRatioF());
}

PictureBox* makePicture(QWidget* parent, const QString& resource, QRect rect, bool autoSize) {
    auto* box = new PictureBox(parent);
    box->setGeometry(rect);
    box->setPicture(artwork(parent, resource));
    box->setAutoSize(autoSize);
    return box;
}

// The application's colours for the widget, every one of them set on it, so that none is taken
// from the widgets it lies in.
QPalette standardColours(const QWidget* widget) {
    const QPalette standard = QApplication::palette(widget);
    QPalette own;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            own.setBrush(g, r, standard.brush(g, r));
        }
    }
    return own;
}

// A button that is only its picture, which moves a pixel down and right while it is held. It
// paints itself rather than being styled by a style sheet: the style sheet engine is a large
// part of the toolkit to load for two buttons.
class PictureButton : public QPushButton {
  public:
    using QPushButton::QPushButton;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // At a fractional screen ratio the picture is drawn a little scaled: smoothly.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QPixmap picture = icon().pixmap(iconSize(), painter.device()->devicePixelRatio(),
                                              isEnabled() ? QIcon::Normal : QIcon::Disabled);
        const int width = static_cast<int>(picture.width() / picture.devicePixelRatio());
        const int height = static_cast<int>(picture.height() / picture.devicePixelRatio());
        const QRect room = isDown() ? rect().adjusted(1, 1, 0, 0) : rect();
        painter.drawPixmap(QRect(room.x() + (room.width() - width) / 2,
                                 room.y() + (room.height() - height) / 2, width, height),
                           picture);
    }
};

QPushButton* makeGraphicalButton(QWidget* parent, const QString& resource, QRect rect,
                                 const QString& tip) {
    auto* button = new PictureButton(parent);
    button->setGeometry(rect);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(tip);
    if (Picture picture = artwork(parent, resource)) {
        button->setIcon(QIcon(QPixmap::fromImage(*picture)));
        button->setIconSize(rect.size());
    }
    return button;
}

}  // namespace

std::unique_ptr<ArtworkPreload> preloadWindowArtwork(double devicePixelRatio) {
    // The deck, the largest, first.
    return std::make_unique<ArtworkPreload>(
        QStringList{QStringLiteral("deck"), QStringLiteral("cassette_closed"),
                    QStringLiteral("cassette_lid"), QStringLiteral("cassette_open"),
                    QStringLiteral("reel1"), QStringLiteral("reel2"), QStringLiteral("reel3"),
                    QStringLiteral("bar_play"), QStringLiteral("bar_pause"),
                    QStringLiteral("bar_stop"), QStringLiteral("bar_normal_screen"),
                    QStringLiteral("exit"), QStringLiteral("fullscreen")},
        devicePixelRatio);
}

void frmdshow::buildRoster() {
    // The window's pictures decode on other threads while the controls are built (unless they
    // have been on their way since launch).
    const auto preload = preloadWindowArtwork(devicePixelRatioF());
    // Back to front: Picture1, picVideoWindow, List2, Command2, Check1, Frame1, Command4.
    // The deck's controls are built while its picture is still decoding; it is put in after.
    Picture1 = new PictureBox(this);
    Picture1->setGeometry(twipsRect(-210, -30, 8205, 8610));
    buildDeck();
    Picture1->setPicture(artwork(this, QStringLiteral(":/art/deck.png")));
    Picture1->setAutoSize(true);
    buildDeckDisplay();

    picVideoWindow = new QWidget(this);
    picVideoWindow->setGeometry(twipsRect(2220, 90, 3600, 2700));
    setBackColour(picVideoWindow, vbColour(0x404040));
    picVideoWindow->hide();

    List2 = new QListWidget(this);
    List2->setGeometry(twipsRect(8370, 3990, 225, 2205));
    // It lies beyond the window's edge and is never seen; hidden, it does not lay out its
    // entries, which makes a long playlist load in milliseconds instead of seconds.
    List2->hide();

    // Beyond the window's edge, never seen: hidden, so that a window maximized without a video
    // over them (a song reached in full screen) does not show them either.
    Command2 = new QPushButton(QStringLiteral("Command2"), this);
    Command2->setGeometry(twipsRect(8580, 1260, 1065, 195));
    Command2->hide();

    Check1 = new QCheckBox(QStringLiteral("Check1"), this);
    Check1->setGeometry(twipsRect(8820, 2970, 975, 255));
    Check1->hide();

    buildFrame1();

    Command4 = new QPushButton(QStringLiteral("открыть плейлист"), this);
    Command4->setGeometry(twipsRect(8400, 3510, 1545, 285));
    Command4->hide();

    Meny = new QMenu(QStringLiteral("PopupMenu"), this);
    clear = Meny->addAction(QStringLiteral("Очистить PlayList"));
    SaveList2 = Meny->addAction(QStringLiteral("Сохранить PlayList"));
    removeEntries = Meny->addAction(QStringLiteral("Удалить из PlayList"));
    saveListAs = Meny->addAction(QStringLiteral("Сохранить PlayList как…"));

    Timer1 = new Timer(500, true, this);
    Timer2 = new Timer(50, false, this);
    Timer3 = new Timer(200, false, this);
    Timer4 = new Timer(200, false, this);
    Timer5 = new Timer(200, false, this);
    Timer6 = new Timer(200, false, this);
}

void frmdshow::buildFrame1() {
    Frame1 = new QWidget(this);
    Frame1->setGeometry(twipsRect(0, 0, 7845, 345));
    setBackColour(Frame1, Qt::black);

    // Front to back: Picture3(0), play, stop, pause, SliderBlue1(1).
    SliderBlue1[1] = new SliderBlue(Frame1);
    SliderBlue1[1]->setGeometry(twipsRect(2250, 0, 5115, 315));
    SliderBlue1[1]->setToolTip(QStringLiteral("Прошло времени"));
    pause = makePicture(Frame1, QStringLiteral(":/art/bar_pause.png"), twipsRect(480, 30, 330, 255),
                        true);
    pause->setToolTip(QStringLiteral("Пауза"));
    stop = makePicture(Frame1, QStringLiteral(":/art/bar_stop.png"), twipsRect(1830, 30, 330, 255),
                       true);
    stop->hide();
    play = makePicture(Frame1, QStringLiteral(":/art/bar_play.png"), twipsRect(60, 30, 330, 255),
                       true);
    play->setToolTip(QStringLiteral("Воспроизведение"));
    Picture3[0] = makePicture(Frame1, QStringLiteral(":/art/bar_normal_screen.png"),
                              twipsRect(900, 30, 360, 255), true);
    Picture3[0]->setToolTip(QStringLiteral("Обычный экран"));
    Frame1->hide();
}

// Back to front, the reverse of the design's front-to-back listing: each step's controls lie
// over the ones before.
void frmdshow::buildDeck() {
    QWidget* deck = Picture1;
    buildWheelSurrounds(deck);
    buildTransportKeys(deck);
    buildWheels(deck);
    buildTimeFields(deck);
    buildPlaylistView(deck);
    buildOpenAndRecordKeys(deck);
    buildCassette(deck);
    buildWindowButtons(deck);
}

// The wheels' captions and readouts, and the hatched grounds they turn in.
void frmdshow::buildWheelSurrounds(QWidget* deck) {
    const QColor labelColour = vbColour(0x404040);
    Label1[0] = makeLabel(deck, QStringLiteral("Громкость"), 510, 4800, 8.25, Qt::black, true);
    Label1[1] = makeLabel(deck, QStringLiteral("Скорость"), 1950, 4800, 8.25, Qt::black, true);
    Label1[2] = makeLabel(deck, QStringLiteral("Баланс"), 1380, 5850, 8.25, Qt::black, true);
    lbl1 = makeLabel(deck, QStringLiteral("100%"), 2550, 5490, 9.75, labelColour, true);
    LbWav = makeLabel(deck, QStringLiteral("50"), 1170, 5520, 9.75, labelColour, true);

    ShapeBox::Style ground;
    ground.filled = true;
    ground.fill = vbColour(0x808080);
    ground.border = vbColour(0x5A5A5A);
    ground.hatch = Qt::HorPattern;
    Shape1[0] = new ShapeBox(ground, deck);
    Shape1[0]->setGeometry(twipsRect(720, 5100, 435, 1065));
    Shape1[1] = new ShapeBox(ground, deck);
    Shape1[1]->setGeometry(twipsRect(2100, 5070, 435, 1065));
    ground.hatch = Qt::VerPattern;
    Shape1[2] = new ShapeBox(ground, deck);
    Shape1[2]->setGeometry(twipsRect(990, 6270, 1305, 375));
    ShapeBox::Style outline;
    outline.border = vbColour(0x8080FF);
    outline.borderWidth = 2;
    Shape2 = new ShapeBox(outline, deck);
    Shape2->setGeometry(twipsRect(1290, 4320, 825, 375));
}

// Keys 1 to 5, right to left; key 0 comes later, over the playlist.
void frmdshow::buildTransportKeys(QWidget* deck) {
    for (int i = 5; i >= 1; --i) GUI_Button1[i] = makeKey(deck, i);
    GUI_Button1[2]->setToolTip(QStringLiteral("Стоп"));
    GUI_Button1[3]->setToolTip(QStringLiteral("Воспроизведение"));
    GUI_Button1[5]->setToolTip(QStringLiteral("Пауза"));
}

GUI_Button* frmdshow::makeKey(QWidget* deck, int index) {
    auto* key = new GUI_Button(deck);
    key->ReadProperties(form_.bag(QStringLiteral("GUI_Button1(%1)").arg(index)));
    key->setGeometry(twipsRect(kKeyLefts[index], 5940, 705, 1005));
    return key;
}

// The balance, volume and speed wheels, with the deck's position bar between them.
void frmdshow::buildWheels(QWidget* deck) {
    auto makeWheel = [&](const QString& name, QRect rect) {
        auto* wheel = new bvlWHEEL(name, deck, services_.messages);
        wheel->ReadProperties(form_.bag(name));
        wheel->setGeometry(rect);
        return wheel;
    };
    bvlWHEEL1 = makeWheel(QStringLiteral("bvlWHEEL1"), twipsRect(1080, 6330, 1125, 270));
    SliderBlue1[0] = new SliderBlue(deck);
    SliderBlue1[0]->setGeometry(twipsRect(3270, 6930, 4455, 105));
    bvlWHEEL3 = makeWheel(QStringLiteral("bvlWHEEL3"), twipsRect(780, 5160, 300, 960));
    bvlWHEEL2 = makeWheel(QStringLiteral("bvlWHEEL2"), twipsRect(2160, 5100, 315, 975));
}

// The hidden time fields and captions the readouts are computed through.
void frmdshow::buildTimeFields(QWidget* deck) {
    frainfo = new QWidget(deck);
    frainfo->setGeometry(twipsRect(1170, 7410, 3255, 705));
    setBackColour(frainfo, vbColour(0xC0C0FF));
    TimeOnly = new QLabel(QStringLiteral("TimeOnly"), frainfo);
    TimeOnly->setGeometry(twipsRect(180, 450, 795, 195));
    LabTimeLeft = new QLabel(QStringLiteral("TimeLeft "), frainfo);
    LabTimeLeft->move(px(1080), px(450));
    LabTimeLeft->adjustSize();
    LabTimeUsed = new QLabel(QStringLiteral("Time Used "), frainfo);
    LabTimeUsed->move(px(1950), px(420));
    LabTimeUsed->adjustSize();
    txtelapse = new QLineEdit(frainfo);
    txtelapse->setGeometry(twipsRect(1650, 30, 765, 285));
    txtelapse->setReadOnly(true);
    txtlength = new QLineEdit(QStringLiteral("1"), frainfo);
    txtlength->setGeometry(twipsRect(120, 150, 975, 285));
    txtlength->setReadOnly(true);
    frainfo->hide();
}

// The shown playlist in the compartment, and the open holder over it.
void frmdshow::buildPlaylistView(QWidget* deck) {
    List1 = new QListWidget(deck);
    List1->setGeometry(twipsRect(3330, 3720, 4365, 1740));
    List1->setFrameShape(QFrame::NoFrame);
    // Several entries may be chosen (Ctrl, Shift) to be taken out or dragged together; a
    // drag within the list moves them.
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    List1->setDragDropMode(QAbstractItemView::InternalMove);
    List1->setDefaultDropAction(Qt::MoveAction);
    List1->setUniformItemSizes(true);  // one line per entry: no need to measure each
    List1->setContextMenuPolicy(Qt::NoContextMenu);
    QFont listFont(QStringLiteral("Georgia"));
    listFont.setPointSizeF(8.25);
    List1->setFont(listFont);
    // Green on black, chosen entries black on green. Its scroll bars have the usual colours,
    // not the deck's nor the list's.
    QPalette colours = List1->palette();
    colours.setColor(QPalette::Base, Qt::black);
    colours.setColor(QPalette::Text, QColor(0x00, 0xC0, 0x00));
    colours.setColor(QPalette::Highlight, QColor(0x00, 0xC0, 0x00));
    colours.setColor(QPalette::HighlightedText, Qt::black);
    List1->setPalette(colours);
    for (QScrollBar* bar : {List1->verticalScrollBar(), List1->horizontalScrollBar()})
        bar->setPalette(standardColours(bar));

    Picture2[0] = makePicture(deck, QStringLiteral(":/art/cassette_open.png"),
                              twipsRect(2910, 2820, 4950, 885), true);
    Picture2[0]->setToolTip(QStringLiteral("Нажмите для выбора файлов"));
    Picture2[0]->hide();
}

void frmdshow::buildOpenAndRecordKeys(QWidget* deck) {
    GUI_Button1[0] = makeKey(deck, 0);

    GUI_Button2 = new GUI_Button(deck);
    GUI_Button2->ReadProperties(form_.bag(QStringLiteral("GUI_Button2")));
    GUI_Button2->setGeometry(twipsRect(3870, 5910, 630, 975));
    GUI_Button2->setToolTip(QStringLiteral("Запись"));
}

// The closed cassette with its three reel pictures, and the lid half open over it.
void frmdshow::buildCassette(QWidget* deck) {
    Picture2[2] = makePicture(deck, QStringLiteral(":/art/cassette_closed.png"),
                              twipsRect(3210, 3330, 4620, 2250), true);
    // The cassette and reel pictures are opaque: a reel brought forward repaints that reel alone,
    // not the cassette or the playlist beneath it.
    Picture2[2]->setAttribute(Qt::WA_OpaquePaintEvent);
    for (int i = 1; i <= 3; ++i) {
        // A reel picture keeps its presses: only the cassette around it moves the window.
        Image1[i] = makePicture(Picture2[2], QStringLiteral(":/art/reel%1.png").arg(i),
                                twipsRect(900, 780, 2805, 420), false);
        Image1[i]->setAttribute(Qt::WA_OpaquePaintEvent);
    }
    // Image1(3) lies in front at start.
    Image1[3]->raise();

    Picture2[1] = makePicture(deck, QStringLiteral(":/art/cassette_lid.png"),
                              twipsRect(3120, 3390, 4800, 1740), true);
    Picture2[1]->hide();
}

// Full screen and exit, in the deck's top right corner.
void frmdshow::buildWindowButtons(QWidget* deck) {
    Command1 = makeGraphicalButton(deck, QStringLiteral(":/art/fullscreen.png"),
                                   twipsRect(6720, 60, 435, 375), QStringLiteral("Во весь экран"));
    Command3 = makeGraphicalButton(deck, QStringLiteral(":/art/exit.png"),
                                   twipsRect(7260, 60, 435, 375), QStringLiteral("Выход"));
}

}  // namespace tarvina
