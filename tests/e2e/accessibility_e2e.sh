#!/usr/bin/env bash
# A screen reader's view of the running deck over AT-SPI: every key, wheel, bar, the playlist and
# the window's buttons named in Russian, with roles, and the wheels' and bars' values live.
. "$(dirname "$0")/common.sh"

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
tone "$work/a.wav" 20 440
launch_args=("$work/a.wav")
start_player
await_sound 10 || echo "no sound yet"
read_deck() { /usr/bin/python3 "$(dirname "$0")/read_deck_accessibility.py" > "$work/a11y.txt"; }
check "the deck is on the accessibility bus" read_deck
has() { grep -qxF "$(printf '%s\t%s\t%s' "$1" "$2" "$3")" "$work/a11y.txt"; }
for name in "Открыть кассетный отсек" "Перемотка назад" "Стоп" "Воспроизведение" \
    "Перемотка вперёд" "Пауза" "Запись" "Во весь экран" "Выход" "Нажмите для выбора файлов"; do
    check "push button «$name»" has "push button" "$name" ""
done
check "the playlist" has list "Плейлист" ""
check "volume wheel with its value" has dial "Громкость" "25 [1..50]"
check "speed wheel with its value" has dial "Скорость" "10 [1..20]"
check "balance wheel with its value" has dial "Баланс" "0 [-10..10]"
check "the position bar with its share" grep -qP '^slider\tПрошло времени\t[0-9]+ \[0\.\.100\]$' "$work/a11y.txt"

# The values are read from the deck as it is now: the volume wheel turned from the desktop.
playerctl -p tarvina volume 0.6
volume_read_as() {  # value: waits (up to about 10 s on a loaded machine) for the reader to see it
    for _ in $(seq 20); do
        read_deck && has dial "Громкость" "$1 [1..50]" && return 0
        sleep 0.2
    done
    return 1
}
check "the volume wheel's value follows its turning" volume_read_as 30
[ "$failed" = 0 ] || cat "$work/a11y.txt"
exit $failed
