// World values of transforms, which are cached: every read must match the pose computed afresh
// from the chain of local values, whatever was changed (and read) before.

#include <gtest/gtest.h>

#include <random>

#include "platform/scene/Engine.h"
#include "platform/scene/ObjectTemplate.h"

namespace sn::testing {
namespace {

// The world matrix from the local values, walking the parents each time (no cache).
Mat4 FreshLocalToWorld(const Transform& t) {
  // Scale acts first, then rotation, then translation, so an object's own scale does not stretch
  // its own offset. A different order would give other expected values once an object is both
  // moved and turned or scaled.
  const Mat4 local = glm::translate(Mat4(1), t.localPosition()) *
                     glm::mat4_cast(t.localRotation()) * glm::scale(Mat4(1), t.localScale());
  // The parent's matrix stands on the left because the local values are relative to it; the
  // recursion ends at a root, whose local matrix is its world matrix.
  return t.parent() ? FreshLocalToWorld(*t.parent()) * local : local;
}

// Multiplies local rotations only, so scale in the chain cannot skew the result. Normalizing at
// each level keeps rounding from building up along long chains.
Quat FreshRotation(const Transform& t) {
  return t.parent() ? glm::normalize(FreshRotation(*t.parent()) * t.localRotation())
                    : t.localRotation();
}

// A plain product per axis that ignores rotation. Under a turned child of an unevenly scaled
// parent it is therefore not the stretch found in the matrix, but it is the definition lossyScale
// is held to.
Vec3 FreshScale(const Transform& t) {
  return t.parent() ? FreshScale(*t.parent()) * t.localScale() : t.localScale();
}

void ExpectNear(Vec3 a, Vec3 b, const std::string& what) {
  EXPECT_LT(glm::distance(a, b), 1e-3f) << what;
}

// A quaternion and its negation are the same rotation, hence the absolute value. The dot product
// is the cosine of half the angle between the two, so the limit allows about half a degree.
void ExpectSameRotation(Quat a, Quat b, const std::string& what) {
  EXPECT_GT(std::abs(glm::dot(a, b)), 1 - 1e-5f) << what;
}

// Every world value the transform reports against the fresh computation.
void ExpectCurrent(const Transform& t) {
  const std::string name = t.Path();
  const Mat4 m = FreshLocalToWorld(t);
  ExpectNear(t.position(), Vec3(m[3]), name + " position");
  ExpectSameRotation(t.rotation(), FreshRotation(t), name + " rotation");
  ExpectNear(t.lossyScale(), FreshScale(t), name + " scale");
  // The three axes and the translation column are compared without their last component, which is
  // constant in a matrix built from these steps.
  for (int col = 0; col < 4; ++col)
    ExpectNear(Vec3(t.localToWorld()[col]), Vec3(m[col]), name + " matrix");
  const Vec3 probe(0.5f, -2, 3);
  ExpectNear(t.TransformPoint(probe), Vec3(m * Vec4(probe, 1)), name + " TransformPoint");
  // The inverse is checked by a round trip, which needs a scale without a zero on any axis; tests
  // that set scales must keep to that.
  ExpectNear(t.InverseTransformPoint(t.TransformPoint(probe)), probe,
             name + " InverseTransformPoint");
}

class TransformTest : public ::testing::Test {
 protected:
  TransformTest() { engine.CreateEmptyScene("Transforms"); }

  Transform& Make(const std::string& name, Transform* parent = nullptr) {
    Transform& t = engine.CreateObject(name).transform();
    // With false the new parent leaves the local values as they are, so a fresh child starts
    // exactly on its parent.
    if (parent) t.SetParent(parent, false);
    return t;
  }

  Engine engine;
};

TEST_F(TransformTest, ChildrenFollowEveryChangeOfAnAncestor) {
  Transform& root = Make("Root");
  Transform& mid = Make("Mid", &root);
  Transform& leaf = Make("Leaf", &mid);
  mid.SetLocalPosition({0, 1, 2});
  leaf.SetLocalPosition({1, 0, 0});
  ExpectCurrent(leaf);  // read once, so that the next change has a cache to invalidate

  root.SetLocalPosition({10, 0, 0});
  ExpectNear(leaf.position(), {11, 1, 2}, "after a move of the root");
  // A read between two moves must not pin the first one.
  root.SetLocalPosition({-5, 0, 0});
  ExpectNear(leaf.position(), {-4, 1, 2}, "after a second move");

  root.SetLocalEulerAngles({0, 90, 0});
  // Under the root the leaf sits at (1, 1, 2). A quarter turn about y takes (x, y, z) to (z, y,
  // -x), giving (2, 1, -1), and the root's -5 is then added to x.
  ExpectNear(leaf.position(), {-5 + 2, 1, -1}, "after a turn of the root");
  ExpectNear(leaf.forward(), {1, 0, 0}, "the leaf turned with it");

  mid.SetLocalScale({2, 3, 4});
  ExpectNear(leaf.lossyScale(), {2, 3, 4}, "after a scale of the middle");
  for (const Transform* t : {&root, &mid, &leaf})
    ExpectCurrent(*t);

  // World setters on a child under a moved parent land where they were asked to.
  leaf.SetPosition({7, 8, 9});
  ExpectNear(leaf.position(), {7, 8, 9}, "SetPosition");
  leaf.SetRotation(math::FromEuler({0, 30, 0}));
  ExpectSameRotation(leaf.rotation(), math::FromEuler({0, 30, 0}), "SetRotation");
  leaf.LookAt({0, 0, 0});
  ExpectNear(leaf.forward(), glm::normalize(Vec3(-7, -8, -9)), "LookAt");
  leaf.Translate({1, 0, 0});
  // The leaf is turned by now, so landing exactly one further along x shows that Translate moves
  // along the world axes, not the leaf's own.
  ExpectNear(leaf.position(), {8, 8, 9}, "Translate");
}

TEST_F(TransformTest, ReparentingKeepsOrResetsTheWorldPoseAndTheSubtreeFollows) {
  Transform& a = Make("A");
  Transform& b = Make("B");
  a.SetLocalPosition({1, 0, 0});
  b.SetLocalPosition({0, 0, 5});
  b.SetLocalEulerAngles({0, 90, 0});
  b.SetLocalScale({2, 2, 2});
  Transform& mover = Make("Mover", &a);
  Transform& rider = Make("Rider", &mover);
  mover.SetLocalPosition({0, 1, 0});
  rider.SetLocalPosition({0, 0, 1});
  // The rider stands at (1, 1, 1) here. Under B, whose scale is 2, its offset of 1 from the mover
  // becomes 2 while the mover stays put, so it ends at (1, 1, 2).
  const Vec3 riderBefore = rider.position();

  ASSERT_TRUE(mover.SetParent(&b, true));
  ExpectNear(mover.position(), {1, 1, 0}, "keepWorld keeps the position");
  // Position and rotation are kept, not scale: the child's offset doubles with B's scale.
  ExpectNear(rider.position(), riderBefore + Vec3(0, 0, 1), "the child follows");
  ExpectCurrent(rider);

  ASSERT_TRUE(mover.SetParent(&a, false));
  // The sum holds only because A is neither turned nor scaled. The mover's local position under B
  // had become (2.5, 0.5, 0.5), so it now stands at (3.5, 0.5, 0.5).
  ExpectNear(mover.position(), Vec3(1, 0, 0) + mover.localPosition(), "local values kept");
  ExpectCurrent(rider);

  ASSERT_TRUE(rider.SetParent(nullptr, false));
  ExpectNear(rider.position(), rider.localPosition(), "at the root the local pose is the world");
  // Moving A now has to reach the mover, still its child, and must leave the detached rider alone.
  a.SetLocalPosition({50, 0, 0});
  ExpectCurrent(rider);
  ExpectCurrent(mover);
}

TEST_F(TransformTest, ADeepChainStaysCurrentWhateverLinkChanges) {
  std::vector<Transform*> chain{&Make("Link 0")};
  for (int i = 1; i < 40; ++i) {
    chain.push_back(&Make("Link " + std::to_string(i), chain.back()));
    chain.back()->SetLocalPosition({0.5f, 0, 0});
    chain.back()->SetLocalEulerAngles({0, 9, 0});
  }
  ExpectCurrent(*chain.back());
  // The changed links are one in the middle, the root, the leaf and one near the root. Changing
  // link 0 sets the angles it already has, so there only the scale makes the difference.
  for (size_t at : {size_t{20}, size_t{0}, size_t{39}, size_t{5}}) {
    chain[at]->SetLocalEulerAngles({0, 0, static_cast<float>(at)});
    chain[at]->SetLocalScale({1.01f, 1, 0.99f});
    ExpectCurrent(*chain.back());
    // Link at / 2 lies above the changed one, or is the same one for 0. For 20 it is link 10,
    // which must be unaffected by a change below it.
    ExpectCurrent(*chain[at / 2]);
  }
}

TEST_F(TransformTest, RandomEditsInterleavedWithReadsNeverLeaveAStaleValue) {
  // A small forest edited at random; after each edit a random object is read and checked.
  std::mt19937 random(5);
  // The distribution includes both ends, hence n - 1; n must be at least 1, or the subtraction
  // wraps around.
  const auto pick = [&](size_t n) {
    return std::uniform_int_distribution<size_t>(0, n - 1)(random);
  };
  const auto value = [&] { return std::uniform_real_distribution<float>(-3, 3)(random); };
  std::vector<Transform*> all;
  // Objects 0, 4 and 8 become roots and the other nine hang under one made earlier, so the list is
  // not empty when a parent is picked and no cycle can arise here.
  for (int i = 0; i < 12; ++i)
    all.push_back(&Make("T" + std::to_string(i), i > 0 && i % 4 ? all[pick(all.size())] : nullptr));
  for (int step = 0; step < 600; ++step) {
    Transform& t = *all[pick(all.size())];
    switch (pick(6)) {
      case 0:
        t.SetLocalPosition({value(), value(), value()});
        break;
      case 1:
        t.SetLocalEulerAngles({value() * 30, value() * 60, value() * 30});
        break;
      case 2:
        // Each factor lies between 0.25 and 1.75. Zero would leave the matrix without an inverse
        // and break the round trip in ExpectCurrent.
        t.SetLocalScale({1 + value() / 4, 1 + value() / 4, 1 + value() / 4});
        break;
      case 3:
        t.SetPosition({value(), value(), value()});
        break;
      case 4:
        // Two times in three the new parent is a random object, which may be t itself or one of
        // its descendants. The result is ignored because a refusal is a valid outcome.
        t.SetParent(pick(3) ? all[pick(all.size())] : nullptr, pick(2) == 0);  // cycles refused
        break;
      default:
        t.Rotate({0, value() * 10, 0});
        break;
    }
    // The object read is picked apart from the one edited, so some caches go through several edits
    // unread while others are fresh.
    ExpectCurrent(*all[pick(all.size())]);
    // The checks in ExpectCurrent do not stop the test by themselves. Ending at the first bad step
    // names the edit that caused it.
    if (::testing::Test::HasFailure()) FAIL() << "at step " << step;
  }
}

TEST_F(TransformTest, TheChangeCountGrowsForTheMovedSubtreeOnly) {
  Transform& root = Make("Root");
  Transform& child = Make("Child", &root);
  Transform& other = Make("Other");
  // Reading brings the cached values up to date, so the next change meets a filled cache.
  const auto readAll = [&] {
    for (const Transform* t : {&root, &child, &other})
      (void)t->position();
  };
  readAll();
  const uint64_t rootCount = root.worldChangeCount();
  const uint64_t childCount = child.worldChangeCount();
  const uint64_t otherCount = other.worldChangeCount();

  root.SetLocalPosition(root.localPosition());  // the same value is no change
  root.SetLocalRotation(root.localRotation());
  EXPECT_EQ(child.worldChangeCount(), childCount);

  root.SetLocalPosition({1, 2, 3});
  EXPECT_GT(root.worldChangeCount(), rootCount);
  EXPECT_GT(child.worldChangeCount(), childCount);
  EXPECT_EQ(other.worldChangeCount(), otherCount);

  // A change made while the child was not read since still counts for it.
  readAll();
  const uint64_t seen = child.worldChangeCount();
  root.SetLocalScale({2, 2, 2});
  root.SetLocalScale({3, 3, 3});
  // Only growth is required, not one count per change: a reader that remembers the number it saw
  // just has to notice that something moved.
  EXPECT_GT(child.worldChangeCount(), seen);
  readAll();
  const uint64_t beforeMove = child.worldChangeCount();
  child.SetParent(&other, true);
  EXPECT_GT(child.worldChangeCount(), beforeMove) << "re-parenting counts as a change";
}

TEST_F(TransformTest, ObjectsMadeFromATemplateUnderAMovedParentAreCurrent) {
  const ObjectTemplate crate(nlohmann::json::parse(R"({"name": "Crate", "position": [0, 1, 0],
      "scale": [2, 2, 2], "children": [{"name": "Lid", "position": [0, 0.5, 0],
      "rotation": [0, 90, 0]}]})"));
  Transform& shelf = Make("Shelf");
  shelf.SetLocalPosition({3, 0, 0});
  (void)shelf.position();
  // The position given is in world space and replaces the template's own (0, 1, 0). Under the
  // shelf at x 3 the crate's local x becomes 7.
  GameObject* made = engine.Instantiate(crate, {10, 0, 0}, math::Identity(), &shelf);
  ASSERT_NE(made, nullptr);
  Transform& lid = made->transform().child(0);
  ExpectNear(made->transform().position(), {10, 0, 0}, "placed in world space");
  // The lid's offset of 0.5 is doubled by the crate's scale of 2, which puts it at height 1.
  ExpectNear(lid.position(), {10, 1, 0}, "the child under the scaled root");
  ExpectCurrent(lid);
  shelf.SetLocalEulerAngles({0, 180, 0});
  ExpectCurrent(lid);
  // Half a turn takes the local x of 7 to -7, and the shelf's 3 brings it to -4.
  ExpectNear(lid.position(), {-4, 1, 0}, "turned with the shelf");
}

TEST_F(TransformTest, DestroyedChildrenLeaveTheirParentAndReadAsRoots) {
  Transform& root = Make("Root");
  Transform& child = Make("Child", &root);
  root.SetLocalPosition({4, 0, 0});
  child.SetLocalPosition({1, 0, 0});
  ExpectNear(child.position(), {5, 0, 0}, "under the root");
  engine.DestroyImmediate(child.gameObject());
  EXPECT_EQ(root.childCount(), 0u);
  // The root's offset of 4 no longer counts, so x falls from 5 to the local 1. The reference is
  // read after the destruction, so the object must still be readable at this point.
  ExpectNear(child.position(), {1, 0, 0}, "a destroyed object hangs nowhere");
}

}  // namespace
}  // namespace sn::testing
