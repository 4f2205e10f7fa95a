/*
 * Checks the services object of a world: which links may be opened, what reaches the opener and
 * the log, sharing, the quit flag, reachability and the back key. Tests of the link calls put a
 * callback in place of the opener and look at what it received. Tests of the system opener change
 * PATH instead, so that the real spawning code runs against a small script named xdg-open, or
 * finds no program at all.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/core/world.h"
#include "platform/services/services.h"

using namespace engine;

namespace {

TEST(OpenUrl, OnlyWellFormedHttpAndHttpsLinksAreOpenable) {
    struct Case {
        const char* url;
        bool ok;
    };
    const Case cases[] = {
        {"https://example.com/store?id=com.haulroad.game", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/", true},
        {"https://example.com/x@y", true},     // an @ after the host is only a path
        {"https://user@example.com/x", false}, // user info: shows one name, opens another
        {"https://good.example@evil.example/", false},
        {"https://good.example\\@evil.example/", false},
        {"https://example.com/\u202Emoc.elgoog", false}, // right-to-left override
        {"https://exa\u200Fmple.com/", false},           // right-to-left mark
        {"https://example.com/\u2066x\u2069", false},    // isolates
        {"https://example.com/caf\u00E9", true},         // other non-ASCII is left alone
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=com.haulroad.game", false},
        {"ftp://example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.com/a b", false},      // would read as two arguments to some openers
        {"https://example.com/\n--help", false}, // control characters
        {"-https://example.com", false},         // would read as an option
        {"", false},
        {"example.com", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isOpenableUrl(c.url), c.ok) << c.url;
}

struct ServicesFixture {
    World world;
    // Refers to an object obtained from world, so world has to be declared first.
    Services& services = servicesOf(world);
    std::vector<std::string> opened;
    ServicesFixture() {
        // The callback captures this, so a copied or moved fixture would still record into the
        // original object. Returning true reports the link as opened without starting anything.
        services.urlOpener = [this](const std::string& url, std::string&) {
            opened.push_back(url);
            return true;
        };
    }
    // Matches part of a line, so a test need not know the full log text.
    bool logged(const std::string& part) {
        for (const auto& l : world.log().lines())
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST(OpenUrl, RefusedLinksNeverReachTheOpenerAndAreLogged) {
    ServicesFixture f;
    EXPECT_FALSE(f.services.openUrl("file:///home"));
    EXPECT_TRUE(f.opened.empty());
    EXPECT_TRUE(f.logged("refused to open 'file:///home'"));
    EXPECT_TRUE(f.services.openUrl("https://example.com/privacy"));
    // Comparing the whole list shows that the accepted link arrived once and the refused one not
    // at all.
    EXPECT_EQ(f.opened, (std::vector<std::string>{"https://example.com/privacy"}));
}

TEST(OpenUrl, StoreLinkCompletedWithThePackageIdentifier) {
    ServicesFixture f;
    EXPECT_EQ(f.services.packageIdentifier(), "com.haulroad.game");
    f.services.setPackageIdentifier("com.example.truck");
    // The caller builds the link from packageIdentifier(), so the identifier has to be set before
    // the link is put together.
    f.services.openUrl("https://play.example.com/store/apps/details?id=" +
                       f.services.packageIdentifier());
    EXPECT_EQ(f.opened.back(), "https://play.example.com/store/apps/details?id=com.example.truck");
}

TEST(OpenUrl, OpenerFailureIsReportedAndDefaultOnlyLogs) {
    World world;
    Services& s = servicesOf(world);
    // No opener is set at this point, and the call still succeeds and counts the link as opened.
    EXPECT_TRUE(s.openUrl("https://example.com")) << "headless: logged, nothing spawned";
    EXPECT_EQ(s.openedUrls().size(), 1u);
    // The text the opener puts into error has to turn up both in the log line and in the notice
    // for the player.
    s.urlOpener = [](const std::string&, std::string& error) {
        error = "no browser";
        return false;
    };
    EXPECT_FALSE(s.openUrl("https://example.com"));
    EXPECT_EQ(world.log().lines().back().text, "could not open 'https://example.com': no browser");
    EXPECT_EQ(s.openedUrls().size(), 1u) << "a link that failed is not counted as opened";
    EXPECT_EQ(s.playerNotice(), "The link could not be opened: no browser");
    EXPECT_EQ(s.playerNoticeCount(), 1);
}

// A stand-in xdg-open on PATH: it chatters on both streams and exits with `code`.
class FakeOpener : public ::testing::Test {
  protected:
    void install(int code) {
        // The process id and the test name keep test processes that run at the same time out of
        // each other's folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("hr_opener_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        const auto script = dir_ / "xdg-open";
        // The stream is a temporary, so the script is written and closed when this statement ends.
        // Starting a script that is still open for writing can fail on Linux.
        std::ofstream(script)
            << "#!/bin/sh\necho 'opener says hello'\necho 'gio: no handler' >&2\nexit " << code
            << "\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
        // The folder goes in front, so the search finds this script before an installed xdg-open,
        // while other programs are still found behind it.
        setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath_.c_str(), 1);
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
    std::string oldPath_;
};

TEST_F(FakeOpener, FailingOpenerIsAFailureAndStaysOffTheTerminal) {
    install(3);
    std::string error;
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    const bool opened = spawnSystemOpener("https://example.com", error);
    // The capture works on the file descriptors, so it would also catch what the child process
    // prints. Both streams are handed back before the first check, which lets a failure message
    // reach the terminal.
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(opened);
    EXPECT_NE(error.find("no browser"), std::string::npos) << error;
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "");
}

TEST_F(FakeOpener, OpenerThatSucceedsOpens) {
    install(0);
    std::string error;
    EXPECT_TRUE(spawnSystemOpener("https://example.com", error)) << error;
    // Opening the script again truncates it, so the same path now exits with 4, and the error must
    // name that code.
    install(4);
    EXPECT_FALSE(spawnSystemOpener("https://example.com", error));
    EXPECT_NE(error.find("exit 4"), std::string::npos) << error;
}

TEST(Services, QuitFlagReachabilityAndBackKey) {
    World world;
    registerServices(world);
    Services& s = servicesOf(world);
    EXPECT_FALSE(s.quitRequested());
    s.quit();
    EXPECT_TRUE(s.quitRequested());
    EXPECT_TRUE(s.internetReachable());
    s.setInternetReachable(false); // --offline
    EXPECT_FALSE(s.internetReachable());
    world.input().setKey("escape", true);
    // The key changes before the frame runs. backKeyDown() is true just for the frame in which the
    // key went down, while backKey() stays true as long as it is held, as the second frame shows.
    world.frame(0.02f);
    EXPECT_TRUE(s.backKeyDown());
    EXPECT_TRUE(s.backKey());
    world.frame(0.02f);
    EXPECT_FALSE(s.backKeyDown());
    EXPECT_TRUE(s.backKey()) << "still held";
}

TEST(Services, OnePerWorld) {
    World a, b;
    servicesOf(a).quit();
    EXPECT_FALSE(servicesOf(b).quitRequested());
    // The services of a are already in use here, so registering must still end with servicesOf and
    // the world's system lookup giving the same object.
    registerServices(a);
    EXPECT_EQ(&servicesOf(a), a.system<Services>());
}

TEST(Share, GoesToTheHandlerAndIsAlwaysLogged) {
    ServicesFixture f;
    f.services.share("Haulroad\nhttps://example.com");
    // The shared text has two lines, and the check looks for the first one after the prefix. With
    // no handler set, the log is the only place where the text shows up.
    EXPECT_TRUE(f.logged("share (no share target on this platform): Haulroad"));
    std::string copied;
    f.services.shareHandler = [&](const std::string& text) {
        copied = text;
        return true;
    };
    f.services.share("Try this truck game");
    EXPECT_EQ(copied, "Try this truck game");
    EXPECT_TRUE(f.logged("shared (copied to the clipboard): Try this truck game"));
    // A handler that returns false must be logged as a failure and not as shared.
    f.services.shareHandler = [](const std::string&) { return false; };
    f.services.share("again");
    EXPECT_TRUE(f.logged("share failed: again"));
}

} // namespace

namespace {

// A stand-in opener on PATH records its arguments, so the real browser is never started.
TEST(SystemOpener, LinkIsOneArgumentAndNoShellReadsIt) {
    auto dir =
        std::filesystem::temp_directory_path() / ("hr_fake_opener_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto record = dir / "args.txt";
    // Process ids are reused, so a record left by an earlier run could otherwise be taken for this
    // run's result.
    std::filesystem::remove(record);
    auto script = dir / "xdg-open";
    // The script writes the number of its arguments, a bar and the first argument. A link passed
    // whole gives "1|" followed by the link, and a split one gives a higher count.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << record.string()
                          << "'\n";
    chmod(script.c_str(), 0755);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

    // A shell would end the command at the semicolon, turn ${IFS} into a blank and run touch,
    // leaving a file named pwned in the current folder. The check for that file below relies on
    // this.
    const std::string url = "https://example.com/?q=1;touch${IFS}pwned&x=$(id)";
    ASSERT_TRUE(isOpenableUrl(url));
    std::string error;
    EXPECT_TRUE(spawnSystemOpener(url, error)) << error;
    std::string got;
    // The test does not count on the script having finished when spawnSystemOpener returns. An
    // empty or missing record means not yet, and 1000 waits of 10 ms make up the limit.
    for (int i = 0; i < 1000 && got.empty(); ++i) { // up to 10 s on a busy machine
        std::ifstream in(record);
        std::stringstream ss;
        ss << in.rdbuf();
        got = ss.str();
        if (got.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_EQ(got, "1|" + url);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "pwned"));
    std::filesystem::remove_all(dir);
}

TEST(SystemOpener, MissingOpenerIsAnErrorNotACrash) {
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // No program can be found in a folder that does not exist, so starting the opener has to fail,
    // and the error must name xdg-open.
    setenv("PATH", "/nonexistent", 1);
    std::string error;
    bool ok = spawnSystemOpener("https://example.com", error);
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find("xdg-open"), std::string::npos);
}

} // namespace
