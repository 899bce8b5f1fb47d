#pragma once
// The pictures stored with the window: the Qt resource ":/art/" built into tarvina_artwork, each
// picture as name.png and, for high-density screens, name@2x.png.

#include <QString>
#include <QStringList>
#include <future>
#include <utility>
#include <vector>

#include "platform/picture.h"

namespace tarvina {

// Loads ":/art/<name>.png" (name without extension) through loadPicture, which takes the @2x
// rendering above a device pixel ratio of 1 and fits it to the ratio. Empty when the name is
// unknown. A picture that an ArtworkPreload has decoded is handed over
// from it; any other is decoded here.
Picture loadArtwork(const QString& name, double devicePixelRatio = 1.0);

// Decodes the named pictures on a few background threads while the caller goes on building
// the window; loadArtwork then only collects them. A picture another preload is decoding at the
// same ratio is left to that one. Whatever of its own has not been collected when it ends is
// dropped.
class ArtworkPreload {
  public:
    ArtworkPreload(const QStringList& names, double devicePixelRatio);
    ~ArtworkPreload();
    ArtworkPreload(const ArtworkPreload&) = delete;
    ArtworkPreload& operator=(const ArtworkPreload&) = delete;

  private:
    std::vector<std::future<void>> workers_;
    std::vector<std::pair<QString, double>> keys_;
};

}  // namespace tarvina
