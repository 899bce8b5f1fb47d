#pragma once
// The player's one window: the front panel of the cassette deck. It owns every control, all
// playback state and the references to the media engine; its handlers are spread over one file
// per topic (start-up, playlist, open dialog, track loading, time, keys, cassette, wheels, full
// screen, record and dragging).

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPersistentModelIndex>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>

#include "controls/deck_display/cassette_label.h"
#include "controls/deck_display/tape_counter.h"
#include "controls/deck_display/vu_ballistics.h"
#include "controls/deck_display/vu_needle.h"
#include "controls/image_key/gui_button.h"
#include "controls/position_slider/slider_blue.h"
#include "controls/thumbwheel/bvl_wheel.h"
#include "platform/desktop.h"
#include "platform/form_file.h"
#include "platform/media/media_engine.h"
#include "platform/message_box.h"
#include "platform/numeric.h"
#include "platform/picture_box.h"
#include "platform/question_box.h"
#include "platform/timer.h"

namespace tarvina {

class ArtworkPreload;
class LateNames;
class PlaylistFill;
class WindowMover;
class RepaintPacer;

// The six piano keys, left to right, by the Index their handler takes.
enum class DeckKey : int16_t { Open = 0, Rewind = 1, Stop = 2, Play = 3, Forward = 4, Pause = 5 };
constexpr int16_t keyIndex(DeckKey which) { return static_cast<int16_t>(which); }

// What an observer outside the window (the desktop's media controls) is told of.
enum class DeckChange { Keys, Wheels, Track, Position, Order, Tags };

// What follows the end of an entry: the deck's own wrap from the last to the first, a stop after
// the last, or the same entry again.
enum class LoopMode { Playlist, None, Track };

// What the loaded track tells of itself as it plays: its tags and cover, and for an address
// whether it is a stream without a length and whether it has begun.
struct LoadedTrack {
    MediaTags tags;
    QString artUrl;        // the cover's file:// address, or empty
    bool stream = false;   // no length to compare: it has ended when the engine says so
    bool ended = false;    // the engine reported its end or a failure
    bool started = false;  // (an address) enough has come to play
};
class CoverArt;

// Everything the window takes from the desktop; tests replace any of these.
struct PlayerServices {
    MediaEngineFactory newEngine;
    FileDialogService* fileDialog = &desktopFileDialog();
    ProgramLauncher* launcher = &desktopLauncher();
    ScreenMetrics* screen = &desktopScreen();
    MessageService* messages = &desktopMessages();
    QuestionService* questions = &desktopQuestions();
    QString programFolder = tarvina::programFolder();
    QString formFile = QStringLiteral(":/form/frmdshow.frm");
};

// The window's pictures, decoding at this ratio from now on; a window built meanwhile at the
// same ratio collects them instead of decoding its own.
std::unique_ptr<ArtworkPreload> preloadWindowArtwork(double devicePixelRatio);

class frmdshow : public QWidget {
    Q_OBJECT
  public:
    explicit frmdshow(PlayerServices services, QWidget* parent = nullptr);
    ~frmdshow() override;

    // Start-up and shutdown.
    void Form_Load();
    void Form_Unload();
    void Command3_Click();
    // A close nobody can be asked about (the desktop's media controls asked for it).
    void closeWithoutAsking();
    // The playlist differs from what was last read from or saved to the playlist file.
    bool playlistChanged() const;

    // The names the open-files dialog offers, ';' between them.
    static QString mediaPatterns();
    // Each path appended to both lists (its file name to the shown one), then the first path
    // of the whole playlist made the current file, as the open-files dialog leaves them. A
    // playlist file among them (.m3u, .m3u8, .pls, .xspf) is appended as its entries; what
    // could not be read of it is told to the user without waiting for them.
    void appendToPlaylist(const QStringList& paths);
    // The list's name of the loaded entry, or its file name where the list has none.
    QString loadedEntryName() const;
    void WindowState_Click();

    // The deck's state as its keys and timers hold it.
    DeckKey heldKey() const { return static_cast<DeckKey>(latchedKey); }  // the key that stays down
    bool isPlaying() const;  // play held (not by the bar's pause), winding, or pause resumed
    bool isPaused() const;   // the pause key, or the bar's pause, holds the deck
    bool isWinding() const { return heldKey() == DeckKey::Rewind || heldKey() == DeckKey::Forward; }
    bool hasTrack() const { return mediaPosition != nullptr; }  // a file is loaded in the engine
    bool pausedByBar() const { return pausedByBar_; }  // the bar's pause holds a playing deck
    GUI_Button& keyButton(DeckKey which) const { return key(keyIndex(which)); }

    // Playlist.
    void LoadList(const QString& path, QListWidget* target);
    void FillNames(QListWidget* paths, QListWidget* names);
    // A long list read at start-up goes into the lists after the window shows. User input, the
    // bus's commands and the timers' steps have the rest put in first (playlist_fill.h, the
    // wrappers in wireHandlers and RemoteControl); so do what adds to, reads or saves the whole
    // list, whoever calls it. Const: the lists end as they would have anyway, only sooner.
    void completeListFill() const;
    bool listFilling() const;
    void clear_Click();
    void SaveList2_Click();
    void List1_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    // Editing the list: the selected entries out of both lists; a list as .m3u8.
    void removeEntries_Click();
    void saveListAs_Click();
    // The full path or address of an entry, as its tooltip shows it.
    QString entryTip(int row) const;
    // The entry the deck last loaded, while it is in the list (it follows the moves).
    int loadedRow() const { return loadedEntry_.isValid() ? loadedEntry_.row() : -1; }

    // Open dialog and cassette window.
    void Picture2_Click(int16_t Index);
    void Picture2_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void Command2_Click();
    void Timer3_Timer();
    void Timer6_Timer();

    // Track loading.
    void List1_DblClick();

    // Time display and seeking.
    static QString FormatHMS(double& s);
    void Timer1_Timer();
    void SliderBlue1_ValueChanged(int16_t Index, int32_t& NewPos);

    // Transport keys.
    void pressKey(DeckKey which);  // a press from code: Button 1, Shift 0, X 0, Y 0
    void Timer2_Timer();
    void Timer4_Timer();

    // Wheels.
    void bvlWHEEL1_Change();
    void bvlWHEEL2_Change();
    void bvlWHEEL3_Change();

    // Full screen.
    void Command1_Click();
    void Picture3_Click(int16_t Index);
    void Timer5_Timer();
    void play_Click();
    void pause_Click();

    // Record key and dragging.
    void GUI_Button2_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void Picture1_MouseDown(int16_t Button, int16_t Shift, float X, float Y);

    // Window state.
    uint8_t reelFrame = 1;
    uint8_t lastKey = 0;
    int32_t videoStyle = 0;
    QString currentFile;
    int32_t volumeValue = 25;
    int16_t fullScreen = kFalse;
    LateNames* lateNames = nullptr;  // the names of a long playlist, put in after it shows

    // The engine's position reference; a file is loaded while it is set.
    std::shared_ptr<MediaEngine> mediaPosition;

    // Controls, by their names on the form.
    PictureBox* Picture1 = nullptr;
    QWidget* picVideoWindow = nullptr;
    QListWidget* List2 = nullptr;
    QPushButton* Command2 = nullptr;
    QCheckBox* Check1 = nullptr;
    QWidget* Frame1 = nullptr;
    QPushButton* Command4 = nullptr;
    std::array<SliderBlue*, 2> SliderBlue1{};
    std::array<PictureBox*, 3> Picture2{};
    std::array<PictureBox*, 4> Image1{};  // indices 1 to 3
    GUI_Button* GUI_Button2 = nullptr;
    std::array<GUI_Button*, 6> GUI_Button1{};  // by DeckKey
    QListWidget* List1 = nullptr;
    QWidget* frainfo = nullptr;
    QLineEdit* txtlength = nullptr;
    QLineEdit* txtelapse = nullptr;
    QLabel* LabTimeUsed = nullptr;
    QLabel* LabTimeLeft = nullptr;
    QLabel* TimeOnly = nullptr;
    bvlWHEEL* bvlWHEEL1 = nullptr;
    bvlWHEEL* bvlWHEEL2 = nullptr;
    bvlWHEEL* bvlWHEEL3 = nullptr;
    QLabel* LbWav = nullptr;
    QLabel* lbl1 = nullptr;
    std::array<QLabel*, 3> Label1{};
    QMenu* Meny = nullptr;
    QAction* clear = nullptr;
    QAction* SaveList2 = nullptr;

    // The order of play at the end of an entry; at their defaults the deck wraps as it always has.
    LoopMode loopMode = LoopMode::Playlist;
    bool shuffle = false;
    void setLoopMode(LoopMode mode);
    void setShuffle(bool on);
    // The next entry of the shuffled round after List1's selected one; -1 when the round is over
    // and wrap is false.
    int nextShuffledEntry(bool wrap);

    Timer* Timer1 = nullptr;  // every 500 ms: the time readouts, the bars and the tape counter
    Timer* Timer2 = nullptr;  // while rewinding: 0.2 s back a tick, the stop key at the start
    Timer* Timer3 = nullptr;  // after key 0: the half-open lid gives way to the open holder
    Timer* Timer4 = nullptr;  // after the bar's pause, play not held: the pause key let up
    Timer* Timer5 = nullptr;  // after the play key or full screen: the jolt taken back
    Timer* Timer6 = nullptr;  // while the deck runs: the reels turn; at the end, the next entry

    // Window operations the handlers use.
    bool isMaximized() const;

    // The length text and clock again, once the engine knows a length it estimated at the load.
    void showRefinedLength();

    // The deck's own display: the cassette's label, the tape counter, the level meter's needle
    // and the mains lamp. Fed from what the window loads and from the engine.
    CassetteLabel* cassetteLabel = nullptr;
    TapeCounter* tapeCounter = nullptr;
    VuNeedle* levelNeedle = nullptr;
    Timer* levelMeter = nullptr;

    LoadedTrack loadedTrack;

    WindowMover& windowMover() const { return *mover_; }

    // Told after a key, a wheel, a loaded track or a jump of the position, whatever caused it.
    std::function<void(DeckChange)> onChange;
    void changed(DeckChange what) {
        if (onChange) onChange(what);
    }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Handlers and state only the window's own handlers reach.
    void CommonDialog_OpenFile(QString patterns);
    void SaveList(const QString& path, QListWidget* list);
    void LoadMedia();
    void GUI_Button1_MouseDown(int16_t Index, int16_t& Button, int16_t& Shift, float& X, float& Y);
    // What each key does, in GUI_Button1_MouseDown's steps.
    void releaseAllKeys();
    void openCompartment();
    void startRewind();
    void stopDeck();
    void startPlay();
    void startFastForward();
    void pauseOrResume();
    void joltRight();  // the play key's move, which Timer5 takes back
    void DragWindow();
    void setMaximized(bool maximized);
    int leftTwips() const;
    void setLeftTwips(int twips);
    void showLoadedOnLabel();
    void showTapeCounter();
    void wakeLevelMeter();  // while the deck runs
    void levelMeterTick();
    void levelMeterFrame(bool withReels);
    int levelFrameMs() const;
    // The loaded track by its tags ("Исполнитель — Название", or the title alone), else by
    // loadedEntryName.
    QString labelName() const;
    // The engine's events for the instance just rendered (or none when rendering failed).
    void watchEngine(bool rendered);

    uint8_t latchedKey = 0;  // the key held down, as heldKey() names it
    int16_t pausedFlag = kFalse;
    QString imagesPath;
    bool fileSystem = false;  // the file-system helper exists (created on first use)

    // Engine references; the control reference is created on first use whenever empty.
    std::shared_ptr<MediaEngine> mediaControl;
    std::shared_ptr<MediaEngine> basicAudio;
    std::shared_ptr<MediaEngine> videoWindow;

    PictureBox* play = nullptr;
    PictureBox* pause = nullptr;
    PictureBox* stop = nullptr;
    std::array<PictureBox*, 1> Picture3{};
    QPushButton* Command3 = nullptr;
    QPushButton* Command1 = nullptr;
    ShapeBox* Shape2 = nullptr;
    std::array<ShapeBox*, 3> Shape1{};
    QAction* removeEntries = nullptr;
    CoverArt* coverArt = nullptr;
    QAction* saveListAs = nullptr;
    PictureBox* powerLamp = nullptr;
    RepaintPacer* repaintPacer = nullptr;
    // What start-up could not read, shown to the user once the window is up.
    QStringList startupProblems;

    void buildRoster();
    void buildFrame1();
    void buildDeck();
    // buildDeck's steps, back to front.
    void buildWheelSurrounds(QWidget* deck);
    void buildTransportKeys(QWidget* deck);
    GUI_Button* makeKey(QWidget* deck, int index);
    void buildWheels(QWidget* deck);
    void buildTimeFields(QWidget* deck);
    void buildPlaylistView(QWidget* deck);
    void buildOpenAndRecordKeys(QWidget* deck);
    void buildCassette(QWidget* deck);
    void buildWindowButtons(QWidget* deck);
    void buildDeckDisplay();
    void wireHandlers();
    void reportStartupProblems();
    // Full screen fills the area the maximized window really has (below a desktop's panel, say):
    // the video below the bar, and the bar with its slider across the window.
    void fitVideoToWindow();
    void fitBarToWindow();
    void trackEnded();
    void playingFailed(const QString& why);
    void tagsChanged(const MediaTags& now);
    void lengthKnown(double seconds);
    void buffered(int percent);

    MediaEngine& control();      // created on first use whenever empty
    MediaEngine& audio() const;  // these fail while empty
    MediaEngine& video() const;
    MediaEngine& position() const;
    GUI_Button& key(int index) const;
    GUI_Button& key(DeckKey which) const { return key(keyIndex(which)); }
    QString playlistPath(const QString& name) const;
    // Asked at the close when the list has changed: true when the deck may close.
    bool mayClose();
    // The list into the playlist file through the checked path; false, having said why, when it
    // could not be written.
    bool storePlaylist();
    QString writeList(const QString& path, QListWidget* list, bool& written);
    void warnSaveFailed(const QString& path, const QString& error);
    void tellProblems(const QStringList& problems);
    void mirrorMove(int start, int end, int destination);
    void keepCursorAt(int row);  // List1's cursor (no highlight) and List2's, in step
    void passOverLoadedEntry(int cursor);
    bool compartmentOpen() const;
    bool pickNextInOrder();  // the end of an entry away from the deck's own order
    QStringList playlistPaths() const;

    PlayerServices services_;
    FormFile form_;
    std::unique_ptr<WindowMover> mover_;
    // Where the press that may drag the window was made: the pointer has often gone on by the time
    // the press is handled.
    QPoint pressedAt_;
    bool unloaded_ = false;
    // Loads in a row that the engine could not render: once the advance has tried as many as the
    // playlist holds, nothing in it can play, and it stops instead of going round for ever.
    int failedLoads_ = 0;
    QStringList savedPaths_;  // the list as last read from or written to the playlist file
    PlaylistFill* listFill_ = nullptr;  // a long list on its way into the lists
    bool closeDecided_ = false;
    bool asking_ = false;
    QPersistentModelIndex loadedEntry_;  // in List1's model
    QList<QPersistentModelIndex> shuffleOrder_;
    std::mt19937 random_{std::random_device{}()};
    QRect normalGeometry_;
    bool maximized_ = false;
    bool restorePending_ = false;  // back from maximized, the deck's size not yet taken
    VuBallistics levelBallistics_;
    QElapsedTimer levelClock_;
    int stillFrames_ = 0;
    int joltPixels_ = 0;  // how far the play key's jolt moved the deck, until Timer5 takes it back
    bool pausedByBar_ = false;
};

// The list's selected entry (ListIndex): -1 for none.
int listIndex(const QListWidget* list);
void setListIndex(QListWidget* list, int index);  // fails for an index outside the list
QString listText(const QListWidget* list);        // text of the selected entry, or empty

// Seconds as the hidden time fields hold them: rounded to 2 decimals, in the locale's format.
QString elapsedText(double seconds);

// Design positions are twips; the window works in pixels (15 twips to a pixel).
inline int px(int twips) { return (twips + (twips >= 0 ? 7 : -7)) / 15; }

}  // namespace tarvina
