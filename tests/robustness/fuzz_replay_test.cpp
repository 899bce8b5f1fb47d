// Every input the fuzzers once broke (or that was found worth keeping) is replayed through the
// same checks: fuzz_cases/<target>/ holds them, one file each.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "fuzz/fuzz_checks.h"

namespace tarvina::testing {
namespace {

void replay(const char* target, void (*check)(const uint8_t*, size_t)) {
    const QDir dir(QStringLiteral(TARVINA_FUZZ_CASES) + "/" + target);
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty()) << "no kept inputs in " << qPrintable(dir.path());
    for (const QString& name : names) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(name);
        const QByteArray bytes = f.readAll();
        SCOPED_TRACE(qPrintable(name));
        check(reinterpret_cast<const uint8_t*>(bytes.constData()),
              static_cast<size_t>(bytes.size()));
    }
}

TEST(FuzzCases, PlaylistInputs) { replay("playlist", fuzz::checkPlaylist); }
TEST(FuzzCases, PlaylistFormatsInputs) { replay("playlist_formats", fuzz::checkPlaylistFormats); }
TEST(FuzzCases, ShapeColourInputs) { replay("shape_colour", fuzz::checkShapeColour); }

}  // namespace
}  // namespace tarvina::testing
