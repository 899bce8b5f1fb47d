#pragma once
// The deck's mechanical tape counter: a row of drums behind a small window. It shows the time
// played, or on a click the time left; when a figure changes its drums roll on to the new one.
// The drums are one picture strip (counter_drums.h); a roll repaints only the drums that turn.

#include <QElapsedTimer>
#include <QTimer>

#include "platform/picture.h"
#include "platform/picture_widget.h"

namespace tarvina {

// Whole seconds as the counter shows them: "mm:ss", from an hour on "h:mm:ss". Fractions are
// cut off; a negative or unknown time shows as "00:00".
QString counterText(double seconds);

class TapeCounter : public PictureWidget {
    Q_OBJECT
  public:
    enum class Shows { Elapsed, Remaining };
    static constexpr int kDrums = 8;  // room for "-h:mm:ss"

    explicit TapeCounter(QWidget* parent = nullptr);

    void setDrums(Picture strip);
    // The place and the length of the tape, in seconds; a length of 0 or below is unknown.
    void setTime(double elapsed, double length);
    void toggle();
    Shows shows() const { return shows_; }
    // The figure the drums show, or roll towards.
    QString text() const { return to_; }
    bool rolling() const { return roll_.isActive(); }

  protected:
    void paint(QPainter& painter, const QRect& area) override;
    void pointer(Pointer kind, QMouseEvent* event) override;

  private:
    void showFigure(const QString& text);
    void rollStep();
    QRect drumRect(int drum) const;  // drum 0 is the leftmost
    QRect changedDrums() const;
    double facePosition(int drum) const;

    Shows shows_ = Shows::Elapsed;
    double elapsed_ = 0.0;
    double length_ = 0.0;
    QString from_;
    QString to_;
    double phase_ = 1.0;  // of the roll from from_ to to_
    QTimer roll_;
    QElapsedTimer rollClock_;
};

}  // namespace tarvina
