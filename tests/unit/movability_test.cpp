// A window Kuvella may not move, on the fake desktop: its resting place is used up as a drop
// with Shift held is, once, without a move or a sound, and it still offers its edges.
#include <gtest/gtest.h>

#include <algorithm>

#include "CaseName.h"
#include "FakeDesktop.h"
#include "SnapRig.h"

namespace kuvella {
namespace {

struct Reason {
  const char* name;
  Movability movability;
};

std::ostream& operator<<(std::ostream& os, const Reason& r) { return os << r.name; }

const Reason kReasons[] = {
    {"a window of a program left alone", Movability::LeftAlone},
    {"a window that does not answer", Movability::NotAnswering},
};

class NotMovable : public ::testing::TestWithParam<Reason> {
 protected:
  NotMovable() {
    rig.soundEnable = true;
    rig.soundFile = "C:\\Kuvella\\snap.wav";
    rig.d.addFile(rig.soundFile);
  }
  std::size_t Asked(Hwnd h) const {
    const auto& calls = rig.d.calls();
    return static_cast<std::size_t>(std::count(calls.begin(), calls.end(),
                                               FakeDesktop::Call{FakeDesktop::Op::Movability, h}));
  }
  SnapRig rig;
};

TEST_P(NotMovable, IsJudgedOnceWithoutAMoveOrASound) {
  const Hwnd ours = rig.foreground({5, 100, 405, 400});
  rig.d.setMovability(ours, GetParam().movability);
  rig.refresh();
  rig.d.setLogging(true);
  rig.tick();  // the first tick at a place only remembers it: nothing is judged, nothing asked
  EXPECT_EQ(0u, Asked(ours)) << "asked on a tick that judges nothing";
  rig.ticks(20);
  EXPECT_EQ(rig.d.rect(ours), (Rect{5, 100, 405, 400})) << "moved";
  EXPECT_TRUE(rig.d.moves().empty());
  EXPECT_TRUE(rig.d.sounds().empty()) << "a sound with no snap";
  EXPECT_EQ(1u, Asked(ours)) << "one question per resting place";

  // Put somewhere new by the user: the new place is judged, once more, and left as it is.
  rig.d.setRect(ours, {3, 200, 403, 500});
  rig.ticks(20);
  EXPECT_EQ(rig.d.rect(ours), (Rect{3, 200, 403, 500}));
  EXPECT_EQ(2u, Asked(ours));
}

TEST_P(NotMovable, StillOffersItsEdgesToOtherWindows) {
  const Hwnd still = rig.d.add({200, 100, 500, 400}, "left alone");
  rig.d.setMovability(still, GetParam().movability);
  const Hwnd ours = rig.foreground({505, 150, 805, 350});
  rig.refresh();
  rig.ticks(3);
  EXPECT_EQ(rig.d.rect(ours), (Rect{500, 150, 800, 350})) << "did not snap to its right edge";
  EXPECT_EQ(rig.d.rect(still), (Rect{200, 100, 500, 400}));
  EXPECT_EQ(1u, rig.d.sounds().size());
}

TEST_P(NotMovable, AMovableWindowDroppedNextSnapsAsEver) {
  const Hwnd other = rig.foreground({5, 100, 405, 400});
  rig.d.setMovability(other, GetParam().movability);
  rig.refresh();
  rig.ticks(3);
  const Hwnd ours = rig.foreground({6, 450, 406, 550});
  rig.refresh();
  rig.ticks(3);
  EXPECT_EQ(rig.d.rect(ours), (Rect{0, 450, 400, 550}));
  EXPECT_EQ(rig.d.rect(other), (Rect{5, 100, 405, 400}));
  EXPECT_EQ(1u, rig.d.sounds().size());
}

INSTANTIATE_TEST_SUITE_P(Reasons, NotMovable, ::testing::ValuesIn(kReasons), NameOfRow{});

}  // namespace
}  // namespace kuvella
