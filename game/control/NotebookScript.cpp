/*
 * Takes a notebook in two steps joined by takenThisFrame_: Update tests the press, the aim and the
 * distance, and LateUpdate acts on the result through Take.
 */
#include "game/control/NotebookScript.h"

#include "game/control/DataBase.h"
#include "game/control/GameControllerScript.h"
#include "game/mathgame/MathGameScript.h"
#include "game/player/PlayerScript.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace sn {

void NotebookScript::Describe(TypeBuilder<NotebookScript>& t) {
  t.Field("openingDistance", &NotebookScript::openingDistance)
      .Field("gc", &NotebookScript::gc)
      .Field("player", &NotebookScript::player)
      .Field("learningGame", &NotebookScript::learningGame);
}

// With a database, gc is always overwritten, even by an empty reference, while player and
// learningGame keep their scene values if the database has none.
void NotebookScript::Start() {
  DataBase* db = DataBase::instance.get();
  if (!db) return;
  gc = db->gameController;
  if (db->player) player = &db->player->transform();
  if (db->mathGame) learningGame = &db->mathGame->gameObject();
}

void NotebookScript::Update() {
  takenThisFrame_ = action_.Down(engine()) && AimedFromWithinReach();
}

void NotebookScript::LateUpdate() {
  if (!takenThisFrame_) return;
  // Cleared before Take, so one press leads to one take.
  takenThisFrame_ = false;
  Take();
}

// Drops a pending take, so it cannot outlive the notebook being disabled between Update and
// LateUpdate.
void NotebookScript::OnDisable() {
  takenThisFrame_ = false;
}

bool NotebookScript::AimedFromWithinReach() const {
  Camera* camera = Camera::Main(engine());
  PhysicsWorld* physics = engine().GetService<PhysicsWorld>();
  if (!camera || !physics || !player) return false;

  const Transform& view = camera->transform();
  RaycastHit hit;
  if (!physics->Raycast(view.position(), view.forward(), hit)) return false;
  const GameObject* seen = hit.gameObject();
  if (!seen || seen->name() != "Notebook") return false;
  // The ray is given no length, so this alone limits reach: with openingDistance 10, 9.9 units
  // passes and exactly 10 fails.
  return math::Distance(player->position(), transform().position()) < openingDistance;
}

void NotebookScript::Take() {
  gameObject().SetActive(false);
  if (gc) gc->CollectNotebook();
  // The notebook is already hidden and counted here, even if there is no math game to open.
  if (!learningGame) return;
  const std::string game = learningGame->ToText();
  Log::Info("Set Active " + game, game);
  learningGame->SetActive(true);
}

}  // namespace sn
