/*
 * Drives a world through a script, then through a number of plain frames, and turns the outcome
 * into an exit code. One ScriptRunner serves both parts, so its run hash covers them together. The
 * hash is printed after a failed run too.
 */
#include "platform/headless/headless_app.h"

#include <ostream>

#include "platform/core/text_file.h"
#include "platform/core/world.h"
#include "platform/headless/script_runner.h"
#include "platform/headless/state_hash.h"

namespace engine {

namespace {
int runScriptAndFrames(ScriptRunner& runner, const HeadlessOptions& options, std::ostream& err);
} // namespace

int runHeadless(World& world, const HeadlessOptions& options, std::ostream& out,
                std::ostream& err) {
    ScriptRunner runner(world, options.frameStepSeconds, out);
    const int code = runScriptAndFrames(runner, options, err);
    if (options.printHash)
        out << "run hash: " << hexHash(runner.runHash()) << " (" << runner.runHashSamples() << " s)"
            << std::endl;
    return code;
}

namespace {
int runScriptAndFrames(ScriptRunner& runner, const HeadlessOptions& options, std::ostream& err) {
    if (options.frame) runner.setFrameFunction(options.frame);
    // Runs after the constructor has added the built-in commands, so a command added here under
    // the same name replaces the built-in one.
    if (options.addCommands) options.addCommands(runner);
    if (!options.scriptPath.empty()) {
        std::string text, why;
        if (!readTextFile(options.scriptPath, text, &why)) {
            err << "haulroad: cannot read script '" << options.scriptPath << "': it " << why
                << std::endl;
            return 2;
        }
        std::vector<ScriptLine> lines;
        std::string error;
        if (!parseScript(text, lines, error)) {
            err << error << std::endl;
            return 2;
        }
        if (const int code = runner.run(lines, err); code != 0) return code;
    }
    // Reached only if the script did not fail. A script stopped by a closed window also returns 0,
    // and stopped() then keeps these frames from running.
    for (long i = 0; i < options.frames && !runner.stopped(); ++i) {
        runner.runFrame();
        if (options.quitRequested && options.quitRequested()) break;
    }
    return 0;
}
} // namespace

} // namespace engine
