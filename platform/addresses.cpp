/*
 * Recognises http and https entries by their prefix and derives from them the encoded form for the
 * engine and the readable name for display.
 */
#include "platform/addresses.h"

#include <QUrl>

namespace tarvina {

namespace {
int schemeLength(const QString& entry) {
    for (const QLatin1StringView scheme :
         {QLatin1StringView("http://"), QLatin1StringView("https://")}) {
        if (entry.startsWith(scheme, Qt::CaseInsensitive)) return static_cast<int>(scheme.size());
    }
    return 0;
}
}  // namespace

bool isNetworkAddress(const QString& entry) {
    const int scheme = schemeLength(entry);
    return scheme > 0 && entry.size() > scheme && entry[scheme] != u'/';
}

QByteArray encodedAddress(const QString& entry) {
    if (!isNetworkAddress(entry)) return {};
    // Tolerant: a space or a Cyrillic letter typed into an address is encoded, "%20" kept.
    const QUrl url(entry, QUrl::TolerantMode);
    if (!url.isValid() || url.host().isEmpty()) return {};
    return url.toEncoded();
}

QString addressName(const QString& entry) {
    return QUrl::fromPercentEncoding(entry.mid(schemeLength(entry)).toUtf8());
}

}  // namespace tarvina
