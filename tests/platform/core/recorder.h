// Test behaviours that write every call they receive into a shared journal.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace testing_support {

// The static inside an inline function gives the whole test program one journal. Entries from
// several worlds mix in call order until makeWorld clears it.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

class Recorder : public engine::Behaviour {
    HR_TYPE(Recorder, engine::Behaviour)

  public:
    // Scene files can set these three fields, and event bindings can call these three operations
    // by name. The counters are left out, so only running code changes them.
    static void reflect(engine::TypeBuilder<Recorder>& t) {
        t.field("label", &Recorder::label).field("recordFrames", &Recorder::recordFrames);
        t.field("other", &Recorder::other);
        t.op("ping", &Recorder::ping)
            .op("setLabel", &Recorder::setLabel)
            .op("count", &Recorder::count);
    }

    Recorder() = default;
    explicit Recorder(std::string l) : label(std::move(l)) {}

    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    // Calls are counted whatever the setting, but journalled only with recordFrames, which keeps
    // long runs from burying the life-cycle entries.
    void update() override {
        ++updates;
        if (recordFrames) note("update");
    }
    void fixedUpdate() override {
        ++fixedUpdates;
        if (recordFrames) note("fixed");
    }
    void lateUpdate() override {
        if (recordFrames) note("late");
    }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void onLoaded() override { note("loaded"); }

    void ping() {
        ++pings;
        note("ping");
    }
    void setLabel(std::string s) { label = std::move(s); }
    // Adds to the same counter as ping but writes no journal entry, so the argument an event
    // delivers can be read from pings.
    void count(int n) { pings += n; }

    // The label is read at the time of the call: after setLabel("b"), a ping is journalled as
    // "b:ping", while older entries keep their old label.
    void note(const std::string& what) { journal().push_back(label + ":" + what); }

    std::string label = "r";
    bool recordFrames = false;
    engine::Ref<engine::GameObject> other;
    int updates = 0;
    int fixedUpdates = 0;
    int pings = 0;
};

/// A world with the test types registered and the journal cleared.
inline std::unique_ptr<engine::World> makeWorld(std::string assetRoot = ".") {
    // Making a second world within a test also wipes what the first one wrote.
    journal().clear();
    engine::WorldOptions o;
    o.assetRoot = std::move(assetRoot);
    auto w = std::make_unique<engine::World>(o);
    w->types().add<Recorder>();
    return w;
}

inline Recorder* addRecorder(engine::World& w, const std::string& label,
                             engine::Transform* parent = nullptr) {
    auto* o = w.createObject(label, parent);
    // The label goes in through the constructor, so it is in place before any life-cycle call can
    // note it. It also names the object.
    return o->addComponent<Recorder>(label);
}

/// A temporary asset folder for scene files written by a test.
class TempAssets {
  public:
    TempAssets() {
        char tmpl[] = "/tmp/haulroad-test-XXXXXX";
        // mkdtemp replaces the X's in the array it is given and creates the folder, so the
        // template must be a writable array rather than a literal.
        dir_ = mkdtemp(tmpl);
    }
    ~TempAssets() { std::filesystem::remove_all(dir_); }
    const std::string& dir() const { return dir_; }
    void write(const std::string& rel, const std::string& text) const {
        auto p = std::filesystem::path(dir_) / rel;
        // Creating the parents lets a test write "data/levels.json" directly. The stream below is
        // a temporary, so the file is closed and complete on return.
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }

  private:
    std::string dir_;
};

constexpr float kFrame = 1.0f / 60.0f;

inline void runFrames(engine::World& w, int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i)
        w.frame(dt);
}

} // namespace testing_support
