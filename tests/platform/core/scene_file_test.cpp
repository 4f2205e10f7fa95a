/*
 * Tests loading scenes from JSON text: field values, references, prefabs, data assets and event
 * bindings. A typical test writes asset files into a temporary folder, builds a world over it with
 * the test types registered, loads a text and inspects the objects. A load returns an empty string
 * on success and otherwise a message that names the place of the fault. The refusal tests also
 * check that a rejected text leaves no objects behind. Registration has to come before loading,
 * because component types and fields are found by the names used in the text.
 */
#include <gtest/gtest.h>

#include "platform/core/event.h"
#include "platform/core/scene_file.h"
#include "recorder.h"

using namespace engine;
using namespace testing_support;

namespace {

// A plain value rather than a component: it lists its members through fields(), which lets the
// loader read a list of them inside a component and name a bad key by its full path.
struct Truck {
    std::string Name;
    int price = 0;
    std::vector<float> stats;
    static void fields(StructBuilder<Truck>& b) {
        b.field("Name", &Truck::Name).field("price", &Truck::price).field("stats", &Truck::stats);
    }
};

// An asset that lives in its own file. A component holds it by shared pointer, and the scene text
// gives only its path.
class LevelData : public DataAsset {
    HR_TYPE(LevelData, DataAsset)
  public:
    static void reflect(TypeBuilder<LevelData>& t) {
        t.field("levelTimes", &LevelData::levelTimes)
            .field("levelObjectives", &LevelData::levelObjectives);
    }
    std::vector<int> levelTimes;
    std::vector<std::string> levelObjectives;
};

// Scene files store the number of the value, so the order matters: 2 must stay Wheel.
enum class Mode { Buttons, Tilt, Wheel };

// Carries one member for each kind of value the loader handles: numbers, text, vectors, a
// rotation, a colour, an enum, references to objects and components, lists, structs, an asset and
// events.
class Everything : public Behaviour {
    HR_TYPE(Everything, Behaviour)
  public:
    static void reflect(TypeBuilder<Everything>& t) {
        t.field("count", &Everything::count)
            .field("speed", &Everything::speed)
            .field("on", &Everything::on);
        t.field("title", &Everything::title)
            .field("offset", &Everything::offset)
            .field("turn", &Everything::turn);
        t.field("tint", &Everything::tint)
            .field("mode", &Everything::mode)
            .field("target", &Everything::target);
        t.field("recorder", &Everything::recorder).field("panels", &Everything::panels);
        t.field("trucks", &Everything::trucks)
            .field("data", &Everything::data)
            .field("onDone", &Everything::onDone);
    }
    int count = 0;
    float speed = 0;
    bool on = false;
    std::string title;
    Vec3 offset{0};
    Quat turn{1, 0, 0, 0};
    Color tint;
    Mode mode = Mode::Buttons;
    Ref<GameObject> target;
    Ref<Recorder> recorder;
    std::vector<Ref<GameObject>> panels;
    std::vector<Truck> trucks;
    std::shared_ptr<LevelData> data;
    EventList onDone;
    bool sawRecorderInAwake = false;
    // Records what awake could see, since by the time a test looks the reference would be resolved
    // anyway. Comparing the label also shows that the referenced component had its own fields
    // filled in by then.
    void awake() override { sawRecorderInAwake = recorder && recorder->label == "rec"; }
};

// The loader looks types up by name, so Everything and LevelData are added before any text is
// loaded; makeWorld has already added Recorder.
std::unique_ptr<World> worldFor(const TempAssets& a) {
    auto w = makeWorld(a.dir());
    w->types().add<Everything>();
    w->types().add<LevelData>();
    return w;
}

// E comes first and refers to objects listed after it, so its references cannot be resolved while
// it is being read. The recorder reference names the object "holder" although the component has
// the id "rec"; both forms must work. The null panel and the truck without stats cover values that
// are left empty.
const char* kGood = R"({"objects": [
  {"id": "e", "name": "E", "components": [{"type": "Everything", "fields": {
     "count": 3, "speed": 2.5, "on": true, "title": "Hello", "offset": [1, 2, 3], "turn": [0, 90, 0],
     "tint": "#ff8000", "mode": 2, "target": {"ref": "p1"}, "recorder": {"ref": "holder"},
     "panels": [{"ref": "p1"}, {"ref": "p2"}, null],
     "trucks": [{"Name": "Hauler", "price": 0, "stats": [0.4, 0.5]}, {"Name": "Titan", "price": 5000}],
     "data": "data/levels.json",
     "onDone": [{"target": {"ref": "holder"}, "type": "Recorder", "op": "count", "arg": 4}]}}]},
  {"id": "p1", "name": "Panel1"},
  {"id": "p2", "name": "Panel2", "active": false},
  {"id": "holder", "name": "Holder", "components": [{"type": "Recorder", "id": "rec", "fields": {"label": "rec"}}]}
]})";

} // namespace

TEST(SceneFile, EveryKindOfFieldIsReadAndReferencesResolveBeforeAwake) {
    TempAssets a;
    a.write(
        "data/levels.json",
        R"({"type": "LevelData", "fields": {"levelTimes": [90, 120], "levelObjectives": ["Go", "Fast"]}})");
    auto w = worldFor(a);
    ASSERT_EQ(w->scenes().loadSceneFromText(kGood), "");
    auto* e = w->findPath("E")->getComponent<Everything>();
    EXPECT_EQ(e->count, 3);
    EXPECT_FLOAT_EQ(e->speed, 2.5f);
    EXPECT_TRUE(e->on);
    EXPECT_EQ(e->title, "Hello");
    EXPECT_EQ(e->offset, Vec3(1, 2, 3));
    // The file gives the rotation as Euler angles in degrees. A yaw of 90 turns +Z into +X, so the
    // x component must come out as 1.
    EXPECT_NEAR((e->turn * Vec3(0, 0, 1)).x, 1.0f, 1e-5f);
    // The green byte of #ff8000 is hex 80, or 128, which is scaled by 255.
    EXPECT_NEAR(e->tint.g, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(e->mode, Mode::Wheel);
    EXPECT_EQ(e->target.get(), w->findPath("Panel1"));
    EXPECT_TRUE(e->sawRecorderInAwake) << "references resolve before any awake";
    ASSERT_EQ(e->panels.size(), 3u);
    EXPECT_EQ(e->panels[1].get(), w->findPath("Panel2")) << "references reach inactive objects";
    EXPECT_FALSE(e->panels[2]);
    ASSERT_EQ(e->trucks.size(), 2u);
    EXPECT_EQ(e->trucks[1].Name, "Titan");
    EXPECT_EQ(e->trucks[0].stats, (std::vector<float>{0.4f, 0.5f}));
    ASSERT_TRUE(e->data);
    EXPECT_EQ(e->data->levelTimes, (std::vector<int>{90, 120}));
    // Firing the list calls Recorder.count with the bound argument 4 on the holder, and its
    // counter started at 0.
    fireEvents(e->onDone, w->log());
    EXPECT_EQ(w->findPath("Holder")->getComponent<Recorder>()->pings, 4);
}

TEST(SceneFile, FieldsReadBackAsWritten) {
    TempAssets a;
    // The text names this asset, and a scene whose asset cannot be found is refused, so the file
    // has to exist even though its contents are not checked here.
    a.write("data/levels.json", R"({"type": "LevelData", "fields": {"levelTimes": [90]}})");
    auto w = worldFor(a);
    ASSERT_EQ(w->scenes().loadSceneFromText(kGood), "");
    auto* e = w->findPath("E")->getComponent<Everything>();
    const TypeInfo* info = e->typeInfo();
    EXPECT_EQ(info->field("count")->write(*e), 3);
    EXPECT_EQ(info->field("title")->write(*e), "Hello");
    EXPECT_EQ(info->field("target")->write(*e), nlohmann::json({{"ref", "p1"}}));
    // The file said "holder", but the component has an id of its own, so writing gives the more
    // exact "rec".
    EXPECT_EQ(info->field("recorder")->write(*e), nlohmann::json({{"ref", "rec"}}));
    EXPECT_EQ(info->field("data")->write(*e), "data/levels.json");
    EXPECT_EQ(info->field("trucks")->write(*e)[1]["price"], 5000);
    EXPECT_EQ(info->field("panels")->objectAt(*e, 1), w->findPath("Panel2"));
    // An index past the three entries gives null instead of reading outside the list.
    EXPECT_EQ(info->field("panels")->objectAt(*e, 7), nullptr);
}

// Writes equal numbers of openers and closers, so the JSON stays well formed and depth is its only
// fault. A depth of 2 gives one object with one child whose own list of children is empty.
std::string nestedObjects(int depth) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i)
        text += R"({"name": "a", "children": [)";
    for (int i = 0; i < depth; ++i)
        text += "]}";
    return text + "]}";
}

// The path is pasted between the quotes without escaping, so it must not contain quotes or
// backslashes.
std::string withData(const std::string& path) {
    return R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"data": ")" +
           path + R"("}}]}]})";
}

TEST(SceneFile, BadFilesAreRefusedWithOneClearMessage) {
    struct Case {
        const char* what;
        std::string text;
        // Every part listed must occur in the message, which pins down both the place and the
        // reason without fixing the full wording.
        std::vector<const char*> mustSay;
    };
    // Numbers fail at different stages: 1e400 overflows while the JSON is parsed, whereas 1e39
    // fits a double but not a float, and 4294967296 is a whole number that would wrap to 0 in 32
    // bits. The 12000 nested objects far exceed the limit of 200 and must give a message, not
    // exhaust the stack. Places are given as paths, such as 'A/B' for a child object and
    // trucks[1].prise for a key inside the second list entry.
    const std::vector<Case> cases = {
        {"a number no double holds",
         R"({"objects": [{"name": "x", "position": [1e400, 0, 0]}]})",
         {"file 'bad'", "number overflow", "1e400"}},
        {"a number outside int range in an int field",
         R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"count": 1e10}}]}]})",
         {"object 'A'", "field 'Everything.count'", "whole number from -2147483648"}},
        {"a whole number outside int range",
         R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"count": 4294967296}}]}]})",
         {"field 'Everything.count'", "whole number from"}},
        {"a number outside float range",
         R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"speed": 1e39}}]}]})",
         {"field 'Everything.speed'", "a float can hold"}},
        {"a pose outside float range",
         R"({"objects": [{"name": "A", "scale": [1, -1e300, 1]}]})",
         {"field 'scale'", "a float can hold"}},
        {"objects nested thousands deep",
         nestedObjects(12000),
         {"objects nest more than 200 deep"}},
        {"a deep value in the wrong place",
         R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"count": [[[[[[[[1]]]]]]]]}}]}]})",
         {"field 'Everything.count'", "expected a number, got [[[[...]]]]"}},
        {"an empty asset path",
         withData(""),
         {"field 'Everything.data'", "an asset path is empty"}},
        {"an asset path naming a folder",
         withData("data"),
         {"field 'Everything.data'", "'data' is a folder, not a file"}},
        {"an absolute asset path",
         withData("/etc/passwd"),
         {"field 'Everything.data'", "must be relative to the asset folder"}},
        {"an asset path climbing out",
         withData("data/../../secret.json"),
         {"field 'Everything.data'", "may not use '..'"}},
        {"malformed JSON", R"({"objects": [ {"name": "A"} )", {"file 'bad'", "malformed JSON"}},
        {"no objects array", R"({"things": []})", {"unknown key 'things'"}},
        {"unknown component",
         R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
         {"object 'A/B'", "unknown component type 'Nope'"}},
        {"unknown field",
         R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"cuont": 1}}]}]})",
         {"object 'A'", "field 'Everything.cuont'", "unknown field"}},
        {"wrong value kind",
         R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"count": "three"}}]}]})",
         {"field 'Everything.count'", "expected a number"}},
        {"reference to nothing",
         R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"target": {"ref": "ghost"}}}]}]})",
         {"object 'A'", "field 'Everything.target'", "reference to nothing", "'ghost'"}},
        {"reference to an object without the component",
         R"({"objects": [{"id": "x", "name": "X"},
          {"name": "A", "components": [{"type": "Everything", "fields": {"recorder": {"ref": "x"}}}]}]})",
         {"field 'Everything.recorder'", "has no Recorder"}},
        {"nested struct field",
         R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"trucks": [{"Name": "a"}, {"prise": 3}]}}]}]})",
         {"field 'Everything.trucks[1].prise'", "unknown field"}},
        {"duplicate id",
         R"({"objects": [{"id": "x", "name": "X"}, {"id": "x", "name": "Y"}]})",
         {"duplicate id 'x'"}},
        {"missing asset",
         R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"data": "data/none.json"}}]}]})",
         {"field 'Everything.data'", "data/none.json", "missing"}},
        {"missing prefab",
         R"({"objects": [{"name": "A", "prefab": "prefabs/none.json"}]})",
         {"prefabs/none.json", "missing"}},
        {"unknown object key",
         R"({"objects": [{"name": "A", "positon": [0, 0, 0]}]})",
         {"object 'A'", "unknown key 'positon'"}},
        {"bad vector",
         R"({"objects": [{"name": "A", "position": [0, 0]}]})",
         {"field 'position'", "3 numbers"}},
    };
    for (const Case& c : cases) {
        TempAssets a;
        // Besides offering a valid asset, this creates the "data" folder that the case of a path
        // naming a folder depends on.
        a.write("data/levels.json", R"({"type": "LevelData"})");
        auto w = worldFor(a);
        // A scene is already running before the bad text is loaded, so the checks below can show
        // that it survives.
        ASSERT_EQ(w->scenes().loadSceneFromText(R"({"objects": [{"name": "Old"}]})", "old"), "");
        const std::string error = w->scenes().loadSceneFromText(c.text, "bad");
        for (const char* part : c.mustSay)
            EXPECT_NE(error.find(part), std::string::npos) << c.what << ": message was: " << error;
        EXPECT_NE(w->findPath("Old"), nullptr)
            << c.what << ": a refused file leaves the running scene alone";
        // The one object is Old. This catches a loader that reports the error but leaves behind
        // objects it had already built.
        EXPECT_EQ(w->objects().size(), 1u) << c.what << ": nothing of the refused file remains";
        EXPECT_EQ(w->scenes().activeSceneName(), "old");
    }
}

TEST(SceneFile, PrefabInstancesTakeOverridesAndKeepTheirIdsApart) {
    TempAssets a;
    // The root's reference to "lid" uses an id local to the prefab, and two instances of it are
    // loaded below. Each must find its own lid.
    a.write("prefabs/crate.json", R"({"id": "root", "name": "Crate", "tag": "cargo", "components": [
        {"type": "Recorder", "fields": {"label": "crate", "other": {"ref": "lid"}}}],
      "children": [{"id": "lid", "name": "Lid", "components": [{"type": "Recorder", "fields": {"label": "lid"}}]}]})");
    auto w = worldFor(a);
    // An instance's id becomes a prefix for the ids inside it, so the Watcher reaches the second
    // lid as "c2/lid". In an override the path picks the object by name below the instance, and an
    // empty path means the instance's root.
    ASSERT_EQ(w->scenes().loadSceneFromText(R"({"objects": [
      {"prefab": "prefabs/crate.json", "id": "c1", "name": "CrateA", "position": [5, 0, 0]},
      {"prefab": "prefabs/crate.json", "id": "c2", "name": "CrateB", "overrides": [
        {"path": "Lid", "type": "Recorder", "fields": {"label": "blue lid"}},
        {"path": "", "type": "Recorder", "fields": {"label": "crate B"}}]},
      {"name": "Watcher", "components": [{"type": "Recorder", "fields": {"other": {"ref": "c2/lid"}}}]}
    ]})"),
              "");
    auto* a1 = w->findPath("CrateA");
    auto* b1 = w->findPath("CrateB");
    ASSERT_NE(a1, nullptr);
    ASSERT_NE(b1, nullptr);
    // The instance gives no tag, so the prefab's value stays, while the name and position written
    // on the instance apply.
    EXPECT_EQ(a1->tag(), "cargo");
    EXPECT_EQ(a1->transform().position(), Vec3(5, 0, 0));
    EXPECT_EQ(a1->getComponent<Recorder>()->other.get(), w->findPath("CrateA/Lid"))
        << "inner ids resolve inside their own instance";
    EXPECT_EQ(b1->getComponent<Recorder>()->other.get(), w->findPath("CrateB/Lid"));
    EXPECT_EQ(b1->getComponent<Recorder>()->label, "crate B");
    EXPECT_EQ(w->findPath("CrateB/Lid")->getComponent<Recorder>()->label, "blue lid");
    // CrateB's override must change that instance alone; the lid of CrateA still has the prefab's
    // label.
    EXPECT_EQ(w->findPath("CrateA/Lid")->getComponent<Recorder>()->label, "lid");
    EXPECT_EQ(w->findPath("Watcher")->getComponent<Recorder>()->other.get(),
              w->findPath("CrateB/Lid"));

    // The same prefab made at run time, without a scene entry to give it a name, takes the
    // prefab's name with "(Clone)" added.
    GameObject* clone = instantiatePrefab(*w, "prefabs/crate.json");
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->name(), "Crate(Clone)");
    EXPECT_TRUE(clone->activeInHierarchy());
    // The lid is looked up from the clone's own transform, because two other lids with that name
    // are already in the world.
    EXPECT_EQ(clone->getComponent<Recorder>()->other.get(),
              &clone->transform().find("Lid")->gameObject());
}

TEST(SceneFile, AnOverrideReplacesAPrefabsListOfReferences) {
    // The prefab's list is resolved after the whole load; the override's longer list
    // must not leave the prefab's references writing into the list it replaced.
    TempAssets a;
    // The prefab's own list has one entry, pointing at P1, while the override has three and starts
    // with P2. The difference in the first slot is what makes a stray write visible.
    a.write("prefabs/board.json", R"({"id": "root", "name": "Board", "components": [
        {"type": "Everything", "fields": {"panels": [{"ref": "p1"}]}}],
      "children": [{"id": "p1", "name": "P1"}, {"id": "p2", "name": "P2"}]})");
    auto w = worldFor(a);
    // The override is written outside the prefab, so it must use the prefixed ids "b/p1" and
    // "b/p2", and it can mix them with the scene's own "extra".
    ASSERT_EQ(w->scenes().loadSceneFromText(R"({"objects": [
      {"id": "extra", "name": "Extra"},
      {"prefab": "prefabs/board.json", "id": "b", "name": "Board", "overrides": [
        {"path": "", "type": "Everything", "fields": {"panels": [{"ref": "b/p2"}, {"ref": "extra"}, {"ref": "b/p1"}]}}]}
    ]})"),
              "");
    const auto& panels = w->findPath("Board")->getComponent<Everything>()->panels;
    ASSERT_EQ(panels.size(), 3u);
    // If the prefab's pending reference were still applied, this slot would hold P1 instead of P2.
    EXPECT_EQ(panels[0].get(), w->findPath("Board/P2"));
    EXPECT_EQ(panels[1].get(), w->findPath("Extra"));
    EXPECT_EQ(panels[2].get(), w->findPath("Board/P1"));
}

TEST(SceneFile, APrefabThatContainsItselfIsRefused) {
    TempAssets a;
    // The file exists and is well formed, so the only thing wrong with it is that loading it asks
    // for itself again without end.
    a.write("prefabs/loop.json",
            R"({"name": "Loop", "children": [{"prefab": "prefabs/loop.json"}]})");
    auto w = worldFor(a);
    const std::string error =
        w->scenes().loadSceneFromText(R"({"objects": [{"prefab": "prefabs/loop.json"}]})");
    // The cycle is stopped by a limit on nesting, so the message speaks of depth.
    EXPECT_NE(error.find("nest too deep"), std::string::npos) << error;
    EXPECT_TRUE(w->objects().empty());
}

TEST(SceneFile, DamagedDataAssetNamesTheFile) {
    TempAssets a;
    // The first list entry is valid and the second is text, so the message has to name index 1 and
    // not just the field.
    a.write("data/levels.json", R"({"type": "LevelData", "fields": {"levelTimes": [90, "x"]}})");
    auto w = worldFor(a);
    std::string error;
    // The asset is loaded directly rather than through a scene: the result is null and the reason
    // comes back through the pointer. It names both the file and the field within it.
    EXPECT_EQ(w->assets().load<LevelData>("data/levels.json", &error), nullptr);
    EXPECT_NE(error.find("file 'data/levels.json'"), std::string::npos) << error;
    EXPECT_NE(error.find("LevelData.levelTimes[1]"), std::string::npos) << error;
}

// Bindings are checked while the scene loads, so a misspelt operation shows up at once and not
// when the event first fires.
TEST(SceneFile, EventBindingsThatCouldNeverRunRefuseTheFile) {
    // Each case binds Everything.onDone on object A; Holder carries a Recorder.
    auto scene = [](const std::string& call) {
        return R"({"objects": [
          {"id": "holder", "name": "Holder", "components": [{"type": "Recorder"}]},
          {"id": "bare", "name": "Bare"},
          {"name": "A", "components": [{"type": "Everything", "fields": {"onDone": [)" +
               call + R"(]}}]}]})";
    };
    struct Case {
        const char* what;
        std::string call;
        std::vector<const char*> mustSay;
    };
    // Operation names are case sensitive: SetActive is refused although setActive exists. Argument
    // kinds are checked as well: "4x" is refused for an int, while the plain "4" is converted in
    // the load at the end. GameObject can be named as a type without being a component, so its
    // operations work on Bare too.
    const std::vector<Case> cases = {
        {"a type nobody registered",
         R"({"target": {"ref": "holder"}, "type": "Recordr", "op": "ping"})",
         {"object 'A'", "field 'Everything.onDone[0]'", "'Recordr', which is not registered"}},
        {"an operation the type does not have",
         R"({"target": {"ref": "holder"}, "type": "Recorder", "op": "pong"})",
         {"object 'A'", "Everything.onDone[0]", "Recorder has no operation 'pong'"}},
        {"an argument of the wrong kind",
         R"({"target": {"ref": "holder"}, "type": "Recorder", "op": "count", "arg": "four"})",
         {"Everything.onDone[0]", "Recorder.count expects int, got string"}},
        {"a number with a tail",
         R"({"target": {"ref": "holder"}, "type": "Recorder", "op": "count", "arg": "4x"})",
         {"Recorder.count expects int, got string"}},
        {"a target without the component",
         R"({"target": {"ref": "bare"}, "type": "Recorder", "op": "ping"})",
         {"Everything.onDone[0]", "event target 'Bare' has no Recorder"}},
        {"no target at all",
         R"({"type": "Recorder", "op": "ping"})",
         {"event 'Recorder.ping' has no target"}},
        {"a panel operation that does not exist",
         R"({"target": {"ref": "bare"}, "type": "GameObject", "op": "SetActive", "arg": true})",
         {"GameObject has no operation 'SetActive'"}},
        {"a panel switch with a text",
         R"({"target": {"ref": "bare"}, "type": "GameObject", "op": "setActive", "arg": "on"})",
         {"GameObject has no operation 'setActive' taking string"}},
    };
    for (const Case& c : cases) {
        TempAssets a;
        auto w = worldFor(a);
        const std::string error = w->scenes().loadSceneFromText(scene(c.call), "bad");
        EXPECT_NE(error.find("file 'bad'"), std::string::npos) << c.what << ": " << error;
        for (const char* part : c.mustSay)
            EXPECT_NE(error.find(part), std::string::npos) << c.what << ": message was: " << error;
        // Nothing was loaded before in this world, so a refused file must leave it empty.
        EXPECT_TRUE(w->objects().empty()) << c.what << ": nothing of the refused file remains";
    }

    // The same shapes with sound bindings load: converted arguments, panels, no argument.
    TempAssets a;
    // The scene names no asset files, so the empty folder is enough.
    auto w = worldFor(a);
    // An empty string means the load succeeded. The three calls cover a text argument converted to
    // int, an operation without an argument, and an object operation taking a bool.
    EXPECT_EQ(
        w->scenes().loadSceneFromText(
            scene(R"({"target": {"ref": "holder"}, "type": "Recorder", "op": "count", "arg": "4"},
                           {"target": {"ref": "holder"}, "type": "Recorder", "op": "ping"},
                           {"target": {"ref": "bare"}, "type": "GameObject", "op": "setActive", "arg": false})"),
            "good"),
        "");
}
