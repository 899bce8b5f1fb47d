#pragma once
// What a screen reader finds on the deck: every key, wheel, bar, the playlist and the window's
// buttons with a Russian name, a role and, for the wheels and bars, a value.

namespace tarvina {

class frmdshow;

// The roles and values of the deck's own controls; once, before the window is built.
void installDeckAccessibility();
// The names: the tooltip or caption each control already shows, and a name for the keys that
// have neither.
void nameDeckControls(frmdshow& deck);

}  // namespace tarvina
