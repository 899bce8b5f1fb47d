#pragma once
// Entries that are addresses on a server (internet radio, a file on a web server) instead of
// local paths. An entry is kept as it was given, byte for byte; only the engine gets it
// percent-encoded.

#include <QString>

namespace tarvina {

// "http://host..." or "https://host..." (the scheme in any case) with a host. "http:x.mp3" is a
// file in the current folder, as a path never picks its own scheme.
bool isNetworkAddress(const QString& entry);

// The address as a URI for the engine (percent-encoded), or empty when it is no valid address.
QByteArray encodedAddress(const QString& entry);

// The name shown for an address in the playlist and on the label: the address itself, without
// its scheme, its %-escapes decoded.
QString addressName(const QString& entry);

}  // namespace tarvina
