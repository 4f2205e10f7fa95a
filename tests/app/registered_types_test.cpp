// Reflection as a whole: every type the game registers writes each of its fields in a
// form its own reader takes back unchanged, and every type and field the shipped content
// names is registered.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/register_types.h"
#include "common/run_state.h"
#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_file.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::vector<const engine::FieldInfo*> allFields(const engine::TypeInfo* type) {
    std::vector<const engine::FieldInfo*> out;
    for (const engine::TypeInfo* t = type; t; t = t->base)
        for (const auto& f : t->fields)
            out.push_back(&f);
    return out;
}

json writeAll(const engine::TypeInfo* type, const engine::Object& o) {
    json fields = json::object();
    for (const auto* f : allFields(type))
        fields[f->name] = f->write(o);
    return fields;
}

// Moves every plain number and flag away from its default, so a reader that drops or
// mangles a value shows up; texts, colours, asset paths and references keep theirs.
json nudged(json fields) {
    for (auto& [name, v] : fields.items()) {
        if (v.is_boolean())
            v = !v.get<bool>();
        else if (v.is_number_integer())
            v = v.get<int>() + 1;
        else if (v.is_number_float())
            v = v.get<float>() + 0.25f; // kept a float, as the fields are
    }
    return fields;
}

struct TypeWorld {
    fs::path dir = fs::temp_directory_path() /
                   ("hr_types_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::unique_ptr<engine::Prefs> prefs = engine::Prefs::inMemory();
    std::unique_ptr<engine::World> world;
    TypeWorld() {
        game::resetRunState();
        fs::create_directories(dir / "data");
        engine::WorldOptions o;
        o.assetRoot = dir.string();
        world = std::make_unique<engine::World>(o);
        world->setPrefs(prefs.get());
        app::registerAllTypes(*world);
    }
    ~TypeWorld() {
        world.reset();
        game::resetRunState();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    TypeWorld(const TypeWorld&) = delete;
    TypeWorld& operator=(const TypeWorld&) = delete;

    /// The fields of a `type` read from `fields` and written again; "" or the load error.
    std::string roundTrip(const engine::TypeInfo* type, const json& fields, json& back) {
        if (type->isA(engine::typeOf<engine::Component>())) {
            json doc = {
                {"objects", json::array({{{"name", "Probe"},
                                          {"components", json::array({{{"type", type->name},
                                                                       {"fields", fields}}})}}})}};
            // Built but never woken: what comes back is what the reader made of the file.
            engine::SceneBuild build = engine::buildScene(*world, doc, "roundtrip");
            if (!build.ok()) return build.error;
            engine::Component* c = build.roots.at(0)->getComponent(type->name);
            if (!c) return "no " + type->name + " on the probe";
            back = writeAll(type, *c);
            return {};
        }
        const std::string path = "data/" + type->name + ".json";
        std::ofstream(dir / path) << json{{"type", type->name}, {"fields", fields}}.dump();
        std::string error;
        auto asset = world->assets().loadData(path, type, error);
        if (!asset) return error;
        back = writeAll(type, *asset);
        return {};
    }
};

} // namespace

TEST(RegisteredTypes, EveryFieldOfEveryTypeReadsBackAsItWasWritten) {
    std::vector<const engine::TypeInfo*> types;
    {
        TypeWorld w;
        types = w.world->types().all();
    }
    int checked = 0;
    for (const engine::TypeInfo* type : types) {
        if (!type->create) continue; // abstract bases have no instances
        const bool placeable = type->isA(engine::typeOf<engine::Component>()) ||
                               type->isA(engine::typeOf<engine::DataAsset>());
        if (!placeable) continue;
        const json defaults = writeAll(type, *type->create());
        for (const json& written : {defaults, nudged(defaults)}) {
            TypeWorld w;
            json back;
            const std::string error = w.roundTrip(type, written, back);
            ASSERT_EQ(error, "") << type->name << " refused its own fields " << written.dump();
            for (const auto& [name, value] : written.items())
                EXPECT_EQ(back[name], value) << type->name << "." << name;
        }
        ++checked;
    }
    EXPECT_GT(checked, 60) << "the registry lost most of its types";
}

namespace {

struct Named {
    std::string file;
    std::string type;
    std::vector<std::string> fields;
};

// Every component, prefab override, event call and data file in one asset file: a JSON
// object with a "type" and either "fields" or an "op".
void collect(const json& j, const std::string& file, std::vector<Named>& out) {
    if (j.is_object()) {
        const bool typed = j.contains("type") && j["type"].is_string();
        if (typed && j.contains("fields") && j["fields"].is_object()) {
            Named n{file, j["type"].get<std::string>(), {}};
            for (const auto& [k, v] : j["fields"].items())
                n.fields.push_back(k);
            out.push_back(n);
        } else if (typed && j.contains("op")) {
            out.push_back({file, j["type"].get<std::string>(), {}});
        }
        for (const auto& [k, v] : j.items())
            collect(v, file, out);
    } else if (j.is_array()) {
        for (const auto& v : j)
            collect(v, file, out);
    }
}

} // namespace

TEST(RegisteredTypes, EveryTypeAndFieldTheShippedContentNamesIsRegistered) {
    TypeWorld w;
    std::vector<Named> named;
    for (const auto& entry : fs::recursive_directory_iterator(HAULROAD_ASSET_DIR)) {
        if (entry.path().extension() != ".json") continue;
        // The level layout is plain data for the generators and the world tests.
        if (entry.path().filename() == "level_layout.json") continue;
        std::ifstream in(entry.path());
        const json doc = json::parse(in, nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << entry.path();
        collect(doc, fs::relative(entry.path(), HAULROAD_ASSET_DIR).string(), named);
    }
    ASSERT_GT(named.size(), 100u);
    for (const Named& n : named) {
        if (n.type == "GameObject") continue; // panels switched straight from scene data
        const engine::TypeInfo* type = w.world->types().find(n.type);
        ASSERT_NE(type, nullptr) << n.file << " names type '" << n.type << "'";
        for (const std::string& f : n.fields)
            EXPECT_NE(type->field(f), nullptr) << n.file << ": " << n.type << "." << f;
    }
}
