#pragma once
// The MPRIS player's properties that follow the deck's state, as one table: each bus name with
// how its value is read from the state. What changed between two states, the values a change
// signal carries and what the adaptor answers a client all come from it.

#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <span>

#include "platform/desktop_bus/desktop_bus.h"

namespace tarvina {

struct PlayerProperty {
    const char* name;
    QVariant (*value)(const DeckState&);
};

// In the order a change signal lists them. Position is not here: it moves without a signal.
std::span<const PlayerProperty> playerProperties();

// The property's value in this state; an invalid QVariant for a name the table does not have.
QVariant playerProperty(const DeckState& state, const char* name);

// The names whose values differ between the two states, in the table's order.
QStringList changedPlayerProperties(const DeckState& before, const DeckState& after);

// The loaded track as the bus describes it; the "no track" id while nothing is loaded.
QVariantMap trackMetadata(const DeckState& state);

}  // namespace tarvina
