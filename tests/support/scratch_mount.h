#pragma once
// File systems of a test's own, for faults that only a real disk shows: a small tmpfs that can be
// filled up, and a read-only view of a folder. Mounting needs root (CI runs as root); where it is
// refused, reason() says why so the test can skip.

#include <sys/mount.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cerrno>
#include <cstring>

namespace tarvina::testing {

class ScratchMount {
  public:
    ScratchMount() = default;
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;
    ~ScratchMount() {
        if (!target_.isEmpty()) ::umount2(target_.constData(), MNT_DETACH);
    }

    // A tmpfs of the given size over folder (which it hides until the end of the test).
    bool tmpfs(const QString& folder, qint64 bytes) {
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
        return mount(folder, "tmpfs", "tmpfs", 0, options.constData());
    }

    // The folder itself, seen read-only from now on: even root cannot write it.
    bool readOnly(const QString& folder) {
        if (!mount(folder, folder, nullptr, MS_BIND, nullptr)) return false;
        if (::mount(nullptr, target_.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                    nullptr) != 0) {
            reason_ = QStringLiteral("read-only remount refused: %1").arg(std::strerror(errno));
            return false;
        }
        return true;
    }

    QString reason() const { return reason_; }

  private:
    bool mount(const QString& folder, const QString& source, const char* type, unsigned long flags,
               const char* options) {
        if (::geteuid() != 0) {
            reason_ = QStringLiteral("mounting a scratch file system needs root");
            return false;
        }
        const QByteArray target = QFile::encodeName(folder);
        if (::mount(QFile::encodeName(source).constData(), target.constData(), type, flags,
                    options) != 0) {
            reason_ = QStringLiteral("mount refused: %1").arg(std::strerror(errno));
            return false;
        }
        target_ = target;
        return true;
    }

    QByteArray target_;
    QString reason_;
};

// Writes a file of zeros until the file system is full; true when it did fill.
inline bool fillUp(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    const QByteArray block(4096, '\0');
    for (;;) {
        if (file.write(block) < block.size()) break;
    }
    // What is left is smaller than a block: take it byte by byte.
    while (file.write("x", 1) == 1) {
    }
    return file.error() != QFileDevice::NoError;
}

}  // namespace tarvina::testing
