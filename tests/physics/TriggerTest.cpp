#include <algorithm>
#include <functional>
#include <string>

#include "PhysicsFixture.h"

namespace sn::testing {
namespace {

// Writes every trigger report it receives into a shared journal: "<object> enter <other>".
class Contacts : public Component {
  SN_COMPONENT(Contacts, Component)

 public:
  std::vector<std::string>* journal = nullptr;
  std::function<void(Collider&)> onEnter;
  std::function<void(Collider&)> onStay;

  void OnTriggerEnter(Collider& other) override {
    Note("enter", other);
    if (onEnter) onEnter(other);
  }
  void OnTriggerStay(Collider& other) override {
    Note("stay", other);
    if (onStay) onStay(other);
  }
  void OnTriggerExit(Collider& other) override { Note("exit", other); }

 private:
  void Note(const char* what, Collider& other) {
    if (journal) journal->push_back(name() + " " + what + " " + other.name());
  }
};

class TriggerTest : public PhysicsFixture {
 protected:
  Contacts& Listen(GameObject& o) {
    auto& c = o.AddComponent<Contacts>();
    c.journal = &journal;
    return c;
  }
  // The lines of the journal that come from `object`, then the journal is emptied.
  std::vector<std::string> Take(const std::string& object = "") {
    std::vector<std::string> lines;
    for (const std::string& line : journal) {
      if (object.empty() || line.rfind(object + " ", 0) == 0) lines.push_back(line);
    }
    journal.clear();
    return lines;
  }

  std::vector<std::string> journal;
};

using Lines = std::vector<std::string>;

// A static trigger volume of 2 x 2 x 2 at x = 5, and a ball of radius 0.5 that travels 0.5 per
// step from x = 0.25: it overlaps the volume at x = 3.75 to 6.25 (six steps). The ball's body is
// moved by its velocity or (kinematic) by its transform; the ball itself is solid or a trigger
// (a body with no solid shape, which the simulation moves or places all the same).
struct MovingBall {
  bool kinematic;
  bool trigger;
};

class MovingBodyTest : public TriggerTest, public ::testing::WithParamInterface<MovingBall> {};

TEST_P(MovingBodyTest, EntersStaysAndExitsAStaticVolumeOnBothSides) {
  const bool kinematic = GetParam().kinematic;
  GameObject& volume = Object("Volume", {5, 0, 0});
  Box(volume, Vec3(2), true);
  Listen(volume);
  GameObject& ball = Object("Ball", {0.25f, 0, 0});
  Sphere(ball, 0.5f, GetParam().trigger);
  Rigidbody& rb = Body(ball, kinematic, false);
  Listen(ball);
  if (!kinematic) rb.SetVelocity({25, 0, 0});
  for (int i = 0; i < 20; ++i) {
    if (kinematic) ball.transform().Translate({0.5f, 0, 0});
    Step();
  }
  const Lines expected{"Ball enter Volume", "Ball stay Volume", "Ball stay Volume",
                       "Ball stay Volume",  "Ball stay Volume", "Ball stay Volume",
                       "Ball exit Volume"};
  const Lines all = journal;
  EXPECT_EQ(Take("Ball"), expected);
  journal = all;
  EXPECT_EQ(Take("Volume").size(), expected.size());
}

INSTANTIATE_TEST_SUITE_P(KinematicAndDynamic, MovingBodyTest,
                         ::testing::Values(MovingBall{false, false}, MovingBall{true, false},
                                           MovingBall{false, true}, MovingBall{true, true}));

TEST_F(TriggerTest, TwoTriggersReportToEachOtherWhenOneHasABody) {
  GameObject& door = Object("Door", {0, 0, 0});
  Box(door, Vec3(2), true);
  Listen(door);
  GameObject& agent = Object("Agent", {0.5f, 0, 0});
  agent.AddComponent<CapsuleCollider>().SetTrigger(true);
  Body(agent, true);
  Listen(agent);
  Step(2);
  EXPECT_EQ(Take(),
            (Lines{"Door enter Agent", "Agent enter Door", "Door stay Agent", "Agent stay Door"}));
}

TEST_F(TriggerTest, ABodyThatFallsAsleepInsideAVolumeStaysInIt) {
  GameObject& floor = Object("Floor", {0, -0.5f, 0});
  Box(floor, {20, 1, 20});
  GameObject& office = Object("Office", {0, 1, 0});
  Box(office, Vec3(4), true);
  GameObject& player = Object("Player", {0, 1, 0});
  player.AddComponent<CapsuleCollider>();
  Rigidbody& rb = Body(player);
  rb.constraints = RigidbodyConstraints::FreezeRotation;
  Listen(player);
  GameObject& ball = Object("Ball", {1, 0.5f, 0});
  Sphere(ball, 0.5f);
  Body(ball);
  Step(200);
  EXPECT_TRUE(rb.IsSleeping());
  EXPECT_TRUE(ball.GetComponent<Rigidbody>()->IsSleeping());
  const Lines reports = Take();
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.front(), "Player enter Office");
  EXPECT_EQ(reports.back(), "Player stay Office");
  EXPECT_EQ(world->overlapCount(), 2u);
}

TEST_F(TriggerTest, StaticCollidersNeverReportEvenWhenMoved) {
  GameObject& volume = Object("Volume", {0, 0, 0});
  Box(volume, Vec3(4), true);
  Listen(volume);
  GameObject& wall = Object("Wall", {1, 0, 0});
  Box(wall, Vec3(1));
  Listen(wall);
  GameObject& other = Object("Other", {8, 0, 0});
  Box(other, Vec3(1), true);
  Listen(other);
  Step(3);
  other.transform().SetPosition({0, 1, 0});  // moved into the volume, still without a body
  Step(3);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(world->overlapCount(), 0u);
}

TEST_F(TriggerTest, SolidBodiesTouchingEachOtherGiveNoTriggerReports) {
  GameObject& floor = Object("Floor", {0, -0.5f, 0});
  Box(floor, {10, 1, 10});
  Listen(floor);
  GameObject& ball = Object("Ball", {0, 0.5f, 0});
  Sphere(ball, 0.5f);
  Body(ball);
  Listen(ball);
  Step(20);
  EXPECT_TRUE(Take().empty());
}

// The ways a collider can leave while overlapping; each gives an exit to the other side.
struct LeaveCase {
  const char* name;
  std::function<void(Engine&, GameObject& ball)> leave;
  bool ballHearsExit;  // the ball's own components are still running afterwards
};

class LeaveTest : public TriggerTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveTest, LeavingWhileOverlappingGivesAnExit) {
  GameObject& volume = Object("Volume", {0, 0, 0});
  Box(volume, Vec3(4), true);
  Listen(volume);
  GameObject& ball = Object("Ball", {0, 0, 0});
  Sphere(ball, 0.5f);
  Body(ball, true);
  Listen(ball);
  Step();
  ASSERT_EQ(Take(), (Lines{"Volume enter Ball", "Ball enter Volume"}));

  GetParam().leave(engine, ball);
  Step(3);
  Lines expected{"Volume exit Ball"};
  if (GetParam().ballHearsExit) expected.push_back("Ball exit Volume");
  Lines reports = Take();
  // A deferred destruction lets the frame's step report one more stay first.
  std::erase_if(reports, [](const std::string& l) { return l.find(" stay ") != l.npos; });
  EXPECT_EQ(reports, expected);
  EXPECT_EQ(world->overlapCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeaveTest,
    ::testing::Values(
        LeaveCase{"DisableCollider",
                  [](Engine&, GameObject& b) { b.GetComponent<Collider>()->SetEnabled(false); },
                  true},
        LeaveCase{"DeactivateObject", [](Engine&, GameObject& b) { b.SetActive(false); }, false},
        // Destruction switches the collider off while the object's components still run.
        LeaveCase{"DestroyObject", [](Engine& e, GameObject& b) { e.Destroy(b); }, true},
        LeaveCase{"DestroyColliderAtOnce",
                  [](Engine& e, GameObject& b) { e.DestroyImmediate(*b.GetComponent<Collider>()); },
                  true},
        LeaveCase{"MoveAway",
                  [](Engine&, GameObject& b) {
                    b.transform().SetPosition({9, 0, 0});
                  },
                  true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(TriggerTest, TheExitOnDisableComesAtOnceAndReenablingEntersAgain) {
  GameObject& volume = Object("Volume", {0, 0, 0});
  Collider& trigger = Box(volume, Vec3(4), true);
  Listen(volume);
  GameObject& ball = Object("Ball", {0, 0, 0});
  Sphere(ball, 0.5f);
  Body(ball, true);
  Listen(ball);
  Step();
  Take();
  trigger.SetEnabled(false);
  EXPECT_EQ(Take(), (Lines{"Volume exit Ball", "Ball exit Volume"}));
  trigger.SetEnabled(true);
  Step();
  EXPECT_EQ(Take(), (Lines{"Volume enter Ball", "Ball enter Volume"}));
}

TEST_F(TriggerTest, ACollidersBodyOnAParentHearsItsReportsButNeverItsOwnColliders) {
  GameObject& volume = Object("Volume", {0, 3, 0});
  Box(volume, Vec3(2), true);
  GameObject& player = Object("Player", {0, 0, 0});
  Body(player, false, false);
  Sphere(player, 0.5f);
  Sphere(player, 1, true);  // overlaps the player's own solid sphere: no report
  Listen(player);
  GameObject& hitbox = Object("Hitbox", {0, 3, 0}, &player);
  Sphere(hitbox, 0.5f, true);
  Listen(hitbox);
  Step(2);
  EXPECT_EQ(Take(), (Lines{"Hitbox enter Volume", "Player enter Volume", "Hitbox stay Volume",
                           "Player stay Volume"}));
}

// Only the exit, defined by a base of the class that is added.
class ExitOnly : public Component {
  SN_COMPONENT(ExitOnly, Component)

 public:
  std::vector<std::string>* journal = nullptr;
  void OnTriggerExit(Collider& other) override { journal->push_back("exit " + other.name()); }
};
class DerivedExit : public ExitOnly {
  SN_COMPONENT(DerivedExit, ExitOnly)
};

static_assert((FrameHooks::Of<Contacts>() & FrameHooks::kTriggers) != 0);
static_assert((FrameHooks::Of<DerivedExit>() & FrameHooks::kTriggers) != 0);
static_assert((FrameHooks::Of<BoxCollider>() & FrameHooks::kTriggers) == 0);

// However a component with trigger hooks was added (by its class, ready-made, through a base that
// defines one hook), it hears its reports; components of classes without them are not called.
TEST_F(TriggerTest, ReportsReachTriggerHooksHoweverTheComponentWasAdded) {
  GameObject& volume = Object("Volume", {0, 0, 0});
  Box(volume, Vec3(2), true);
  GameObject& ball = Object("Ball", {0, 0, 0});
  Sphere(ball, 0.25f);
  Body(ball, true);
  auto& readyMade = static_cast<Contacts&>(ball.Attach(std::make_unique<Contacts>()));
  readyMade.journal = &journal;
  ball.AddComponent<DerivedExit>().journal = &journal;
  EXPECT_FALSE(volume.GetComponent<BoxCollider>()->mayHearTriggers());
  EXPECT_TRUE(readyMade.mayHearTriggers());
  Step(2);
  ball.transform().SetPosition({5, 0, 0});
  Step();
  EXPECT_EQ(Take(),
            (Lines{"Ball enter Volume", "Ball stay Volume", "Ball exit Volume", "exit Volume"}));
}

TEST_F(TriggerTest, ReportsComeAsExitsThenEntersThenStaysInRegistrationOrder) {
  GameObject& a = Object("A", {0, 0, 0});
  Box(a, Vec3(2), true);
  GameObject& b = Object("B", {3, 0, 0});
  Box(b, Vec3(2), true);
  GameObject& c = Object("C", {0, 0, 0});
  Box(c, Vec3(2), true);
  GameObject& ball = Object("Ball", {0, 0, 0});
  Sphere(ball, 0.25f);
  Body(ball, true);
  Listen(ball);
  Step();
  EXPECT_EQ(Take(), (Lines{"Ball enter A", "Ball enter C"}));
  ball.transform().SetPosition({3, 0, 0});
  c.transform().SetPosition({3, 0, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"Ball exit A", "Ball enter B", "Ball stay C"}));
}

TEST_F(TriggerTest, HandlersMayDisableOrDestroyDuringDelivery) {
  GameObject& volume = Object("Volume", {0, 0, 0});
  Box(volume, Vec3(4), true);
  Contacts& listener = Listen(volume);
  GameObject& ball = Object("Ball", {0, 0, 0});
  Sphere(ball, 0.5f);
  Body(ball, true);
  Listen(ball);
  GameObject& other = Object("Other", {0, 0, 0});
  Sphere(other, 0.5f);
  Body(other, true);
  // On its first enter the volume destroys the other ball at once and switches itself off.
  listener.onEnter = [&](Collider& c) {
    if (c.name() == "Ball") {
      engine.DestroyImmediate(other);
      volume.GetComponent<Collider>()->SetEnabled(false);
    }
  };
  Step(3);
  // The ball never heard its enter, so it hears no exit either.
  EXPECT_EQ(Take(), (Lines{"Volume enter Ball", "Volume exit Ball"}));
  EXPECT_EQ(world->overlapCount(), 0u);
}

// A kinematic trigger (sphere or capsule of radius 0.5 at the origin) and a solid static shape
// (box of 2, sphere or capsule of radius 0.5) on the x axis with the given gap between them:
// touching counts, the slightest gap does not, also just inside the margin below which the
// contact algorithms decide.
struct GapCase {
  const char* what;
  bool capsule;  // the trigger is a capsule (else a sphere)
  char other;    // 'b'ox, 's'phere or 'c'apsule
  float gap;
  bool overlaps;
};

class GapTest : public TriggerTest, public ::testing::WithParamInterface<GapCase> {};

TEST_P(GapTest, TouchingCountsAndAnyGapDoesNot) {
  const GapCase& c = GetParam();
  GameObject& npc = Object("Npc", {0, 0, 0});
  if (c.capsule) {
    npc.AddComponent<CapsuleCollider>().SetTrigger(true);
  } else {
    Sphere(npc, 0.5f, true);
  }
  Body(npc, true, false);
  Listen(npc);
  const float extent = c.other == 'b' ? 1.0f : 0.5f;
  GameObject& other = Object("Other", {0.5f + extent + c.gap, 0, 0});
  if (c.other == 'b') Box(other, Vec3(2));
  if (c.other == 's') Sphere(other, 0.5f);
  if (c.other == 'c') other.AddComponent<CapsuleCollider>();
  Step(2);
  const Lines expected = c.overlaps ? Lines{"Npc enter Other", "Npc stay Other"} : Lines{};
  EXPECT_EQ(Take("Npc"), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, GapTest,
    ::testing::Values(GapCase{"CapsuleBoxTouching", true, 'b', 0, true},
                      GapCase{"CapsuleBoxHairApart", true, 'b', 1e-4f, false},
                      GapCase{"CapsuleBoxApart", true, 'b', 0.01f, false},
                      GapCase{"SphereBoxTouching", false, 'b', 0, true},
                      GapCase{"SphereBoxHairApart", false, 'b', 5e-4f, false},
                      GapCase{"SphereBoxApart", false, 'b', 0.01f, false},
                      GapCase{"CapsuleCapsuleOverlapping", true, 'c', -0.01f, true},
                      GapCase{"CapsuleCapsuleHairApart", true, 'c', 5e-4f, false},
                      GapCase{"CapsuleCapsuleApart", true, 'c', 0.01f, false},
                      GapCase{"SphereCapsuleOverlapping", false, 'c', -0.01f, true},
                      GapCase{"SphereCapsuleApart", false, 'c', 0.01f, false},
                      GapCase{"CapsuleSphereOverlapping", true, 's', -0.01f, true},
                      GapCase{"CapsuleSphereApart", true, 's', 0.01f, false}),
    [](const auto& p) { return std::string(p.param.what); });

// A resting kinematic body whose trigger capsule (radius 0.5, 2 high, at the origin) is tested
// against a static box 2 units wide at x = 3: pairs of two colliders that did not change are
// not tested again, so each change on either side must still start or end the pair.
struct RuntimeChange {
  const char* what;
  std::function<void(CapsuleCollider& capsule, BoxCollider& box)> change;
  Lines reports;  // the capsule's reports in the frame after the change
};

class RuntimeChangeTest : public TriggerTest,
                          public ::testing::WithParamInterface<RuntimeChange> {};

TEST_P(RuntimeChangeTest, AChangeOnEitherSideStartsOrEndsThePair) {
  GameObject& npc = Object("Npc", {0, 0, 0});
  auto& capsule = npc.AddComponent<CapsuleCollider>();
  capsule.SetTrigger(true);
  Body(npc, true, false);
  Listen(npc);
  GameObject& wall = Object("Wall", {3, 0, 0});
  BoxCollider& box = Box(wall, Vec3(2));
  Step(3);
  ASSERT_TRUE(Take().empty());
  GetParam().change(capsule, box);
  Step();
  EXPECT_EQ(Take("Npc"), GetParam().reports);
  Step();
  Lines later = Take("Npc");
  if (!GetParam().reports.empty() && GetParam().reports[0] == "Npc enter Wall") {
    EXPECT_EQ(later, (Lines{"Npc stay Wall"}));
  } else {
    EXPECT_TRUE(later.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RuntimeChangeTest,
    ::testing::Values(RuntimeChange{"OnlyTheWallMovesIn",
                                    [](CapsuleCollider&, BoxCollider& b) {
                                      b.transform().SetPosition({1.4f, 0, 0});
                                    },
                                    {"Npc enter Wall"}},
                      RuntimeChange{"TheWallGrows",
                                    [](CapsuleCollider&, BoxCollider& b) {
                                      b.SetSize({6, 2, 2});
                                    },
                                    {"Npc enter Wall"}},
                      RuntimeChange{"TheWallsCentreMoves",
                                    [](CapsuleCollider&, BoxCollider& b) {
                                      b.SetCenter({-1.6f, 0, 0});
                                    },
                                    {"Npc enter Wall"}},
                      RuntimeChange{"TheCapsuleGrows",
                                    [](CapsuleCollider& c, BoxCollider&) { c.SetRadius(2.1f); },
                                    {"Npc enter Wall"}},
                      RuntimeChange{
                          "TheCapsuleTurnsSolid",
                          [](CapsuleCollider& c, BoxCollider& b) {
                            c.SetCenter({2, 0, 0});  // into the wall, but neither is a trigger
                            c.SetTrigger(false);
                            b.SetTrigger(false);
                          },
                          {}},
                      RuntimeChange{"TheWallIsSwitchedOffAndOnAgainInside",
                                    [](CapsuleCollider&, BoxCollider& b) {
                                      b.SetEnabled(false);
                                      b.transform().SetPosition({1, 0, 0});
                                      b.SetEnabled(true);
                                    },
                                    {"Npc enter Wall"}}),
    [](const auto& p) { return std::string(p.param.what); });

TEST_F(TriggerTest, APairEndsWhenOnlyTheOtherColliderMovesOrGoesDuringAStay) {
  GameObject& npc = Object("Npc", {0, 0, 0});
  auto& capsule = npc.AddComponent<CapsuleCollider>();
  capsule.SetTrigger(true);
  Body(npc, true, false);
  Listen(npc);
  GameObject& wall = Object("Wall", {1, 0, 0});
  Box(wall, Vec3(2));
  GameObject& door = Object("Door", {-1, 0, 0});
  Box(door, Vec3(2), true);
  Contacts& doorListener = Listen(door);
  Step(2);
  ASSERT_EQ(Take("Npc"),
            (Lines{"Npc enter Wall", "Npc enter Door", "Npc stay Wall", "Npc stay Door"}));
  wall.transform().SetPosition({4, 0, 0});  // only the wall moves: the body rests
  // The door's object is destroyed by the door itself during a stay.
  bool gone = false;
  doorListener.onStay = [&](Collider&) {
    if (!gone) engine.DestroyImmediate(door);
    gone = true;
  };
  Step();
  EXPECT_EQ(Take("Npc"), (Lines{"Npc exit Wall", "Npc stay Door", "Npc exit Door"}));
  Step(2);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(world->overlapCount(), 0u);
}

// The other side moves by less than the broadphase's slack, so the pair's boxes met all along:
// the pair's answer must still follow the move.
TEST_F(TriggerTest, AHairsbreadthMoveOfTheOtherSideStartsAndEndsThePair) {
  GameObject& npc = Object("Npc", {0, 0, 0});
  npc.AddComponent<CapsuleCollider>().SetTrigger(true);
  Body(npc, true, false);
  Listen(npc);
  GameObject& wall = Object("Wall", {1.51f, 0, 0});  // 0.01 clear of the capsule
  Box(wall, Vec3(2));
  Step(3);
  ASSERT_TRUE(Take().empty());
  wall.transform().SetPosition({1.49f, 0, 0});
  Step(2);
  EXPECT_EQ(Take("Npc"), (Lines{"Npc enter Wall", "Npc stay Wall"}));
  wall.transform().SetPosition({1.51f, 0, 0});
  Step();
  EXPECT_EQ(Take("Npc"), (Lines{"Npc exit Wall"}));
}

// Many sensors over one spot, with a volume and a wall there: every pair at once, and every pair
// of those that leave, or are destroyed, ends.
TEST_F(TriggerTest, ManySensorsOverOneSpotPairAllAndPartAsTheyLeave) {
  constexpr int kCrowd = 24;
  std::vector<GameObject*> crowd;
  for (int i = 0; i < kCrowd; ++i) {
    GameObject& o = Object("Npc" + std::to_string(i), {0.004f * i, 0, -0.003f * i});
    Sphere(o, 1, true);
    Body(o, true, false);
    Listen(o);
    crowd.push_back(&o);
  }
  Listen(Object("Volume", {0, 0, 0})).gameObject().AddComponent<BoxCollider>().SetTrigger(true);
  Box(Listen(Object("Wall", {0, 0, 1.0f})).gameObject(), Vec3(4, 2, 0.5f));
  const auto pairsOf = [](size_t n) { return n * (n - 1) / 2 + 2 * n; };
  const auto exits = [this] {
    const Lines lines = Take();
    return std::count_if(lines.begin(), lines.end(),
                         [](const std::string& l) { return l.find(" exit ") != l.npos; });
  };
  Step(2);
  EXPECT_EQ(world->overlapCount(), pairsOf(kCrowd));
  Take();
  for (int i = 0; i < kCrowd / 2; ++i)
    crowd[static_cast<size_t>(i)]->transform().SetPosition({50.0f + 5 * i, 0, 0});
  Step();
  EXPECT_EQ(world->overlapCount(), pairsOf(kCrowd / 2));
  EXPECT_EQ(exits(), 2 * static_cast<long>(pairsOf(kCrowd) - pairsOf(kCrowd / 2)));
  engine.DestroyImmediate(*crowd.back());
  EXPECT_EQ(exits(), 2 * static_cast<long>(pairsOf(kCrowd / 2) - pairsOf(kCrowd / 2 - 1)));
  Step();
  EXPECT_EQ(world->overlapCount(), pairsOf(kCrowd / 2 - 1));
  EXPECT_EQ(exits(), 0);
}

}  // namespace
}  // namespace sn::testing
