/*
 * Runs a program to completion and hands back its exit code and printed text. runChild does the
 * spawning, waiting and reading; runDemo sits on top, turning a mode name into a command line and
 * environment and repeating runs that the virtual display spoiled. windowMode finds a usable mode
 * by calling runDemo with a one-frame probe, and remembers the answer for the rest of the process.
 */
#include "child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace desktop_test {

namespace {

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    // Empty PATH entries are skipped, so the current directory is not searched through them.
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

} // namespace

ChildResult runChild(const std::vector<std::string>& argv,
                     const std::map<std::string, std::string>& env, int timeoutSeconds) {
    ChildResult result;
    std::map<std::string, std::string> vars;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const auto eq = entry.find('=');
        // Splits at the first '=', so a value may hold more of them: "A=b=c" gives A the value
        // "b=c".
        if (eq != std::string::npos) vars[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    for (const auto& [k, v] : env) {
        if (v.empty())
            vars.erase(k);
        else
            vars[k] = v;
    }
    std::vector<std::string> envStrings;
    for (const auto& [k, v] : vars)
        envStrings.push_back(k + "=" + v);
    // These arrays point into the strings' own buffers, so envStrings and argCopy must be complete
    // before this and stay unchanged until the spawn. Both arrays end in a null pointer, as exec
    // requires.
    std::vector<char*> envp, args;
    for (auto& s : envStrings)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> argCopy = argv;
    for (auto& s : argCopy)
        args.push_back(s.data());
    args.push_back(nullptr);

    // The name differs per test process, not per call, so calls within one process must not
    // overlap.
    const std::string outPath = (std::filesystem::temp_directory_path() /
                                 ("hr_desktop_child_" + std::to_string(getpid()) + ".txt"))
                                    .string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Must follow the open: descriptor 2 copies whatever 1 is by then, and sharing one file offset
    // keeps the two streams from overwriting each other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        result.output = "could not start " + argv[0];
        return result;
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    // WNOHANG gives 0 while the child still runs, so this polls every 20 ms until it ends or the
    // deadline passes.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // Reaps the killed child, so no zombie is left and status is filled in.
            waitpid(pid, &status, 0);
            result.output = "timed out\n";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::ifstream in(outPath);
    // Appended, so after a timeout the partial output follows the "timed out" line.
    result.output += std::string(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove(outPath);
    // A child ended by a signal, the timeout's SIGKILL included, keeps exitCode at -1.
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

std::optional<std::string> windowMode(std::string& why) {
    static std::optional<std::string> cached;
    static std::string cachedWhy;
    static bool probed = false;
    if (!probed) {
        probed = true;
        std::vector<std::string> probe = {DESKTOP_DEMO_EXE, "--frames", "1", "--size", "320x200"};
        if (onPath("xvfb-run") && onPath("Xvfb")) {
            if (runDemo("xvfb", probe).exitCode == 0)
                cached = "xvfb";
            else
                cachedWhy = "xvfb-run is installed but the demo could not open a window under it; ";
        } else {
            cachedWhy = "xvfb-run/Xvfb are not installed; ";
        }
        if (!cached) {
            const ChildResult r = runDemo("offscreen", probe);
            if (r.exitCode == 0)
                cached = "offscreen";
            else
                cachedWhy += "SDL's offscreen driver failed too: " + r.output;
        }
    }
    // Can be non-empty on success too: if offscreen works, it still tells why xvfb was passed
    // over.
    why = cachedWhy;
    return cached;
}

ChildResult runDemo(const std::string& mode, const std::vector<std::string>& args) {
    std::vector<std::string> argv;
    std::map<std::string, std::string> env = {{"SDL_AUDIODRIVER", "dummy"},
                                              {"ASAN_OPTIONS", "detect_leaks=0"}};
    if (mode == "xvfb") {
        // The screen settings stay one argument, because -s takes a single string of server
        // arguments.
        argv = {"xvfb-run", "-a", "-s", "-screen 0 1280x720x24"};
        env["SDL_VIDEODRIVER"] = "";
    } else {
        env["SDL_VIDEODRIVER"] = "offscreen";
        env["DISPLAY"] = "";
    }
    argv.insert(argv.end(), args.begin(), args.end());
    ChildResult r = runChild(argv, env);
    // Parallel test runs can race xvfb-run for a free display number; the loser's server
    // does not start. Now and then, on a busy machine, xvfb-run also fails to remove its
    // own temporary folder after the game has ended, and then exits 5 in place of the
    // game's code. Both are the machine, not the game: try again.
    auto xvfbFailed = [](const ChildResult& result) {
        return result.output.find("Xvfb failed to start") != std::string::npos ||
               result.output.find("xvfb-run: error: problem while cleaning up temporary") !=
                   std::string::npos;
    };
    // Up to three repeats, so four runs at most; the last result is returned even if it failed the
    // same way.
    for (int attempt = 0; attempt < 3 && mode == "xvfb" && xvfbFailed(r); ++attempt)
        r = runChild(argv, env);
    return r;
}

} // namespace desktop_test
