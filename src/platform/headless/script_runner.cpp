/*
 * Carries out parsed script lines against a world and checks what comes of them. run passes each
 * line to runLine, which looks up the command by name and calls it with the remaining words; a
 * command answers with an empty string for success or with the text of its failure. Commands that
 * let game time pass do so through runFrame, which also samples the world's state for the run
 * hash. The object commands share one path lookup, so they accept the same paths.
 */
#include "platform/headless/script_runner.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <sstream>

#include "platform/core/game_object.h"
#include "platform/core/option_parser.h"
#include "platform/core/world.h"
#include "platform/headless/dump.h"
#include "platform/headless/object_path.h"
#include "platform/headless/state_hash.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace engine {

namespace {

std::string usage(const std::string& form, std::size_t got) {
    return "expected `" + form + "`, got " + std::to_string(got) + " argument" +
           (got == 1 ? "" : "s");
}

bool parseFloat(const std::string& s, float& out) {
    return parseFiniteNumber(s, out);
}

// The value is read as a long, which is wider than int on some platforms, so 3000000000 has to be
// refused here before the cast. `out` is left alone on failure.
bool parseInt(const std::string& s, int& out) {
    long n = 0;
    if (!parseWholeNumber(s, n) || n < INT32_MIN || n > INT32_MAX) return false;
    out = static_cast<int>(n);
    return true;
}

/// A span of game time a script may wait for: finite, not negative, at most an hour (at
/// the smallest frame step that is already millions of frames).
bool parseSeconds(const std::string& s, float& out) {
    return parseFloat(s, out) && out >= 0 && out <= ScriptRunner::kMostSeconds;
}

// A stream prints 0.5 as "0.5", where std::to_string would give "0.500000".
std::string formatFloat(float v) {
    std::ostringstream ss;
    ss << v;
    return ss.str();
}

bool sameFloat(float a, float b) {
    return std::fabs(a - b) <= 1e-4f * std::max(1.0f, std::fabs(b));
}

} // namespace

ScriptRunner::ScriptRunner(World& world, float frameStepSeconds, std::ostream& out)
    : world_(world), step_(frameStepSeconds), out_(out) {
    // Lines logged before the runner existed are behind the mark, so `expect log` does not find
    // them.
    logMark_ = world_.log().lines().size();
    addBuiltins();
}

void ScriptRunner::addCommand(const std::string& name, Command command) {
    // A name already in the table gets the new command in place of the old one.
    commands_[name] = std::move(command);
}

void ScriptRunner::runFrame() {
    // Once stopped, or with drawing off, frames go to the bare world. Time therefore still moves
    // on after the window is closed, and a command in the middle of a wait can finish. A frame
    // function has to advance the world's time itself, or `wait` would never end.
    if (frame_ && !stopped_ && drawing_) {
        if (!frame_(step_)) stopped_ = true;
    } else {
        world_.frame(step_);
    }
    // Unscaled time, so a paused game still gives one sample a second.
    if (world_.time().unscaledTime() + 1e-6 >= nextHashAt_) {
        runHash_ = foldHash(runHash_, stateHash(world_));
        ++hashSamples_;
        nextHashAt_ += 1;
    }
}

bool ScriptRunner::runFramesUntil(const std::function<bool()>& done, float timeoutSeconds) {
    // The timeout becomes a count of frames, rounded up. One second at a step of 0.25 gives 4
    // frames and 5 checks, as the condition is tested before the first frame and again after the
    // last. A timeout of 0 tests once and runs nothing.
    const long frames = std::lround(std::ceil(timeoutSeconds / step_));
    for (long i = 0; i <= frames; ++i) {
        if (done()) return true;
        if (i < frames) runFrame();
    }
    return false;
}

GameObject* ScriptRunner::object(const std::string& path, std::string& error) {
    return resolveObjectPath(world_, path, error);
}

int ScriptRunner::run(const std::vector<ScriptLine>& lines, std::ostream& err) {
    for (const auto& line : lines) {
        // The first failure ends the script. It is looked at before the stop flag, so a line that
        // fails while the window closes still gives exit code 1.
        const std::string failure = runLine(line);
        if (!failure.empty()) {
            err << "script:" << line.number << ": " << failure << std::endl;
            return 1;
        }
        // Tested only between lines; the command during which the window closed has run to its
        // end.
        if (stopped_) {
            out_ << "script stopped after line " << line.number << ": the window was closed"
                 << std::endl;
            return 0;
        }
    }
    return 0;
}

std::string ScriptRunner::runLine(const ScriptLine& line) {
    const auto& w = line.words;
    // Needs at least one word in the line, which parseScript sees to for the lines it makes.
    std::string name = w[0];
    std::vector<std::string> args(w.begin() + 1, w.end());
    // "expect X ..." dispatches on its second word.
    if (name == "expect") {
        if (args.empty()) return "expected `expect WHAT ...`, got nothing to expect";
        // `expect active Canvas/Menu true` becomes the command "expect active" with the arguments
        // Canvas/Menu and true. This is why those commands are registered under names with a space
        // in them.
        name = "expect " + args[0];
        args.erase(args.begin());
    }
    auto it = commands_.find(name);
    if (it == commands_.end()) return "expected a command, got unknown command '" + name + "'";
    return it->second(*this, args);
}

// Fills the command table. The handlers capture nothing and work on the runner passed to them.
// Each checks its arguments before it touches the world, so a misspelt line changes nothing.
void ScriptRunner::addBuiltins() {
    addCommand("draw", [](ScriptRunner& r, const std::vector<std::string>& a) -> std::string {
        if (a.size() != 1) return usage("draw on|off", a.size());
        if (a[0] != "on" && a[0] != "off") return "expected `draw on|off`, got \"" + a[0] + "\"";
        // Takes effect from the next frame, and only matters when a frame function is set; without
        // one runFrame uses the bare world anyway.
        r.drawing_ = a[0] == "on";
        return {};
    });
    // Switches an object on or off as the game would; the gallery hides the HUD with it
    // for pictures of the county alone.
    addCommand("show", [](ScriptRunner& r, const std::vector<std::string>& a) -> std::string {
        if (a.size() != 2) return usage("show PATH on|off", a.size());
        if (a[1] != "on" && a[1] != "off")
            return "expected `show PATH on|off`, got \"" + a[1] + "\"";
        std::string error;
        GameObject* o = r.object(a[0], error);
        if (!o) return "expected an object at " + a[0] + ", got " + error;
        o->setActive(a[1] == "on");
        return {};
    });
    addCommand("frames", [](ScriptRunner& r, const std::vector<std::string>& a) -> std::string {
        int n = 0;
        // `frames 0` is accepted and does nothing.
        if (a.size() != 1 || !parseInt(a[0], n) || n < 0) return usage("frames N", a.size());
        for (int i = 0; i < n; ++i)
            r.runFrame();
        return {};
    });
    addCommand("wait", [](ScriptRunner& r, const std::vector<std::string>& a) -> std::string {
        float s = 0;
        if (a.size() != 1 || !parseSeconds(a[0], s)) return usage("wait SECONDS", a.size());
        // The end time is fixed once, in unscaled time, so a wait also ends while the game is
        // paused. The 1e-6 keeps rounding from costing an extra frame; with `wait 0` the end
        // already lies in the past and no frame runs.
        const double until = r.world().time().unscaledTime() + s - 1e-6;
        while (r.world().time().unscaledTime() < until)
            r.runFrame();
        return {};
    });
    addCommand("until", [](ScriptRunner& r, const std::vector<std::string>& a) -> std::string {
        float timeout = 30;
        // The timeout is optional and stays at 30 s when not given. The word `active` is the only
        // condition understood.
        if (a.size() < 2 || a.size() > 3 || a[1] != "active" ||
            (a.size() == 3 && !parseSeconds(a[2], timeout)))
            return usage("until PATH active [TIMEOUT_S]", a.size());
        std::string error;
        // The path is looked up afresh at each check, so the object may be missing at first and
        // appear during the wait. Nothing is held from one frame to the next, when it could have
        // been destroyed.
        const bool ok = r.runFramesUntil(
            [&] {
                GameObject* o = r.object(a[0], error);
                return o && o->activeInHierarchy();
            },
            timeout);
        if (ok) return {};
        return "expected " + a[0] + " active within " + formatFloat(timeout) + " s, got " +
               (error.empty() ? "inactive" : error);
    });
    addCommand("click", [](ScriptRunner& r, const std::vector<std::string>& a) -> std::string {
        if (a.size() != 1) return usage("click PATH", a.size());
        std::string error;
        GameObject* o = r.object(a[0], error);
        if (!o) return "expected a button at " + a[0] + ", got " + error;
        auto* b = o->getComponent<Button>();
        if (!b) return "expected a button at " + a[0] + ", got an object without one";
        // Paths can also name inactive objects, so finding the button does not yet mean that a
        // player could press it. This is asked before clickable() to give the more exact message.
        if (!o->activeInHierarchy())
            return "expected " + a[0] + " clickable, got an inactive button (or ancestor)";
        if (!b->clickable())
            return "expected " + a[0] + " clickable, got a button that is not clickable";
        b->click();
        return {};
    });
    addCommand("call", [](ScriptRunner& r, const std::vector<std::string>& a) -> std::string {
        if (a.size() < 3 || a.size() > 4) return usage("call PATH TYPE OPERATION [ARG]", a.size());
        std::string error;
        GameObject* o = r.object(a[0], error);
        if (!o) return "expected an object at " + a[0] + ", got " + error;
        Component* c = o->getComponent(a[1]);
        if (!c) return "expected a " + a[1] + " on " + a[0] + ", got none";
        // Stays a default Arg when the line names no argument.
        Arg arg;
        if (a.size() == 4) {
            // The operation's declared kind decides how the last word is read: as a path to an
            // object, or as plain text. An operation that is not found takes the text branch too,
            // and callOperation settles the outcome.
            const OpInfo* op = c->typeInfo()->op(a[2]);
            if (op && op->arg == ArgKind::Object) {
                GameObject* argObject = r.object(a[3], error);
                if (!argObject) return "expected an object argument at " + a[3] + ", got " + error;
                arg = Arg::ofObject(argObject);
            } else {
                arg = Arg::ofString(a[3]);
            }
        }
        // `error` is used again here for the call's own result; any text in it means the call
        // failed.
        error = callOperation(*c, a[2], arg);
        if (!error.empty()) return "expected a callable operation, got: " + error;
        return {};
    });
    addCommand("key", [](ScriptRunner& r, const std::vector<std::string>& a) -> std::string {
        if (a.size() != 2 || (a[1] != "down" && a[1] != "up"))
            return usage("key NAME down|up", a.size());
        // No frame runs here. To hold a key for a while, a script puts `frames` or `wait` between
        // its down and up lines.
        r.world().input().setKey(a[0], a[1] == "down");
        return {};
    });
    addCommand("input", [](ScriptRunner& r, const std::vector<std::string>& a) -> std::string {
        float v = 0;
        // Any finite number is passed on; there is no limit to an axis range at this point.
        if (a.size() != 2 || !parseFloat(a[1], v)) return usage("input AXIS VALUE", a.size());
        r.world().input().setAxis(a[0], v);
        return {};
    });
    addCommand(
        "expect active", [](ScriptRunner& r, const std::vector<std::string>& a) -> std::string {
            if (a.size() != 2 || (a[1] != "true" && a[1] != "false"))
                return usage("expect active PATH true|false", a.size());
            std::string error;
            GameObject* o = r.object(a[0], error);
            // A missing object fails the check even when `false` is expected, so a mistyped path
            // cannot pass for an inactive object.
            if (!o) return "expected " + a[0] + " active " + a[1] + ", got " + error;
            const bool want = a[1] == "true";
            // Looks at the object together with its ancestors: one that is switched on under an
            // inactive parent counts as false.
            if (o->activeInHierarchy() == want) return {};
            return "expected " + a[0] + " active " + a[1] + ", got " + (want ? "false" : "true");
        });
    addCommand(
        "expect text", [](ScriptRunner& r, const std::vector<std::string>& a) -> std::string {
            if (a.size() != 2) return usage("expect text PATH \"TEXT\"", a.size());
            std::string error;
            GameObject* o = r.object(a[0], error);
            if (!o) return "expected text \"" + a[1] + "\" at " + a[0] + ", got " + error;
            auto* t = o->getComponent<Text>();
            // The object's own Text comes first; children are searched only if it has none. A
            // script can so give the path of a button to check its label.
            if (!t) t = o->getComponentInChildren<Text>(true);
            if (!t)
                return "expected text \"" + a[1] + "\" at " + a[0] + ", got an object without text";
            // The match is exact, including case and spaces. A line break in the text is written
            // \n inside the quotes.
            if (t->text == a[1]) return {};
            return "expected text \"" + a[1] + "\" at " + a[0] + ", got \"" + t->text + "\"";
        });
    addCommand(
        "expect pref", [](ScriptRunner& r, const std::vector<std::string>& a) -> std::string {
            if (a.size() != 3 || (a[0] != "int" && a[0] != "float" && a[0] != "string"))
                return usage("expect pref int|float|string KEY VALUE", a.size());
            Prefs* p = r.world().prefs();
            if (!p) return "expected a preference store, got none";
            const std::string& key = a[1];
            // The type word picks both the getter and the comparison: integers and strings must be
            // equal, floats only close, as sameFloat defines it.
            if (a[0] == "int") {
                int want = 0;
                if (!parseInt(a[2], want)) return "expected an integer value, got \"" + a[2] + "\"";
                const int got = p->getInt(key);
                if (got == want) return {};
                return "expected pref int " + key + " " + a[2] + ", got " + std::to_string(got);
            }
            if (a[0] == "float") {
                float want = 0;
                if (!parseFloat(a[2], want)) return "expected a number value, got \"" + a[2] + "\"";
                const float got = p->getFloat(key);
                if (sameFloat(got, want)) return {};
                return "expected pref float " + key + " " + a[2] + ", got " + formatFloat(got);
            }
            const std::string got = p->getString(key);
            if (got == a[2]) return {};
            return "expected pref string " + key + " \"" + a[2] + "\", got \"" + got + "\"";
        });
    // Writes the store as a previous run (or a screen not built yet) would have left it.
    addCommand("pref", [](ScriptRunner& r, const std::vector<std::string>& a) -> std::string {
        if (a.size() != 3 || (a[0] != "int" && a[0] != "float" && a[0] != "string"))
            return usage("pref int|float|string KEY VALUE", a.size());
        Prefs* p = r.world().prefs();
        if (!p) return "expected a preference store, got none";
        // The type word picks the setter, and the number is parsed before the store is touched, so
        // a bad value leaves the old one in place.
        if (a[0] == "int") {
            int v = 0;
            if (!parseInt(a[2], v)) return "expected an integer value, got \"" + a[2] + "\"";
            p->setInt(a[1], v);
        } else if (a[0] == "float") {
            float v = 0;
            if (!parseFloat(a[2], v)) return "expected a number value, got \"" + a[2] + "\"";
            p->setFloat(a[1], v);
        } else {
            p->setString(a[1], a[2]);
        }
        return {};
    });
    addCommand("expect scene",
               [](ScriptRunner& r, const std::vector<std::string>& a) -> std::string {
                   if (a.size() != 1) return usage("expect scene NAME", a.size());
                   const std::string& got = r.world().scenes().activeSceneName();
                   // Compares at once and runs no frames; a scene change that needs some must be
                   // given them by an earlier line.
                   if (got == a[0]) return {};
                   return "expected scene " + a[0] + ", got " + got;
               });
    addCommand("expect timescale",
               [](ScriptRunner& r, const std::vector<std::string>& a) -> std::string {
                   float want = 0;
                   if (a.size() != 1 || !parseFloat(a[0], want))
                       return usage("expect timescale VALUE", a.size());
                   const float got = r.world().time().timeScale();
                   // Compared with the tolerance of sameFloat, so a paused game is checked with 0.
                   if (sameFloat(got, want)) return {};
                   return "expected timescale " + a[0] + ", got " + formatFloat(got);
               });
    addCommand("expect log", [](ScriptRunner& r, const std::vector<std::string>& a) -> std::string {
        if (a.size() != 1) return usage("expect log \"LINE\"", a.size());
        const auto& lines = r.world().log().lines();
        // Keeps the start within the log should it now hold fewer lines than at the last check.
        const std::size_t from = std::min(r.logMark_, lines.size());
        r.logMark_ = lines.size();
        if (r.world().log().contains(a[0], from)) return {};
        return "expected log \"" + a[0] + "\", got " +
               (from == lines.size() ? std::string("no new lines")
                                     : "\"" + lines.back().text + "\" as the last line");
    });
    addCommand("hash", [](ScriptRunner& r, const std::vector<std::string>& a) -> std::string {
        if (!a.empty()) return usage("hash", a.size());
        // Prints the state at this moment beside the run hash so far. No sample is added, so the
        // command leaves the run hash and its count as they were.
        r.out_ << "hash " << hexHash(stateHash(r.world())) << " run " << hexHash(r.runHash_)
               << " after " << r.hashSamples_ << " s" << std::endl;
        return {};
    });
    addCommand("dump", [](ScriptRunner& r, const std::vector<std::string>& a) -> std::string {
        if (a.size() != 1) return usage("dump PATH", a.size());
        std::string error;
        GameObject* o = r.object(a[0], error);
        if (!o) return "expected an object at " + a[0] + ", got " + error;
        // The 2 is the indent, which spreads the JSON over several lines for reading.
        r.out_ << dumpObject(*o).dump(2) << std::endl;
        return {};
    });
}

} // namespace engine
