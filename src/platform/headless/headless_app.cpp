#include "platform/headless/headless_app.h"

#include <ostream>

#include "platform/core/text_file.h"
#include "platform/core/world.h"
#include "platform/headless/script_runner.h"

namespace engine {

int runHeadless(World& world, const HeadlessOptions& options, std::ostream& out,
                std::ostream& err) {
    ScriptRunner runner(world, options.frameStepSeconds, out);
    if (options.frame) runner.setFrameFunction(options.frame);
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
    for (long i = 0; i < options.frames && !runner.stopped(); ++i) {
        runner.runFrame();
        if (options.quitRequested && options.quitRequested()) break;
    }
    return 0;
}

} // namespace engine
