#pragma once
// The game as the headless executable runs it: the app's services and component classes, the
// School scene loaded from the assets folder and its first frames run. Shared by the physics
// benchmarks that measure the School.

#include <filesystem>
#include <memory>

namespace sn {

class Engine;
class GameControllerScript;
class PhysicsWorld;

class SchoolGame {
 public:
  static constexpr float kFrame = 1.0f / 60;

  SchoolGame();
  ~SchoolGame();
  SchoolGame(const SchoolGame&) = delete;
  SchoolGame& operator=(const SchoolGame&) = delete;

  /// Starts chase mode (the teacher and the other characters out) with the teacher's touch
  /// harmless, and the player walking and turning, so that frames keep the same kind of work.
  void StartChase();
  void Frame();

  Engine& engine() { return *engine_; }
  PhysicsWorld& physics() { return *physics_; }
  GameControllerScript& controller() { return *controller_; }

 private:
  std::filesystem::path dataFolder_;
  std::unique_ptr<Engine> engine_;
  PhysicsWorld* physics_ = nullptr;
  GameControllerScript* controller_ = nullptr;
};

}  // namespace sn
