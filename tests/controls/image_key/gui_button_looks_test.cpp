// The looks a user sees while hovering and clicking each kind of key.
#include "key_fixture.h"

namespace tarvina::testing {
namespace {

enum class Act { MoveIn, MoveInAgain, Press, Release, Leave, Release_ByOwner };
enum class Look { Normal, MouseMove, Down, SelectedHover };

struct Step {
    Act act;
    Look look;
    bool selected;
};

struct LookCase {
    const char* name;
    Kind kind;
    std::vector<Step> steps;
};

class KeyLooks : public KeyFixture, public ::testing::WithParamInterface<LookCase> {
  protected:
    Picture picture(Look l) const {
        switch (l) {
            case Look::Normal:
                return pics.normal;
            case Look::MouseMove:
                return pics.mouseMove;
            case Look::Down:
                return pics.down;
            case Look::SelectedHover:
                return pics.selectedHover;
        }
        return {};
    }
    const char* name(const Picture& p) const {
        if (p == pics.normal) return "Normal";
        if (p == pics.mouseMove) return "MouseMove";
        if (p == pics.down) return "Down";
        if (p == pics.selectedHover) return "SelectedHover";
        if (p == pics.disabled) return "Disabled";
        return "none";
    }
};

TEST_P(KeyLooks, FollowTheLookTable) {
    setKind(*key, GetParam().kind);
    ASSERT_EQ(key->shownPicture(), pics.normal);
    int n = 0;
    for (const Step& s : GetParam().steps) {
        switch (s.act) {
            case Act::MoveIn:
                moveTo(centre());
                break;
            case Act::MoveInAgain:
                moveTo(centre() + QPoint(3, 5));
                break;
            case Act::Press:
                press(Qt::LeftButton, centre());
                break;
            case Act::Release:
                release(Qt::LeftButton, centre());
                break;
            case Act::Leave:
                moveTo(outside());
                break;
            case Act::Release_ByOwner:
                key->position();
                break;
        }
        EXPECT_STREQ(name(key->shownPicture()), name(picture(s.look))) << "step " << n;
        EXPECT_EQ(key->selected(), s.selected) << "step " << n;
        ++n;
    }
}

using A = Act;
using L = Look;

INSTANTIATE_TEST_SUITE_P(
    Kinds, KeyLooks,
    ::testing::Values(
        // Springs back: lit after the release while the pointer stays, resting once it leaves.
        LookCase{"Push",
                 Kind::Push,
                 {{A::MoveIn, L::MouseMove, false},
                  {A::Press, L::Down, false},
                  {A::Release, L::SelectedHover, false},
                  {A::MoveInAgain, L::SelectedHover, false},
                  {A::Leave, L::Normal, false},
                  {A::MoveIn, L::MouseMove, false},
                  {A::Leave, L::Normal, false}}},
        // Each click flips it; at rest it shows down or up accordingly.
        LookCase{"Toggle",
                 Kind::Toggle,
                 {{A::MoveIn, L::MouseMove, false},
                  {A::Press, L::Down, false},
                  {A::Release, L::SelectedHover, true},
                  {A::Leave, L::Down, true},
                  {A::MoveIn, L::SelectedHover, true},
                  {A::Press, L::Down, true},
                  {A::Release, L::SelectedHover, false},
                  {A::Leave, L::Normal, false},
                  {A::MoveIn, L::MouseMove, false}}},
        // Stays down from the press; lit while hovered; up again only when the owner says so.
        LookCase{"Latching",
                 Kind::Latching,
                 {{A::MoveIn, L::MouseMove, false},
                  {A::Press, L::Down, false},
                  {A::Release, L::Down, true},
                  {A::MoveInAgain, L::SelectedHover, true},
                  {A::Leave, L::Down, true},
                  {A::MoveIn, L::SelectedHover, true},
                  {A::Release_ByOwner, L::Normal, false},
                  {A::Leave, L::Normal, false},
                  {A::MoveIn, L::MouseMove, false}}}),
    [](const ::testing::TestParamInfo<LookCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace tarvina::testing
