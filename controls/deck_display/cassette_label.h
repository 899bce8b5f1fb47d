#pragma once
// The cassette's paper label, written on by hand: the name of what is loaded, shortened in the
// middle when it is long, or blank. When a file cannot be played, the label says so above its
// name, and that notice stays long enough to be read before the next name is written.

#include <QPainterPath>
#include <QTimer>
#include <QWidget>

namespace tarvina {

class CassetteLabel : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kNoticeMs = 1800;
    static const QString kUnplayable;  // "не воспроизводится"

    explicit CassetteLabel(QWidget* parent = nullptr);

    // The loaded entry's name; empty leaves the label blank.
    void setName(const QString& name);
    // A file that cannot be played, by its name.
    void setUnplayable(const QString& name);

    // What the label shows now: the name as written (shortened, if it had to be) and whether
    // the notice stands above it.
    QString shownName() const { return shown_.written; }
    bool showsNotice() const { return shown_.unplayable; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    struct Writing {
        QString name;
        bool unplayable = false;
        QString written;
    };
    void write(Writing w);
    void lay();

    Writing shown_;
    Writing pending_;
    bool hasPending_ = false;
    QTimer hold_;
    QPainterPath namePath_;
    QPainterPath noticePath_;
};

}  // namespace tarvina
