// The keyboard and the media keys on the focused deck, and files dropped on it.

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QShortcut>
#include <QUrl>
#include <algorithm>

#include "platform/addresses.h"
#include "platform/file_names.h"
#include "platform/media/media_kinds.h"
#include "player/frmdshow.h"
#include "player/playlist_formats.h"
#include "player/remote_control.h"
#include "player/step.h"

namespace tarvina {

namespace {
constexpr double kSeekStepSeconds = 5;

QString refusedMessage(const QStringList& refused) {
    QStringList shown;
    for (const QString& name : refused) shown.append(QStringLiteral("«%1»").arg(name));
    return QStringLiteral("Не добавлено в список: %1 — это не звук и не видео.")
        .arg(shown.join(QStringLiteral(", ")));
}
}  // namespace

void RemoteControl::installKeyboard() {
    auto bind = [this](QKeySequence keys, auto action) {
        auto* shortcut = new QShortcut(keys, &deck_);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    bind(Qt::Key_Space, [this] { playPause(); });
    bind(Qt::Key_Left, [this] { seekBy(-kSeekStepSeconds); });
    bind(Qt::Key_Right, [this] { seekBy(kSeekStepSeconds); });
    bind(Qt::Key_Up, [this] { step([&] { deck_.bvlWHEEL3->turnUnits(1); }); });
    bind(Qt::Key_Down, [this] { step([&] { deck_.bvlWHEEL3->turnUnits(-1); }); });
    bind(Qt::Key_Escape, [this] {
        if (deck_.fullScreen != kFalse) deck_.Command1_Click();
    });
    bind(QKeySequence(Qt::CTRL | Qt::Key_O), [this] { openDialog(); });
    bind(Qt::Key_Return, [this] { playSelectedEntry(); });
    bind(Qt::Key_Enter, [this] { playSelectedEntry(); });
    // A keyboard's one play key is mostly a play/pause key; desktops treat it so.
    bind(Qt::Key_MediaPlay, [this] { playPause(); });
    bind(Qt::Key_MediaTogglePlayPause, [this] { playPause(); });
    bind(Qt::Key_MediaPause, [this] { pause(); });
    bind(Qt::Key_MediaStop, [this] { stop(); });
    bind(Qt::Key_MediaNext, [this] { next(); });
    bind(Qt::Key_MediaPrevious, [this] { previous(); });
    // The deck itself takes the first focus: a wheel that had it would show its two-colour
    // "touched" face before anyone touched it.
    deck_.setFocusPolicy(Qt::StrongFocus);
    deck_.setFocus(Qt::OtherFocusReason);
}

void RemoteControl::playSelectedEntry() {
    if (listIndex(deck_.List1) >= 0) playEntry();
}

void RemoteControl::openDialog() {
    // The compartment opens as under key 0, at once rather than after its 200 ms, so that the
    // holder is there to be clicked.
    deck_.pressKey(DeckKey::Open);
    if (deck_.Timer3->Enabled()) deck_.Timer3_Timer();
    deck_.Picture2_Click(0);
}

QStringList RemoteControl::droppedMedia(const QMimeData& data, QStringList* refused) {
    QStringList files;
    if (!data.hasUrls()) return files;
    // By what the file holds, or by its name where that tells nothing sure. A playlist stands
    // for the media it lists.
    auto playable = [](const QString& name) {
        return readableRegularFile(name) &&
               (isMediaFile(name) || playlistFormatOf(name) != PlaylistFormat::None);
    };
    auto refuse = [&](const QString& name) {
        if (refused) refused->append(displayableName(name.section(u'/', -1)));
    };
    for (const QUrl& url : data.urls()) {
        // A link from a browser: a station or a file on a server.
        if (const QString address = url.toString(QUrl::FullyEncoded); isNetworkAddress(address)) {
            files.append(address);
            continue;
        }
        // By the bytes of the name: a name that is no text is still a file to play.
        const QString name = fileNameFromUrl(url);
        if (name.isEmpty()) continue;
        const FileFacts facts = fileFacts(name);
        if (facts.directory) {
            QStringList inFolder = folderEntries(QDir::cleanPath(name));
            std::sort(inFolder.begin(), inFolder.end(), [](const QString& x, const QString& y) {
                return x.compare(y, Qt::CaseInsensitive) < 0;
            });
            const qsizetype before = files.size();
            for (const QString& f : inFolder) {
                if (fileFacts(f).regular && playable(f)) files.append(f);
            }
            if (files.size() == before) refuse(QDir::cleanPath(name));
        } else if (facts.regular && playable(name)) {
            files.append(QDir::cleanPath(name));
        } else if (facts.exists) {
            refuse(QDir::cleanPath(name));
        }
    }
    return files;
}

void RemoteControl::acceptDrops() {
    deck_.setAcceptDrops(true);
    deck_.installEventFilter(this);
}

bool RemoteControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &deck_) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* e = static_cast<QDropEvent*>(event);
            // Decided once as the drag comes in: a folder is not listed again at every move.
            if (event->type() == QEvent::DragEnter) {
                dropAcceptable_ = e->mimeData() && !droppedMedia(*e->mimeData()).isEmpty();
            }
            // Refused, the desktop shows its no-drop cursor.
            if (dropAcceptable_) {
                e->acceptProposedAction();
            } else {
                e->ignore();
            }
            return true;
        }
        case QEvent::Drop: {
            auto* e = static_cast<QDropEvent*>(event);
            QStringList refused;
            const QStringList files =
                e->mimeData() ? droppedMedia(*e->mimeData(), &refused) : QStringList();
            if (files.isEmpty()) {
                e->ignore();
            } else {
                e->acceptProposedAction();
                appendFiles(files);  // nothing starts: the user plays them as dialog choices
                // Without waiting: the desktop's drag is not held while the user reads.
                if (!refused.isEmpty()) {
                    messages_.tell(&deck_, MessageIcon::Warning, QStringLiteral("Тарвина-412"),
                                   refusedMessage(refused));
                }
            }
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
    }
}

}  // namespace tarvina
