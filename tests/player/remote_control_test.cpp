#include "player/remote_control.h"

#include "player_fixture.h"

namespace tarvina::testing {
namespace {

using State = SimEngine::State;

QStringList entries(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts.append(list->item(i)->text());
    return texts;
}

class RemoteControlTest : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        a = addMedia("a.mp3", 30);
        b = addMedia("b.wav", 20);
        c = addMedia("c.avi", 10, true);
    }
    RemoteControl remote() { return RemoteControl(w()); }
    QString a, b, c;
};

TEST_F(RemoteControlTest, OpenedFilesGoToTheEndAndTheFirstOfThemPlays) {
    start();
    chooseFiles({a});
    remote().openFiles({b, c});
    EXPECT_EQ(entries(w().List1), QStringList({"a.mp3", "b.wav", "c.avi"}));
    EXPECT_EQ(entries(w().List2), QStringList({a, b, c}));
    ASSERT_TRUE(engine());
    EXPECT_EQ(engine()->file, b);
    EXPECT_EQ(engine()->state, State::Running);
    EXPECT_EQ(w().currentFile, b);
    EXPECT_EQ(listIndex(w().List1), 1);
    EXPECT_EQ(w().latchedKey, 3);
    EXPECT_TRUE(w().GUI_Button1[3]->selected());
    EXPECT_TRUE(w().Timer6->Enabled());
}

TEST_F(RemoteControlTest, AppendedFilesWaitAsTheDialogLeavesThem) {
    start();
    chooseFiles({a});
    const int made = world->created();
    remote().appendFiles({b, c});
    EXPECT_EQ(entries(w().List2), QStringList({a, b, c}));
    EXPECT_EQ(w().currentFile, a);  // the first of the whole playlist, as after the dialog
    EXPECT_EQ(world->created(), made);
    EXPECT_FALSE(w().Timer6->Enabled());
}

TEST_F(RemoteControlTest, NothingToOpenChangesNothing) {
    start();
    remote().openFiles({});
    EXPECT_EQ(w().List1->count(), 0);
    EXPECT_EQ(world->created(), 0);
    EXPECT_EQ(w().latchedKey, 0);
}

}  // namespace
}  // namespace tarvina::testing
