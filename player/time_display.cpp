// The time readouts and the two position bars, refreshed twice a second, and seeking from a bar.

#include <QLocale>
#include <cmath>

#include "player/frmdshow.h"
#include "player/step.h"

namespace tarvina {

QString elapsedText(double seconds) {
    return localeNumberText(roundHalfEven(seconds * 100.0) / 100.0);
}

namespace {
// The locale's time separator, as its short time format writes it (a colon almost everywhere).
QString timeSeparator() {
    for (const QChar c : QLocale().timeFormat(QLocale::ShortFormat)) {
        if (!c.isLetter() && !c.isSpace()) return QString(c);
    }
    return QStringLiteral(":");
}
}  // namespace

QString frmdshow::FormatHMS(double& s) {
    s = std::floor(s);
    if (s < 1) return QStringLiteral("00:00:00");
    const double seconds = s - std::floor(s / 60) * 60;
    const double minutes = std::floor((s - std::floor(s / 3600) * 3600) / 60);
    const double hours = std::floor(s / 3600);
    // A clock shows no more than a day; a whole 24th hour still reads as 24:mm:ss.
    if (hours > 24) return QStringLiteral("24:59:59");
    static const QString separator = timeSeparator();
    auto two = [](double v) {
        return QStringLiteral("%1").arg(static_cast<int>(v), 2, 10, QChar('0'));
    };
    return two(hours) + separator + two(minutes) + separator + two(seconds);
}

void frmdshow::Timer1_Timer() {
    step([&] { txtelapse->setText(elapsedText(position().CurrentPosition())); });
    // A length the engine could only estimate at the load is shown as it becomes known, read
    // after the position so that the two texts meet only at the file's true end.
    step([&] { showRefinedLength(); });
    step([&] {
        double p = position().CurrentPosition();
        LabTimeLeft->setText(FormatHMS(p));
        LabTimeLeft->adjustSize();
    });
    step([&] {
        const auto length = localeNumber(txtlength->text());
        const auto elapsed = localeNumber(txtelapse->text());
        if (!length || !elapsed) throw std::invalid_argument("not a number");
        double remaining = *length - *elapsed;
        LabTimeUsed->setText(FormatHMS(remaining));
        LabTimeUsed->adjustSize();
    });
    auto share = [&] {
        const int32_t whole = toInt32(position().Duration());
        if (whole == 0) throw std::domain_error("division by zero");
        return toInt32(position().CurrentPosition() * 100) / whole;
    };
    step([&] { SliderBlue1[0]->value(share()); });
    step([&] { SliderBlue1[1]->value(share()); });
    // The tape counter, from the same position.
    showTapeCounter();
}

void frmdshow::showRefinedLength() {
    double duration = position().Duration();
    const QString text = elapsedText(duration);
    if (text == txtlength->text()) return;
    txtlength->setText(text);
    TimeOnly->setText(FormatHMS(duration));
}

void frmdshow::SliderBlue1_ValueChanged(int16_t, int32_t& NewPos) {
    step([&] {
        const double d = position().Duration();
        position().SetCurrentPosition(static_cast<double>(toInt32(d * NewPos) / 100));
    });
    changed(DeckChange::Position);
}

}  // namespace tarvina
