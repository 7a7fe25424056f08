/*
 * Checks how ambient light and fog are worked out from a scene's settings and its ambient
 * overrides. Each test puts JSON settings on the active scene and asks SceneLighting::Current for
 * the result. The answer is a snapshot, so the override test asks again after every switch.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/AmbientLightOverride.h"
#include "platform/render/SceneLighting.h"
#include "platform/scene/SceneSettings.h"

namespace sn {
namespace {

class LightingTest : public RenderFixture {
 protected:
  // The scene takes ownership of the settings. Text that is not valid JSON throws in parse, so
  // malformed values must still be well-formed JSON.
  void SetSettings(const char* json) {
    engine.activeScene()->SetSettings(std::make_unique<SceneSettings>(nlohmann::json::parse(json)));
  }
};

TEST_F(LightingTest, SceneSettingsGiveAmbientAndFog) {
  SetSettings(R"({"render": {"ambientColor": "#808080", "ambientIntensity": 0.5, "fog": true,
                  "fogColor": [0.2, 0.2, 0.3], "fogStart": 10, "fogEnd": 30}})");
  const SceneLighting l = SceneLighting::Current(engine);
  // 0x80 is 128, so the result is 128 / 255 * 0.5, about 0.251.
  EXPECT_NEAR(l.ambient().x, 0.5f * 128 / 255.0f, 1e-4f);
  EXPECT_TRUE(l.fog);
  EXPECT_FLOAT_EQ(l.FogAmount(5), 0);
  // (20 - 10) / (30 - 10) = 0.5; distances outside 10 to 30 are clamped to 0 or 1.
  EXPECT_FLOAT_EQ(l.FogAmount(20), 0.5f);
  EXPECT_FLOAT_EQ(l.FogAmount(100), 1);
}

TEST_F(LightingTest, MalformedValuesKeepDefaultsWithAWarning) {
  // Two bad values beside a good one: each bad one warns, and fogEnd is still read.
  SetSettings(R"({"render": {"ambientColor": "red", "fogMode": "fast", "fogEnd": 80}})");
  const SceneLighting l = SceneLighting::Current(engine);
  EXPECT_EQ(l.ambientColor, SceneLighting{}.ambientColor);
  EXPECT_EQ(l.fogMode, FogMode::Linear);
  EXPECT_FLOAT_EQ(l.fogEnd, 80);
  int warnings = 0;
  for (const LogLine& line : Log::Get().Captured())
    warnings += line.level == LogLevel::Warning;
  EXPECT_EQ(warnings, 2);
  EXPECT_FALSE(SceneLighting::FromSettings(SceneSettings()).fog);  // no section: defaults
}

TEST_F(LightingTest, AnActiveOverrideTintsTheAmbientUntilItGoes) {
  SetSettings(R"({"render": {"ambientColor": [1, 1, 1]}})");
  GameObject& red = engine.CreateObject("Red Lighting");
  auto& tint = red.AddComponent<AmbientLightOverride>();
  tint.color = {1, 0.2f, 0.2f, 1};
  red.SetActive(false);
  EXPECT_EQ(SceneLighting::Current(engine).ambientColor, (Color{1, 1, 1, 1}));
  red.SetActive(true);  // the finale switches it on
  EXPECT_EQ(SceneLighting::Current(engine).ambientColor, (Color{1, 0.2f, 0.2f, 1}));

  GameObject& blue = engine.CreateObject("Blue");
  blue.AddComponent<AmbientLightOverride>().color = {0, 0, 1, 1};
  // Overrides replace each other; multiplied, red and blue would give (0, 0, 0.2).
  EXPECT_EQ(SceneLighting::Current(engine).ambientColor, (Color{0, 0, 1, 1}));  // last enabled
  blue.SetActive(false);
  EXPECT_EQ(SceneLighting::Current(engine).ambientColor, (Color{1, 0.2f, 0.2f, 1}));
  // Disabling the component is enough though its object stays active; with no override left the
  // scene's own colour returns.
  tint.SetEnabled(false);
  EXPECT_EQ(SceneLighting::Current(engine).ambientColor, (Color{1, 1, 1, 1}));
}

}  // namespace
}  // namespace sn
