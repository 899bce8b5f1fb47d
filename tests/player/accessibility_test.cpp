/*
 * Looks at the running deck as a screen reader would, through QAccessible interfaces instead of
 * the widgets' own methods. The fixture starts a window, names its controls and sets a video clip
 * playing. The tests then walk the tree of names, press keys through their action interface and
 * compare the result with the simulated engine.
 */
#include <QAccessible>
#include <QAccessibleActionInterface>

#include "player/deck_accessibility.h"
#include "player_fixture.h"

namespace tarvina::testing {
namespace {

using State = SimEngine::State;

class DeckAccessibilityTest : public PlayerTest {
  protected:
    // The window must exist before nameDeckControls can take it, and the clip must be in the list
    // before the double click on row 0.
    void SetUp() override {
        PlayerTest::SetUp();
        installDeckAccessibility();
        clip = addMedia("clip.avi", 30, true);
        start();
        nameDeckControls(w());
        chooseFiles({clip});
        doubleClick(0);
    }
    // Depth first, a node before its children. A null node gives an empty list, so a child without
    // an interface does not end the walk.
    static QStringList names(QAccessibleInterface* node) {
        QStringList found;
        if (!node) return found;
        found.append(node->text(QAccessible::Name));
        for (int i = 0; i < node->childCount(); ++i) found += names(node->child(i));
        return found;
    }
    QAccessibleInterface* of(QObject* o) { return QAccessible::queryAccessibleInterface(o); }
    QString clip;
};

TEST_F(DeckAccessibilityTest, TheControlsBeyondTheEdgeAreNotInTheTree) {
    const QStringList tree = names(of(&w()));
    for (const char* key : {"Стоп", "Воспроизведение", "Запись", "Плейлист"})
        EXPECT_TRUE(tree.contains(QString::fromUtf8(key))) << key;
    for (const char* outside : {"Command2", "Check1", "открыть плейлист"})
        EXPECT_FALSE(tree.contains(QString::fromUtf8(outside))) << outside;
}

TEST_F(DeckAccessibilityTest, AKeyTakesFocusAndItsPressActionPressesIt) {
    QAccessibleInterface* stop = of(w().GUI_Button1[2]);
    ASSERT_NE(stop, nullptr);
    EXPECT_TRUE(stop->state().focusable);
    ASSERT_NE(stop->actionInterface(), nullptr);
    ASSERT_TRUE(
        stop->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The double click in SetUp left the clip running; without that the stop below would prove
    // nothing.
    ASSERT_EQ(engine()->state, State::Running);
    stop->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(engine()->state, State::Stopped);
    EXPECT_EQ(w().heldKey(), DeckKey::Stop);
    of(w().GUI_Button1[3])->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(engine()->state, State::Running);
    EXPECT_TRUE(w().GUI_Button1[3]->selected());  // shown held, as under the mouse
}

TEST_F(DeckAccessibilityTest, TheCounterIsNamedAsACounterWhateverTheLength) {
    QAccessibleInterface* counter = of(w().tapeCounter);
    ASSERT_NE(counter, nullptr);
    // After a second of playback the counter has a time to show; its accessible name must still be
    // the fixed word.
    play(1.0);
    EXPECT_EQ(counter->text(QAccessible::Name), QStringLiteral("Счётчик"));
    EXPECT_FALSE(w().tapeCounter->toolTip().contains(QStringLiteral("неизвестна")));
}

}  // namespace
}  // namespace tarvina::testing
