#pragma once
// The shipped School loaded into the chase world, with its game controller, teacher and
// player found through the scene's DataBase.

#include <gtest/gtest.h>

#include "game/control/DataBase.h"
#include "tests/game/ChaseFixture.h"

namespace sn::testing {

class SchoolFixture : public ChaseFixture {
 protected:
  /// Derived fixtures call this first and stop when it failed (HasFatalFailure).
  void SetUp() override {
    LoadSchool();
    ASSERT_TRUE(DataBase::instance);
    gc = DataBase::instance->gameController.get();
    varno = DataBase::instance->varno.get();
    player = DataBase::instance->player.get();
    ASSERT_TRUE(gc && varno && player);
  }

  GameControllerScript* gc = nullptr;
  VarnoScript* varno = nullptr;
  PlayerScript* player = nullptr;
};

}  // namespace sn::testing
