#pragma once
// Qt's own texts (the buttons of message boxes, the file dialog) in Russian, as the rest of the
// window is: Qt's Russian catalogue, and the few texts that the catalogue leaves in English.

#include <QTranslator>

namespace tarvina {

// Both translators are installed on the application for as long as the object lives.
class QtRussian {
  public:
    QtRussian();
    ~QtRussian();
    QtRussian(const QtRussian&) = delete;
    QtRussian& operator=(const QtRussian&) = delete;

    // Qt's catalogue was found where Qt keeps its translations.
    bool catalogueLoaded() const { return catalogueLoaded_; }

  private:
    // The texts Qt's catalogue has no Russian for: "OK" kept as it is, and the file types of
    // Qt 6's icon provider, whose context the catalogue does not know yet.
    class Gaps : public QTranslator {
      public:
        bool isEmpty() const override { return false; }
        QString translate(const char* context, const char* sourceText, const char* disambiguation,
                          int n) const override;
    };

    QTranslator catalogue_;
    Gaps gaps_;
    bool catalogueLoaded_ = false;
};

}  // namespace tarvina
