// The window itself: construction, start-up, shutdown and exit, and the engine references.

#include "player/frmdshow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QToolTip>
#include <algorithm>
#include <map>

#include "platform/picture.h"
#include "player/playlist_file.h"
#include "player/step.h"
#include "player/window_mover.h"

namespace tarvina {

namespace {
// The piano keys' six pictures, in the order they are assigned.
struct KeyPicture {
    void (GUI_Button::*assign)(Picture);
    const char16_t* file;
};
constexpr KeyPicture kKeyPictures[] = {
    {&GUI_Button::SetImageDisabled, u"1.jpg"},
    {&GUI_Button::SetImageDown, u"2.jpg"},
    {&GUI_Button::SetImageMouseMove, u"1\u0430.jpg"},  // Cyrillic а
    {&GUI_Button::SetImageMask, u"1.jpg"},
    {&GUI_Button::SetImageNormal, u"1.jpg"},
    {&GUI_Button::SetImageSelectedHover, u"2a.jpg"},  // Latin a
};
// The miniature in both its sizes, read as pictures are: a file icon asks every image plugin
// whether it knows the file, which loads them all.
QIcon deckIcon() {
    QIcon icon;
    for (const char* file : {":/art/icon64.png", ":/art/icon64@2x.png"}) {
        icon.addPixmap(QPixmap::fromImage(readImage(QString::fromLatin1(file))));
    }
    return icon;
}
}  // namespace

frmdshow::frmdshow(PlayerServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
    setObjectName(QStringLiteral("frmdshow"));
    setWindowTitle(QStringLiteral("Тарвина-412"));
    setWindowIcon(deckIcon());
    setBackColour(this, QColor(0x80, 0x80, 0x80));
    setFixedSize(px(7530), px(7035));

    form_ = readFormFile(services_.formFile, devicePixelRatioF());
    buildRoster();
    wireHandlers();
    mover_ = std::make_unique<WindowMover>(this);

    // Centred on the screen, by outer size: half of what the screen has beyond the window. On a
    // screen smaller than the deck its top-left corner stays on the screen, with the close and
    // full-screen buttons.
    const QRect area = services_.screen->availablePixels();
    move(area.x() + std::max(0, (area.width() - width()) / 2),
         area.y() + std::max(0, (area.height() - height()) / 2));
}

frmdshow::~frmdshow() { Form_Unload(); }

QString frmdshow::playlistPath(const QString& name) const {
    const QString folder = playlistFolder(services_.programFolder);
    if (auto existing = findNoCase(folder, name)) return *existing;
    return folder + "/" + name;
}

void frmdshow::Form_Load() {
    // The playlist beside the program, if there is one.
    fileSystem = true;
    if (const auto playlist = playlistToRead(services_.programFolder)) {
        LoadList(*playlist, List2);
        FillNames(List2, List1);
    }
    // The deck's starting state: no video, the first reel picture, volume 25, not paused, and
    // where the key pictures are.
    videoStyle = 0;
    reelFrame = 1;
    volumeValue = 25;
    pausedFlag = kFalse;
    imagesPath = services_.programFolder + "/Images/";

    // Each key gets its six pictures; one that cannot be read leaves that look black. A file is
    // decoded once and its picture shared by every look and key that shows it.
    QStringList unread;
    std::map<QString, Picture> loaded;
    for (int i = 0; i <= 5; ++i) {
        for (const KeyPicture& kp : kKeyPictures) {
            const QString file = QString::fromUtf16(kp.file);
            auto [at, isNew] = loaded.try_emplace(file);
            if (isNew) at->second = loadPicture(imagesPath + file, devicePixelRatioF());
            if (!at->second && !unread.contains(file)) unread.append(file);
            (GUI_Button1[i]->*kp.assign)(at->second);
        }
    }
    if (!unread.isEmpty()) {
        startupProblems.append(
            QStringLiteral("Не найдены или не читаются рисунки клавиш в папке «%1»: %2. "
                           "Клавиши показаны без них.")
                .arg(QDir::toNativeSeparators(imagesPath), unread.join(QStringLiteral(", "))));
    }
    if (!form_.unreadPictures.isEmpty()) {
        startupProblems.append(QStringLiteral("Не удалось загрузить оформление: %1.")
                                   .arg(form_.unreadPictures.join(QStringLiteral(", "))));
    }

    // No title bar and no border: the deck reaches the window's edges; position and size stay.
    const QPoint at = pos();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    move(at);

    // Shown, with whatever could not be read at start-up.
    show();
    reportStartupProblems();
}

void frmdshow::reportStartupProblems() {
    if (startupProblems.isEmpty()) return;
    services_.messages->show(this, MessageIcon::Warning, QStringLiteral("Тарвина-412"),
                             startupProblems.join(QStringLiteral("\n\n")));
}

void frmdshow::Form_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    mediaControl.reset();
    basicAudio.reset();
    mediaPosition.reset();
    // The video reference goes with the window; dropping it last ends the playback for good.
    videoWindow.reset();
}

void frmdshow::Command3_Click() {
    // A list the user has built is not thrown away without a word.
    if (!mayClose()) return;
    closeWithoutAsking();
}

void frmdshow::closeWithoutAsking() {
    closeDecided_ = true;
    close();
}

void frmdshow::closeEvent(QCloseEvent* event) {
    // The desktop's own close (its keys, its task bar) asks as the red cross does.
    if (!closeDecided_ && !mayClose()) {
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

MediaEngine& frmdshow::control() {
    if (!mediaControl) {
        if (!services_.newEngine) throw MediaError("no media engine");
        mediaControl = services_.newEngine();
        if (!mediaControl) throw MediaError("no media engine");
    }
    return *mediaControl;
}

static MediaEngine& need(const std::shared_ptr<MediaEngine>& ref) {
    if (!ref) throw MediaError("empty reference");
    return *ref;
}
MediaEngine& frmdshow::audio() const { return need(basicAudio); }
MediaEngine& frmdshow::video() const { return need(videoWindow); }
MediaEngine& frmdshow::position() const { return need(mediaPosition); }

GUI_Button& frmdshow::key(int index) const {
    if (index < 0 || index > 5) throw std::out_of_range("no such key");
    return *GUI_Button1[static_cast<size_t>(index)];
}

// The window's own record of its state: some desktops refuse to maximize a frameless window,
// and the handlers must still know which mode they are in.
bool frmdshow::isMaximized() const { return maximized_; }

void frmdshow::setMaximized(bool maximized) {
    if (maximized == maximized_) return;
    maximized_ = maximized;
    // Where the compositor places the windows, it also sizes them: it answers a maximize with the
    // area below its panels and an unmaximize with the size the window had before, where it stood.
    // Meanwhile the client must not give the window a size of its own (a maximized window of
    // another size ends the connection), so the deck's fixed size comes back only once the
    // compositor has made the window that size again (resizeEvent).
    const bool compositorSizes = compositorPlacesWindows();
    if (maximized) {
        normalGeometry_ = geometry();
        restorePending_ = false;
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setWindowState(windowState() | Qt::WindowMaximized);
        // A frameless window that the desktop will not maximize still covers its free area.
        if (!compositorSizes) setGeometry(services_.screen->availablePixels());
    } else {
        setWindowState(windowState() & ~Qt::WindowMaximized);
        restorePending_ = compositorSizes;
        if (restorePending_) return;
        setFixedSize(px(7530), px(7035));
        if (!normalGeometry_.isNull()) move(normalGeometry_.topLeft());
    }
}

int frmdshow::leftTwips() const { return x() * 15; }

void frmdshow::setLeftTwips(int twips) {
    // A maximized window cannot be moved, as on the desktop the deck was made for.
    if (maximized_) throw std::logic_error("the window is maximized");
    move(px(twips), y());
}

void frmdshow::wireHandlers() {
    for (int16_t i = 0; i <= 5; ++i) {
        GUI_Button1[i]->MouseDown = [this, i](int16_t& b, int16_t& s, float& x, float& y) {
            GUI_Button1_MouseDown(i, b, s, x, y);
        };
    }
    GUI_Button2->MouseDown = [this](int16_t& b, int16_t& s, float& x, float& y) {
        GUI_Button2_MouseDown(b, s, x, y);
    };
    for (int16_t i = 0; i <= 1; ++i) {
        SliderBlue1[i]->ValueChanged = [this, i](int32_t& v) { SliderBlue1_ValueChanged(i, v); };
    }
    bvlWHEEL1->Change = [this] { bvlWHEEL1_Change(); };
    bvlWHEEL2->Change = [this] { bvlWHEEL2_Change(); };
    bvlWHEEL3->Change = [this] { bvlWHEEL3_Change(); };
    for (int16_t i = 0; i <= 2; ++i) {
        Picture2[i]->onClick = [this, i] { Picture2_Click(i); };
        Picture2[i]->onMouseDown = [this, i](int16_t b, int16_t s, float x, float y) {
            pressedAt_ = Picture2[i]->mapToGlobal(QPointF(x, y)).toPoint();
            Picture2_MouseDown(i, b, s, x, y);
        };
    }
    Picture1->onMouseDown = [this](int16_t b, int16_t s, float x, float y) {
        pressedAt_ = Picture1->mapToGlobal(QPointF(x, y)).toPoint();
        Picture1_MouseDown(b, s, x, y);
    };
    Picture3[0]->onClick = [this] { Picture3_Click(0); };
    play->onClick = [this] { play_Click(); };
    pause->onClick = [this] { pause_Click(); };
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(clear, &QAction::triggered, this, [this] { clear_Click(); });
    connect(SaveList2, &QAction::triggered, this, [this] { SaveList2_Click(); });
    connect(removeEntries, &QAction::triggered, this, [this] { removeEntries_Click(); });
    connect(saveListAs, &QAction::triggered, this, [this] { saveListAs_Click(); });
    connect(Meny, &QMenu::aboutToShow, this,
            [this] { removeEntries->setEnabled(!List1->selectedItems().isEmpty()); });
    // A drag within the list moves its names; the paths follow.
    connect(List1->model(), &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex&, int start, int end, const QModelIndex&, int destination) {
                mirrorMove(start, end, destination);
            });
    List1->viewport()->installEventFilter(this);
    List1->installEventFilter(this);  // Delete

    // A timer's step may read the lists: they are whole first.
    const auto listWholeFirst = [this](void (frmdshow::*step)()) {
        return [this, step] {
            completeListFill();
            (this->*step)();
        };
    };
    Timer1->onTimer = listWholeFirst(&frmdshow::Timer1_Timer);
    Timer2->onTimer = listWholeFirst(&frmdshow::Timer2_Timer);
    Timer3->onTimer = listWholeFirst(&frmdshow::Timer3_Timer);
    Timer4->onTimer = listWholeFirst(&frmdshow::Timer4_Timer);
    Timer5->onTimer = listWholeFirst(&frmdshow::Timer5_Timer);
    Timer6->onTimer = [this] {
        completeListFill();
        Timer6_Timer();
        wakeLevelMeter();
    };
}

bool frmdshow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == List1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Delete)) {
        // Delete takes out the chosen entries while the list can be seen.
        if (compartmentOpen()) removeEntries_Click();
        return true;
    }
    if (watched == List1->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* e = static_cast<QMouseEvent*>(event);
            // The list selects first, then its owner hears of the press.
            QWidget::eventFilter(watched, event);
            const QPointF p = e->position();
            const int16_t button = platformButtons(e->button());
            const int16_t shift = platformShift(e->modifiers());
            if (button & 2) {
                // The menu acts on the entry pressed, as desktop lists have it, unless it is
                // among those already chosen.
                if (QListWidgetItem* item = List1->itemAt(p.toPoint());
                    item && !item->isSelected()) {
                    List1->setCurrentItem(item);
                }
                List1_MouseDown(button, shift, static_cast<float>(p.x()),
                                static_cast<float>(p.y()));
                return true;
            }
        } else if (event->type() == QEvent::ToolTip) {
            // Two files of one name from two folders are told apart by their full paths.
            auto* e = static_cast<QHelpEvent*>(event);
            const QListWidgetItem* item = List1->itemAt(e->pos());
            const QString tip = item ? entryTip(List1->row(item)) : QString();
            if (tip.isEmpty()) {
                QToolTip::hideText();
            } else {
                QToolTip::showText(e->globalPos(), tip, List1->viewport(),
                                   List1->visualItemRect(item));
            }
            return true;
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton) {
                if (QListWidgetItem* item = List1->itemAt(e->position().toPoint())) {
                    List1->setCurrentItem(item);
                }
                List1_DblClick();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tarvina
