/*
 * Checks how scene JSON becomes live objects and what is left when it cannot. Tests write small
 * files into a temporary folder that serves as the asset root, or hand text straight to the
 * loader, and then inspect the objects, the error text or the captured log. Component types must
 * be registered before a load, since files refer to them by name. Load hands the scene to the
 * test, while LoadSceneNow and LoadScene go through the engine's scene list and replace the active
 * scene; LoadScene waits for the next RunFrame to do so.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Recorder.h"
#include "platform/core/Log.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/SceneDump.h"
#include "platform/scene/SceneLoader.h"

namespace sn::testing {
namespace {

// Files give the number, not the name: "mode": 1 loads as Run.
enum class Mode { Walk = 0, Run = 1 };

// An asset kind whose loader the tests choose.
struct Blob : Asset {};

// A component with one field of every kind the loader reads.
class Fields : public Component {
  SN_COMPONENT(Fields, Component)
 public:
  bool flag = false;
  int count = 0;
  float speed = 1;
  std::string text;
  Vec3 offset{0};
  Color tint;
  Mode mode = Mode::Walk;
  std::vector<float> weights;
  Ref<GameObject> target;
  Ref<Transform> anchor;
  Ref<Recorder> recorder;
  std::vector<Ref<Transform>> points;
  AssetRef<Blob> blob;

  // The strings are the keys that scene files use and that the dump writes. A key not declared
  // here, such as "sped", fails the whole load.
  static void Describe(TypeBuilder<Fields>& t) {
    t.Field("flag", &Fields::flag)
        .Field("count", &Fields::count)
        .Field("speed", &Fields::speed)
        .Field("text", &Fields::text)
        .Field("offset", &Fields::offset)
        .Field("tint", &Fields::tint)
        .Field("mode", &Fields::mode)
        .Field("weights", &Fields::weights)
        .Field("target", &Fields::target)
        .Field("anchor", &Fields::anchor)
        .Field("recorder", &Fields::recorder)
        .Field("points", &Fields::points)
        .Field("blob", &Fields::blob);
  }
};

class SceneFileTest : public ::testing::Test {
 protected:
  SceneFileTest() {
    engine.types().Register<Fields>();
    engine.types().Register<Recorder>();
    // The process id and test name keep test processes that run side by side out of each other's
    // files. A parameterised test's name holds a slash, as in
    // GivesOneClearErrorAndBuildsNothing/Syntax, so dir itself can be nested and
    // create_directories has to make every level.
    dir = std::filesystem::temp_directory_path() /
          ("sn_scene_test_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir / "templates");
    engine.assets().SetRoot(dir);
    // Many tests provoke errors on purpose. Captured lines can still be read, and the destructor
    // turns the output back on because the log is shared by the whole process.
    Log::Get().SetStderrEnabled(false);
  }
  ~SceneFileTest() override {
    std::filesystem::remove_all(dir);
    Log::Get().SetStderrEnabled(true);
  }
  void Write(const std::string& name, const std::string& text) {
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete when Write returns. The folder must exist already; a failed open goes unreported.
    std::ofstream(dir / name) << text;
  }
  std::unique_ptr<Scene> Load(const std::string& text) {
    // Cleared first so that a text left by an earlier load in the same test cannot satisfy a
    // check. "test.json" is only the name that messages carry; no such file is read.
    error.clear();
    return SceneLoader::LoadFromText(engine, text, "test.json", "Test", -1, error);
  }

  Engine engine;
  std::filesystem::path dir;
  std::string error;
};

// Thing refers to Hall and Spot by absolute path and to its own object by ".". The load test and
// the dump test both rely on the order and values here.
constexpr const char* kGoodScene = R"({
  "settings": {"navigation": {"agentRadius": 0.4}},
  "objects": [
    {"name": "Hall", "position": [1, 2, 3], "rotation": [0, 90, 0], "children": [
      {"name": "Spot", "position": [0, 0, 5]}
    ]},
    {"name": "Thing", "tag": "Player", "layer": 8, "active": false, "components": [
      {"type": "Recorder", "label": "x"},
      {"type": "Fields", "flag": true, "count": 7, "speed": 2.5, "text": "hi",
       "offset": [1, 0, -1], "tint": "#ff000080", "mode": 1, "weights": [0.5, 1],
       "target": "/Hall", "anchor": "/Hall/Spot", "recorder": ".",
       "points": ["/Hall", "/Hall/Spot"]}
    ]}
  ]
})";

TEST_F(SceneFileTest, LoadsEveryFieldKindAndResolvesReferences) {
  auto scene = Load(kGoodScene);
  ASSERT_TRUE(scene) << error;
  // Objects are listed depth first in file order, a parent before its children: Hall is 0, Spot is
  // 1 and Thing is 2.
  GameObject* thing = scene->objects()[2].get();
  EXPECT_EQ(thing->name(), "Thing");
  EXPECT_EQ(thing->tag(), "Player");
  EXPECT_EQ(thing->layer(), 8);
  EXPECT_FALSE(thing->activeSelf());
  Fields* f = thing->GetComponent<Fields>();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->flag);
  EXPECT_EQ(f->count, 7);
  EXPECT_FLOAT_EQ(f->speed, 2.5f);
  EXPECT_EQ(f->text, "hi");
  EXPECT_EQ(f->offset, Vec3(1, 0, -1));
  // The fourth pair of hex digits is alpha: 80 is 128, so 128 / 255 gives about 0.502.
  EXPECT_NEAR(f->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(f->mode, Mode::Run);
  EXPECT_EQ(f->weights, (std::vector<float>{0.5f, 1}));
  EXPECT_EQ(f->target.get(), scene->objects()[0].get());
  ASSERT_TRUE(f->anchor);
  EXPECT_EQ(f->anchor->gameObject().name(), "Spot");
  // "." names the object that holds the component, and the field's type then picks the Recorder on
  // it.
  EXPECT_EQ(f->recorder.get(), thing->GetComponent<Recorder>());
  ASSERT_EQ(f->points.size(), 2u);
  EXPECT_EQ(f->points[1]->gameObject().name(), "Spot");
  // The child's world position follows the parent's yaw of 90 degrees: local +Z becomes +X.
  EXPECT_NEAR(f->anchor->position().x, 6, 1e-4);
  // Instance identifiers follow the place in the file.
  EXPECT_EQ(scene->objects()[0]->instanceId(), 1);
  EXPECT_EQ(scene->objects()[1]->instanceId(), 2);
  EXPECT_EQ(thing->instanceId(), 3);
}

// A million brackets would overflow the stack of any recursive walk; 300 show the limit.
const std::string kDeepScene =
    R"({"objects": [{"name": "A", "tag": )" + std::string(300, '[') + std::string(300, ']') + "}]}";

// Holds plain pointers, so the texts must live as long as the tests run. Literals do, and so does
// kDeepScene, which is a namespace-scope constant. The name becomes part of the test's name and
// must therefore be unique and free of spaces and punctuation.
struct BadCase {
  const char* name;
  const char* text;
  const char* expectedPart;
};

class BadSceneTest : public SceneFileTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadSceneTest, GivesOneClearErrorAndBuildsNothing) {
  const BadCase c = GetParam();
  // Taken before the load so that objects built ahead of the error would show up as a higher count
  // afterwards.
  const size_t before = engine.AllObjects().size();
  auto scene = Load(c.text);
  EXPECT_FALSE(scene);
  EXPECT_NE(error.find("test.json"), std::string::npos) << error;
  EXPECT_NE(error.find(c.expectedPart), std::string::npos) << error;
  EXPECT_EQ(engine.AllObjects().size(), before);
  engine.RunFrame(0.1f);  // nothing of the broken file may run
}

// Number cases sit just beyond different limits. 1e400 exceeds a double (about 1.8e308), while
// 1e300 and -1e39 fit a double but not a float (about 3.4e38). 4294967297 is 2^32 + 1, which would
// turn into 1 if cut to 32 bits. The syntax case has a line break before its stray comma, so the
// reported line must be 2.
INSTANTIATE_TEST_SUITE_P(
    Errors, BadSceneTest,
    ::testing::Values(
        BadCase{"Syntax", "{\"objects\": [\n  {\"name\": \"A\",,}\n]}", "line 2"},
        BadCase{"UnknownComponent",
                R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                "object '/A': component 'Nope': unknown component type"},
        BadCase{"UnknownField",
                R"({"objects": [{"name": "A", "components": [{"type": "Fields", "sped": 1}]}]})",
                "component 'Fields': field 'sped': unknown field"},
        BadCase{"WrongType",
                R"({"objects": [{"name": "A", "components": [{"type": "Fields", "count": "x"}]}]})",
                "field 'count': expected a whole number"},
        BadCase{"DanglingReference",
                R"({"objects": [{"name": "A", "components": [{"type": "Fields",
                    "target": "/Missing"}]}]})",
                "field 'target': no object at '/Missing'"},
        BadCase{"MissingComponentOnTarget",
                R"({"objects": [{"name": "A", "components": [{"type": "Fields",
                    "recorder": "/A"}]}]})",
                "has no Recorder"},
        BadCase{"MissingTemplate",
                R"({"objects": [{"name": "A", "template": "templates/none.json"}]})",
                "object 'A': field 'template'"},
        BadCase{"NestedChildError",
                R"({"objects": [{"name": "A", "children": [{"name": "B", "layer": 40}]}]})",
                "object '/A/B': field 'layer'"},
        BadCase{"NumberBeyondADouble", R"({"objects": [1e400]})", "1e400"},
        BadCase{
            "FloatBeyondAFloat",
            R"({"objects": [{"name": "A", "components": [{"type": "Fields", "speed": 1e300}]}]})",
            "field 'speed': expected a number within a float's range"},
        BadCase{"VectorBeyondAFloat", R"({"objects": [{"name": "A", "position": [0, -1e39, 0]}]})",
                "field 'position': expected a list of 3 numbers within a float's range"},
        BadCase{"IntBeyondAnInt",
                R"({"objects": [{"name": "A", "components": [{"type": "Fields",
                    "count": 4294967297}]}]})",
                "field 'count': expected a whole number within an int's range"},
        BadCase{"NestsTooDeep", kDeepScene.c_str(), "nests deeper than 100 levels"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SceneFileTest, TemplatesMergeOverridesAndInstantiateAtRunTime) {
  Write("templates/Pickup.json", R"({"object": {"name": "Pickup", "tag": "Item",
      "components": [{"type": "Fields", "count": 1, "target": "./Glow"}],
      "children": [{"name": "Glow"}]}})");
  // The scene's Fields entry merges into the template's Fields instead of adding a second one:
  // speed comes from the scene, while count 1 and the tag stay from the template. "./Glow" is
  // relative to the object, so it still resolves after the rename to Key.
  auto scene = Load(R"({"objects": [{"template": "templates/Pickup.json", "name": "Key",
      "position": [4, 0, 0], "components": [{"type": "Fields", "speed": 9}]}]})");
  ASSERT_TRUE(scene) << error;
  GameObject* key = scene->objects()[0].get();
  EXPECT_EQ(key->name(), "Key");
  EXPECT_EQ(key->tag(), "Item");
  Fields* f = key->GetComponent<Fields>();
  EXPECT_EQ(f->count, 1);
  EXPECT_FLOAT_EQ(f->speed, 9);
  ASSERT_TRUE(f->target);
  EXPECT_EQ(f->target->name(), "Glow");

  // The scene loaded above belongs to the test and is not the active one, so an active scene is
  // made here for the instance to live in.
  engine.CreateEmptyScene("Run");
  std::string err;
  auto tmpl = engine.assets().Load<ObjectTemplate>("templates/Pickup.json", err);
  ASSERT_TRUE(tmpl) << err;
  GameObject* made = engine.Instantiate(*tmpl, {1, 2, 3}, math::Identity());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->transform().position(), Vec3(1, 2, 3));
  EXPECT_EQ(made->GetComponent<Fields>()->target->name(), "Glow");
  // The copy keeps the template's own name, since nothing overrides it here, and its child can be
  // found by path.
  EXPECT_EQ(engine.Find("Pickup/Glow"), &made->child(0));
}

TEST_F(SceneFileTest, UnreadableFilesAndRunawayTemplatesAreErrors) {
  // A folder that bears the file's name exists on disk but cannot be read as a file, which is a
  // different failure from a missing file.
  std::filesystem::create_directories(dir / "folder.json");
  engine.SetSceneList({{"Folder", "folder.json"}});
  EXPECT_FALSE(engine.LoadSceneNow("Folder"));
  EXPECT_NE(engine.lastLoadError().find("folder.json: not a regular file"), std::string::npos)
      << engine.lastLoadError();

  std::filesystem::create_directories(dir / "templates/Dir.json");
  EXPECT_FALSE(Load(R"({"objects": [{"name": "A", "template": "templates/Dir.json"}]})"));
  EXPECT_NE(error.find("field 'template': templates/Dir.json: not a regular file"),
            std::string::npos)
      << error;

  // Each level holds twenty of the next: 20^4 objects, far past the cap, from five tiny files.
  for (int level = 0; level < 4; ++level) {
    std::string children;
    // The comma goes before every entry but the first, which keeps the list valid JSON.
    for (int i = 0; i < 20; ++i) {
      children += std::string(i ? "," : "") + R"({"name": "C", "template": "templates/L)" +
                  std::to_string(level + 1) + R"(.json"})";
    }
    Write("templates/L" + std::to_string(level) + ".json",
          R"({"object": {"name": "L", "children": [)" + children + "]}}");
  }
  Write("templates/L4.json", R"({"object": {"name": "Leaf"}})");
  const size_t before = engine.AllObjects().size();
  // A itself takes L0, and the levels below add 20 + 400 + 8000 + 160000, so 168421 objects would
  // be built without the cap.
  EXPECT_FALSE(Load(R"({"objects": [{"name": "A", "template": "templates/L0.json"}]})"));
  EXPECT_NE(error.find("more than 100000 objects"), std::string::npos) << error;
  engine.RunFrame(0.1f);
  EXPECT_EQ(engine.AllObjects().size(), before);
}

TEST_F(SceneFileTest, ABadAssetLeavesItsFieldEmptyWithAWarning) {
  // Throws for one file name and succeeds for the others. The exception must end up as a warning
  // on the field instead of leaving the load.
  engine.assets().RegisterLoader<Blob>(
      [](const std::filesystem::path& full, std::string&) -> std::shared_ptr<Asset> {
        if (full.filename() == "throws.blob") throw std::ios_base::failure("underflow");
        return std::make_shared<Blob>();
      });
  std::filesystem::create_directories(dir / "blobs");
  Write("good.blob", "");
  Write("throws.blob", "");
  // The log outlives single tests, so lines from earlier ones could otherwise match the warnings
  // looked for below.
  Log::Get().ClearCapture();
  auto scene = Load(R"({"objects": [
      {"name": "Good", "components": [{"type": "Fields", "blob": "good.blob"}]},
      {"name": "Folder", "components": [{"type": "Fields", "blob": "blobs/"}]},
      {"name": "Throws", "components": [{"type": "Fields", "blob": "throws.blob"}]},
      {"name": "Missing", "components": [{"type": "Fields", "blob": "none.blob"}]}]})");
  ASSERT_TRUE(scene) << error;
  EXPECT_TRUE(scene->objects()[0]->GetComponent<Fields>()->blob);
  // The parentheses mark the first two literals as one string, not two entries with a lost comma.
  // The second entry stops after "underflow" because the standard library appends its own text to
  // the exception's message.
  const char* const warnings[] = {("object '/Folder': component 'Fields': field 'blob': blobs/: "
                                   "not a regular file; left empty"),
                                  "field 'blob': throws.blob: cannot be loaded (underflow",
                                  "field 'blob': none.blob: no such file"};
  // Object 0 is the good one, so warning i belongs to object i + 1.
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FALSE(scene->objects()[i + 1]->GetComponent<Fields>()->blob);
    bool logged = false;
    for (const LogLine& line : Log::Get().Captured())
      logged = logged || (line.level == LogLevel::Warning &&
                          line.text.find(warnings[i]) != std::string::npos);
    EXPECT_TRUE(logged) << warnings[i];
  }
}

TEST_F(SceneFileTest, BrokenLoadKeepsThePreviousScene) {
  int blobsRead = 0;
  engine.assets().RegisterLoader<Blob>(
      [&blobsRead](const std::filesystem::path&, std::string&) -> std::shared_ptr<Asset> {
        ++blobsRead;
        return std::make_shared<Blob>();
      });
  Write("b.blob", "");
  Write("good.json", R"({"objects": [{"name": "Stay"}]})");
  // The object with the blob comes before the broken one. A loader that read assets while still
  // building objects would have read b.blob by the time it met "Nope", and blobsRead would not be
  // 0.
  Write("bad.json",
        R"({"objects": [{"name": "Y", "components": [{"type": "Fields", "blob": "b.blob"}]},
                                     {"name": "X", "components": [{"type": "Nope"}]}]})");
  engine.SetSceneList({{"Good", "good.json"}, {"Bad", "bad.json"}});
  ASSERT_TRUE(engine.LoadSceneNow("Good"));
  EXPECT_FALSE(engine.LoadSceneNow("Bad"));
  EXPECT_NE(engine.lastLoadError().find("bad.json"), std::string::npos);
  EXPECT_EQ(engine.activeScene()->name(), "Good");
  EXPECT_NE(engine.Find("Stay"), nullptr);
  EXPECT_EQ(blobsRead, 0) << "nothing of a scene that does not build is loaded";
}

// The next scene's assets load after the scene left behind has let go of its own; one both use
// is read once.
TEST_F(SceneFileTest, ASceneLoadLetsTheOldScenesAssetsGoBeforeItsOwnLoad) {
  std::vector<std::string> reads;
  std::weak_ptr<Blob> left;
  bool leftAliveAtRead = false;
  // The lambda refers to locals of this test, while the engine belongs to the fixture and outlives
  // them, so no Blob may be loaded once the test body has returned.
  engine.assets().RegisterLoader<Blob>(
      [&](const std::filesystem::path& full, std::string&) -> std::shared_ptr<Asset> {
        reads.push_back(full.filename().string());
        // While scene A loads, left is still empty and counts as expired. During B's load it tells
        // whether a.blob was still held when a file was read.
        leftAliveAtRead = leftAliveAtRead || !left.expired();
        return std::make_shared<Blob>();
      });
  for (const char* blob : {"a.blob", "b.blob", "both.blob"})
    Write(blob, "");
  Write("a.json", R"({"objects": [
      {"name": "A1", "components": [{"type": "Fields", "blob": "a.blob"}]},
      {"name": "A2", "components": [{"type": "Fields", "blob": "both.blob"}]}]})");
  Write("b.json", R"({"objects": [
      {"name": "B1", "components": [{"type": "Fields", "blob": "b.blob"}]},
      {"name": "B2", "components": [{"type": "Fields", "blob": "both.blob"}]}]})");
  engine.SetSceneList({{"A", "a.json"}, {"B", "b.json"}});
  ASSERT_TRUE(engine.LoadSceneNow("A"));
  // A weak pointer watches a.blob without keeping it alive; a shared one would itself hold the
  // asset and spoil the check.
  left = std::dynamic_pointer_cast<Blob>(engine.assets().Find(typeid(Blob), "a.blob"));
  // Kept only to compare addresses at the end: the same address shows that B's field got the very
  // asset A used.
  const Asset* both = engine.assets().Find(typeid(Blob), "both.blob").get();
  // Drops the reads made for A, so that only those made for B remain.
  reads.clear();
  engine.LoadScene("B");
  engine.RunFrame(0.1f);
  ASSERT_NE(engine.Find("B2"), nullptr);
  // both.blob is absent because it stayed loaded across the change, although A's own a.blob was
  // let go.
  EXPECT_EQ(reads, std::vector<std::string>{"b.blob"});
  EXPECT_FALSE(leftAliveAtRead);
  EXPECT_EQ(engine.Find("B2")->GetComponent<Fields>()->blob.get(), both);
}

// A component that loads a scene from its Update is not freed under itself: the old objects are
// freed at the frame's end.
class LoadsFromUpdate : public Component {
  SN_COMPONENT(LoadsFromUpdate, Component)
 public:
  // Must be set before the first Update, which writes through it without a null check.
  bool* report = nullptr;
  static void Describe(TypeBuilder<LoadsFromUpdate>&) {}
  void Update() override {
    // The Ref turns empty once the object is freed, so it can tell after the load whether the
    // object is still there. Reading report after LoadSceneNow also needs this component to be
    // still allocated.
    Ref<GameObject> self(&gameObject());
    engine().LoadSceneNow("B");
    *report = self.get() != nullptr;
  }
};

TEST_F(SceneFileTest, ALoadFromAComponentsUpdateFreesTheOldSceneAtTheFramesEnd) {
  engine.types().Register<LoadsFromUpdate>();
  Write("a.json",
        R"({"objects": [{"name": "Loader", "components": [{"type": "LoadsFromUpdate"}]}]})");
  Write("b.json", R"({"objects": [{"name": "InB"}]})");
  engine.SetSceneList({{"A", "a.json"}, {"B", "b.json"}});
  ASSERT_TRUE(engine.LoadSceneNow("A"));
  bool selfAlive = false;
  Ref<GameObject> loader(engine.Find("Loader"));
  // Loading the scene does not run Update, so there is time to set the pointer before RunFrame.
  loader->GetComponent<LoadsFromUpdate>()->report = &selfAlive;
  engine.RunFrame(0.1f);
  EXPECT_TRUE(selfAlive) << "still allocated while its Update ran";
  EXPECT_FALSE(loader) << "freed at the frame's end";
  EXPECT_NE(engine.Find("InB"), nullptr);
}

TEST_F(SceneFileTest, LoadSceneTakesEffectAtTheEndOfTheFrame) {
  Write("a.json", R"({"objects": [{"name": "InA"}]})");
  Write("b.json", R"({"objects": [{"name": "InB"}]})");
  engine.SetSceneList({{"A", "a.json"}, {"B", "b.json"}});
  // A number picks the scene by its place in the list, here "A". The same number comes back as
  // buildIndex, which is why B reports 1 below.
  ASSERT_TRUE(engine.LoadSceneNow(0));
  engine.LoadScene("B");
  EXPECT_NE(engine.Find("InA"), nullptr);  // not yet
  engine.RunFrame(0.1f);
  EXPECT_EQ(engine.Find("InA"), nullptr);
  EXPECT_NE(engine.Find("InB"), nullptr);
  EXPECT_EQ(engine.activeScene()->buildIndex(), 1);
  engine.LoadScene("Nowhere");  // unknown names change nothing
  engine.RunFrame(0.1f);
  EXPECT_EQ(engine.activeScene()->name(), "B");
}

TEST_F(SceneFileTest, DumpWritesObjectsAndDeclaredFields) {
  Write("s.json", kGoodScene);
  engine.SetSceneList({{"S", "s.json"}});
  ASSERT_TRUE(engine.LoadSceneNow("S"));
  engine.RunFrame(0.1f);
  const auto dump = SceneDump::Dump(engine);
  EXPECT_EQ(dump["scene"], "S");
  EXPECT_EQ(dump["frameCount"], 1);
  // Dumped objects keep the scene's order, and inactive ones such as Thing are included.
  const auto& thing = dump["objects"][2];
  EXPECT_EQ(thing["path"], "/Thing");
  EXPECT_EQ(thing["activeSelf"], false);
  // Components follow the file's order: Recorder is 0 and Fields is 1.
  const auto& fields = thing["components"][1]["fields"];
  EXPECT_EQ(fields["count"], 7);
  // A reference to a component is written as the object's path, a colon and the type; a reference
  // to an object, such as target, is the path alone.
  EXPECT_EQ(fields["anchor"], "/Hall/Spot:Transform");
  EXPECT_EQ(fields["points"][0], "/Hall:Transform");
  EXPECT_EQ(fields["target"], "/Hall");
}

}  // namespace
}  // namespace sn::testing
