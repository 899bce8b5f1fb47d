// What `cmake --install` lays out for the artwork: the key pictures beside the program, the icon
// in three sizes, and a desktop entry that offers the player for every type the open dialog lists.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeDatabase>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

namespace {

// Runs the build's real install step once for the whole suite, into a temporary prefix, and then
// checks the files that land there. The tests share that one tree through a static pointer and
// only read it, so they can run in any order. Each builds its paths with path(), from the same
// compile-time directories as the build, so a changed install location needs no edit here.
class InstalledArtwork : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        prefix_ = new QTemporaryDir;
        ASSERT_TRUE(prefix_->isValid());
        QProcess cmake;
        cmake.start(QString::fromUtf8(TARVINA_CMAKE),
                    {"--install", QString::fromUtf8(TARVINA_BUILD_DIR), "--component", "artwork",
                     "--prefix", prefix_->path()});
        // False as well when cmake cannot be started, so the exit code below is read only from a
        // process that ran to its end.
        ASSERT_TRUE(cmake.waitForFinished(60000));
        ASSERT_EQ(cmake.exitCode(), 0) << cmake.readAllStandardError().toStdString();
    }
    static void TearDownTestSuite() {
        // Deleting the object also removes the installed tree from disk.
        delete prefix_;
        prefix_ = nullptr;
    }
    static QString path(const QString& rel) { return prefix_->path() + '/' + rel; }

    static QTemporaryDir* prefix_;
};

QTemporaryDir* InstalledArtwork::prefix_ = nullptr;

TEST_F(InstalledArtwork, KeyPicturesLieInTheProgramsImagesFolder) {
    const QString images = path(QString::fromUtf8(TARVINA_INSTALL_DIR) + "/Images/");
    // The letter in the third name is the Cyrillic one, written as an escape because it looks just
    // like the Latin letter in the fourth.
    for (const QString& name : {QStringLiteral("1.jpg"), QStringLiteral("2.jpg"),
                                QStringLiteral("1\u0430.jpg"), QStringLiteral("2a.jpg")}) {
        SCOPED_TRACE(name.toStdString());
        // A missing or unreadable file gives a null image of size 0x0, so this check covers
        // presence too.
        EXPECT_EQ(QImage(images + name).size(), QSize(47, 67));
    }
}

TEST_F(InstalledArtwork, IconInEverySize) {
    for (int size : {64, 128, 256}) {
        SCOPED_TRACE(size);
        // %2 is filled in twice: size 64 gives hicolor/64x64/apps.
        const QString file = path(QString("%1/icons/hicolor/%2x%2/apps/tarvina.png")
                                      .arg(QString::fromUtf8(TARVINA_DATADIR))
                                      .arg(size));
        EXPECT_EQ(QImage(file).size(), QSize(size, size));
    }
}

TEST_F(InstalledArtwork, DesktopEntryStartsThePlayerForEveryListedMediaType) {
    const QString file = path(QString::fromUtf8(TARVINA_DATADIR) + "/applications/tarvina.desktop");
    ASSERT_TRUE(QFile::exists(file));
    QSettings entry(file, QSettings::IniFormat);
    entry.beginGroup("Desktop Entry");
    EXPECT_EQ(entry.value("Name").toString(), QStringLiteral("Тарвина-412"));
    EXPECT_EQ(entry.value("Exec").toString(), "tarvina %F");  // "Open with" passes the files
    EXPECT_EQ(entry.value("Icon").toString(), "tarvina");
    EXPECT_EQ(entry.value("Type").toString(), "Application");
    // QSettings splits ';'-lists at commas only, so read the raw line for the types.
    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    QStringList types;
    // The key with its equals sign is 9 characters, hence mid(9); the empty part after a closing
    // semicolon is dropped.
    for (const QByteArray& line : raw.readAll().split('\n'))
        if (line.startsWith("MimeType="))
            types = QString::fromUtf8(line.mid(9)).split(';', Qt::SkipEmptyParts);
    QMimeDatabase db;
    for (const char* ext : {"mpg", "mpeg", "avi", "mov", "wav", "mp2", "mp3"}) {
        SCOPED_TRACE(ext);
        const QMimeType t =
            db.mimeTypeForFile(QString("clip.") + ext, QMimeDatabase::MatchExtension);
        ASSERT_TRUE(t.isValid());
        // The entry may list a type under its main name or an alias, so one match among them is
        // enough.
        QStringList names = t.aliases();
        names << t.name();
        bool offered = false;
        for (const QString& n : names) offered = offered || types.contains(n);
        EXPECT_TRUE(offered) << t.name().toStdString();
    }
}

}  // namespace
