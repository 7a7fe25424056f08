// The trigger search of BulletWorld against the exact geometry of the shapes: whatever moves,
// jumps, grows, leaves or comes back, the pairs it reports are the pairs that overlap.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "platform/physics/BulletWorld.h"

namespace sn::testing {
namespace {

using Pairs = std::vector<std::pair<int, int>>;

// Pairs closer to touching than this may go either way (the contact algorithms' margins).
constexpr float kUndecided = 0.05f;

// The signed distance between two shapes, at least one a sphere or capsule: its core segment
// against the other's exact signed distance, less its radius.
float Distance(const BulletWorld& world, int a, int b) {
  if (world.shapeParams(a).shape.kind == ShapeKind::Box) std::swap(a, b);
  const CollisionShape& round = world.shapeParams(a).shape;
  const BulletWorld::Pose pa = world.ShapeWorldPose(a);
  Vec3 half(0);
  if (round.kind == ShapeKind::Capsule) half[round.axis] = round.halfSegment;
  const Vec3 p = pa.position - pa.rotation * half;
  const Vec3 q = pa.position + pa.rotation * half;
  const BulletWorld::Pose pb = world.ShapeWorldPose(b);
  const Quat inverse = glm::inverse(pb.rotation);
  float t = 0;
  return world.shapeParams(b).shape.NearestOnSegment(inverse * (p - pb.position),
                                                     inverse * (q - pb.position), t) -
         round.radius;
}

bool Counts(const BulletWorld& world, int a, int b) {
  const BulletWorld::ShapeParams& x = world.shapeParams(a);
  const BulletWorld::ShapeParams& y = world.shapeParams(b);
  return (x.trigger || y.trigger) && (x.body >= 0 || y.body >= 0) && x.body != y.body;
}

// A scene of static walls and volumes with kinematic and dynamic bodies carrying sensors (one
// body with two solid shapes, some with none) in a 20 x 20 yard, and the shapes in use.
class TriggerSearchTest : public ::testing::Test {
 protected:
  struct Mover {
    int body;
    bool kinematic;
    std::vector<int> shapes;
    std::vector<BulletWorld::Pose> locals;
  };

  TriggerSearchTest() : random(7) {
    world.SetGravity(Vec3(0));
    for (int i = 0; i < 16; ++i)
      AddStatic(CollisionShape::Box(Vec3(Uniform(0.2f, 2), Uniform(0.2f, 1), Uniform(0.2f, 2))),
                false);
    for (int i = 0; i < 8; ++i) {
      AddStatic(i % 2 ? CollisionShape::Sphere(Uniform(0.3f, 1.5f))
                      : CollisionShape::Box(Vec3(Uniform(0.3f, 1.5f))),
                true);
    }
    for (int i = 0; i < 10; ++i)
      AddMover(i < 8, i % 2 == 0, i == 3);
  }

  float Uniform(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random);
  }
  bool Chance(float p) { return Uniform(0, 1) < p; }
  BulletWorld::Pose Anywhere() {
    return {{Uniform(-10, 10), Uniform(-1, 1), Uniform(-10, 10)},
            math::AngleAxis(Uniform(0, 360), math::kUp)};
  }

  void AddStatic(const CollisionShape& shape, bool trigger) {
    BulletWorld::ShapeParams p;
    p.shape = shape;
    p.pose = Anywhere();
    p.trigger = trigger;
    statics.push_back(world.AddShape(p));
  }

  void AddMover(bool kinematic, bool solid, bool compound) {
    BulletWorld::BodyParams params;
    params.kinematic = kinematic;
    params.useGravity = false;
    Mover m{world.AddBody(params, Anywhere()), kinematic, {}, {}};
    const auto add = [&](const CollisionShape& shape, Vec3 at, bool trigger) {
      BulletWorld::ShapeParams p;
      p.shape = shape;
      p.pose.position = at;
      p.body = m.body;
      p.trigger = trigger;
      m.shapes.push_back(world.AddShape(p));
      m.locals.push_back(p.pose);
    };
    add(Chance(0.5f) ? CollisionShape::Sphere(Uniform(0.3f, 1))
                     : CollisionShape::Capsule(Uniform(0.3f, 0.6f), 2, 1),
        Vec3(Chance(0.5f) ? 0 : 0.5f, 0, 0), true);
    if (solid) add(CollisionShape::Sphere(0.4f), Vec3(0), false);
    if (compound) add(CollisionShape::Capsule(0.2f, 1.5f, 0), Vec3(0, 0.8f, 0), false);
    movers.push_back(m);
  }

  // Kinematic bodies creep (within the broadphase's slack), stride or jump anywhere; dynamic
  // ones get a new velocity now and then, back toward the middle.
  void Move(Mover& m) {
    if (!m.kinematic) {
      const Vec3 at = world.BodyPose(m.body).position;
      if (Chance(0.05f)) {
        world.SetLinearVelocity(m.body, Vec3(Uniform(-4, 4), 0, Uniform(-4, 4)) - at * 0.5f);
      }
      return;
    }
    BulletWorld::Pose pose = world.BodyPose(m.body);
    const float roll = Uniform(0, 1);
    if (roll < 0.7f) {
      pose.position += Vec3(Uniform(-0.03f, 0.03f), 0, Uniform(-0.03f, 0.03f));
    } else if (roll < 0.9f) {
      pose.position += Vec3(Uniform(-2, 2), 0, Uniform(-2, 2));
      pose.rotation = math::AngleAxis(Uniform(0, 360), math::kUp);
    } else {
      pose = Anywhere();
    }
    world.SetBodyPose(m.body, pose);
  }

  // A static shape moves or a body's sensor grows or shrinks, leaves and comes back, or the
  // body leaves and its shapes stay behind as static ones until a new body takes them.
  void Change() {
    if (Chance(0.2f)) {
      const int id = statics[static_cast<size_t>(Uniform(0, 0.999f) * statics.size())];
      BulletWorld::ShapeParams p = world.shapeParams(id);
      p.pose.position += Chance(0.5f) ? Vec3(Uniform(-0.03f, 0.03f), 0, 0)
                                      : Vec3(Uniform(-3, 3), 0, Uniform(-3, 3));
      world.UpdateShape(id, p);
    }
    Mover& m = movers[static_cast<size_t>(Uniform(0, 0.999f) * movers.size())];
    const float roll = Uniform(0, 1);
    if (roll < 0.05f) {
      BulletWorld::ShapeParams p = world.shapeParams(m.shapes[0]);
      p.shape.radius = Uniform(0.2f, 1.5f);
      world.UpdateShape(m.shapes[0], p);
    } else if (roll < 0.1f) {
      const BulletWorld::ShapeParams p = world.shapeParams(m.shapes[0]);
      world.RemoveShape(m.shapes[0]);
      m.shapes[0] = world.AddShape(p);
    } else if (roll < 0.12f) {
      BulletWorld::BodyParams params = world.bodyParams(m.body);
      const BulletWorld::Pose pose = world.BodyPose(m.body);
      world.RemoveBody(m.body);
      m.body = world.AddBody(params, pose);
      for (size_t i = 0; i < m.shapes.size(); ++i) {
        BulletWorld::ShapeParams p = world.shapeParams(m.shapes[i]);
        p.body = m.body;
        p.pose = m.locals[i];
        world.UpdateShape(m.shapes[i], p);
      }
    }
  }

  std::vector<int> Shapes() const {
    std::vector<int> all = statics;
    for (const Mover& m : movers)
      all.insert(all.end(), m.shapes.begin(), m.shapes.end());
    return all;
  }

  BulletWorld world;
  std::mt19937 random;
  std::vector<int> statics;
  std::vector<Mover> movers;
};

TEST_F(TriggerSearchTest, ThePairsFoundAreThoseThatOverlapWhateverMoves) {
  Pairs found;
  int overlapping = 0, apart = 0;
  for (int step = 0; step < 600; ++step) {
    for (Mover& m : movers)
      Move(m);
    Change();
    world.Step(0.02f);
    world.FindTriggerOverlaps(found);
    const std::vector<int> shapes = Shapes();
    for (size_t i = 0; i < shapes.size(); ++i) {
      for (size_t j = i + 1; j < shapes.size(); ++j) {
        const int a = std::min(shapes[i], shapes[j]);
        const int b = std::max(shapes[i], shapes[j]);
        if (world.shapeParams(a).shape.kind == ShapeKind::Box &&
            world.shapeParams(b).shape.kind == ShapeKind::Box) {
          continue;  // two static boxes never pair
        }
        const bool reported = std::binary_search(found.begin(), found.end(), std::pair{a, b});
        if (!Counts(world, a, b)) {
          EXPECT_FALSE(reported) << "step " << step << ": " << a << "-" << b;
          continue;
        }
        const float distance = Distance(world, a, b);
        if (std::abs(distance) < kUndecided) continue;
        (distance < 0 ? overlapping : apart) += 1;
        EXPECT_EQ(reported, distance < 0)
            << "step " << step << ": " << a << "-" << b << " at " << distance;
      }
    }
  }
  // Enough of both to mean something.
  EXPECT_GT(overlapping, 1000);
  EXPECT_GT(apart, 10000);
}

// Bullet leaves the broadphase box of a body too large to simulate where it was made; the search
// from such a body still meets what its shape reaches.
TEST(TriggerSearchLargeBodyTest, ABodyTooLargeToSimulateFindsTheVolumesItReaches) {
  BulletWorld world;
  world.SetGravity(Vec3(0));
  const int body = world.AddBody({}, {});  // dynamic: Bullet stops simulating it
  BulletWorld::ShapeParams slab;
  slab.shape = CollisionShape::Box(Vec3(1.5e6f, 1, 1));
  slab.body = body;
  const int solid = world.AddShape(slab);
  BulletWorld::ShapeParams volume;
  volume.shape = CollisionShape::Sphere(4);
  volume.pose.position = Vec3(1.5e6f + 12, 0, 0);  // 8 past the slab's end
  volume.trigger = true;
  const int trigger = world.AddShape(volume);
  Pairs found;
  for (const auto& [x, expected] :
       {std::pair{0.0f, Pairs{}}, std::pair{10.0f, Pairs{{solid, trigger}}},
        std::pair{-10.0f, Pairs{}}}) {
    world.SetBodyPose(body, {Vec3(x, 0, 0), math::Identity()});
    world.Step(0.02f);
    world.FindTriggerOverlaps(found);
    EXPECT_EQ(found, expected) << "slab at " << x;
  }
}

}  // namespace
}  // namespace sn::testing
