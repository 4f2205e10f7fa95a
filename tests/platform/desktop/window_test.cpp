// The real window: the demo scene drawn under Xvfb (or SDL's offscreen driver), its
// screenshot checked where the sky, the truck and the HUD should be; window events and
// the no-display path run in child processes so a crash shows as a failed test.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <stb_image.h>

#include "child_process.h"

namespace desktop_test {
namespace {

struct Rgb {
    int r, g, b;
};

class Png {
  public:
    explicit Png(const std::string& path) { data_ = stbi_load(path.c_str(), &w_, &h_, &n_, 3); }
    ~Png() { stbi_image_free(data_); }
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;
    bool ok() const { return data_ != nullptr; }
    int width() const { return w_; }
    int height() const { return h_; }
    Rgb at(int x, int y) const {
        const unsigned char* p = data_ + (std::size_t(y) * w_ + x) * 3;
        return {p[0], p[1], p[2]};
    }

  private:
    unsigned char* data_ = nullptr;
    int w_ = 0, h_ = 0, n_ = 0;
};

std::ostream& operator<<(std::ostream& o, const Rgb& c) {
    return o << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

class DesktopWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        const auto found = windowMode(why);
        if (!found) GTEST_SKIP() << "no way to open a window here: " << why;
        mode = *found;
    }
    std::string tempFile(const std::string& name) {
        return (std::filesystem::temp_directory_path() /
                (name + "_" + std::to_string(::getpid()) + ".png"))
            .string();
    }
    ChildResult demo(std::vector<std::string> args) {
        args.insert(args.begin(), DESKTOP_DEMO_EXE);
        return runDemo(mode, args);
    }
    std::string mode;
};

TEST_F(DesktopWindow, DemoScreenshotShowsSkyTruckAndHud) {
    const std::string shot = tempFile("hr_demo");
    const ChildResult r = demo({"--size", "1280x720", "--frames", "20", "--fixed-step", "0.0166667",
                                "--screenshot", shot});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    Png png(shot);
    ASSERT_TRUE(png.ok()) << "no PNG at " << shot << "\n" << r.output;
    ASSERT_EQ(png.width(), 1280);
    ASSERT_EQ(png.height(), 720);

    // Not blank: many different colours across the picture.
    std::set<int> colours;
    for (int y = 0; y < 720; y += 8)
        for (int x = 0; x < 1280; x += 8) {
            const Rgb c = png.at(x, y);
            colours.insert((c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3));
        }
    EXPECT_GT(colours.size(), 100u);

    // The sky fills the top corners (the camera looks a little down, over the horizon).
    for (const auto& [x, y] : {std::pair{40, 30}, std::pair{900, 60}, std::pair{300, 120}}) {
        const Rgb c = png.at(x, y);
        EXPECT_GT(c.b, 150) << "sky at " << x << "," << y << " is " << c;
        EXPECT_GT(c.b, c.r + 20) << "sky at " << x << "," << y << " is " << c;
    }
    // The truck's yellow container in the middle, grass beside the road.
    const Rgb container = png.at(640, 380);
    EXPECT_GT(container.r, 180) << container;
    EXPECT_GT(container.g, 120) << container;
    EXPECT_LT(container.b, 80) << container;
    const Rgb grass = png.at(150, 450);
    EXPECT_GT(grass.g, grass.r) << grass;
    EXPECT_GT(grass.g, grass.b + 40) << grass;

    // The deep orange pause button where the HUD puts it (top right, 96 px, 24 px in),
    // white pause bars on it, and the countdown's white digits on the dark timer panel.
    const Rgb pause = png.at(1172, 36);
    EXPECT_GT(pause.r, 170) << pause;
    EXPECT_GT(pause.g, 40) << pause;
    EXPECT_LT(pause.g, 100) << pause;
    EXPECT_LT(pause.b, 50) << pause;
    int white = 0;
    for (int x = 1160; x < 1256; ++x) {
        const Rgb c = png.at(x, 72);
        if (c.r > 230 && c.g > 230 && c.b > 230) ++white;
    }
    EXPECT_GE(white, 4) << "the pause label's bars";
    int digitPixels = 0, panelPixels = 0;
    for (int y = 20; y < 86; ++y)
        for (int x = 530; x < 750; ++x) {
            const Rgb c = png.at(x, y);
            if (c.r > 220 && c.g > 220 && c.b > 220) ++digitPixels;
            if (c.r < 90 && c.g < 100 && c.b < 120) ++panelPixels;
        }
    EXPECT_GT(digitPixels, 300) << "countdown text";
    EXPECT_GT(panelPixels, 5000) << "timer panel";
    std::filesystem::remove(shot);
}

TEST_F(DesktopWindow, QualityLevelsChangeShadowsResolutionAndDrawDistance) {
    const std::string low = tempFile("hr_low"), high = tempFile("hr_high");
    std::vector<ChildResult> runs;
    // Levels are listed best first: 0 is High, 2 is Low.
    for (const auto& [level, file] : {std::pair{"2", low}, std::pair{"0", high}}) {
        runs.push_back(demo({"--size", "1280x720", "--frames", "5", "--fixed-step", "0.0166667",
                             "--quality", level, "--screenshot", file}));
        ASSERT_EQ(runs.back().exitCode, 0) << runs.back().output;
    }
    Png lo(low), hi(high);
    ASSERT_TRUE(lo.ok() && hi.ok());
    // The truck's shadow falls on the road to its left and behind it: darker with shadows.
    auto brightness = [](Rgb c) { return c.r + c.g + c.b; };
    const Rgb shadowHigh = hi.at(520, 470), shadowLow = lo.at(520, 470);
    EXPECT_LT(brightness(shadowHigh) + 60, brightness(shadowLow))
        << "high " << shadowHigh << ", low " << shadowLow;
    // The low level draws fewer pixels and stretches them: sharp edges get soft, so rows
    // across the truck's container edges hold more in-between shades. A band of rows, not
    // one: where a single edge lands on a pixel boundary shifts with the truck's pose.
    auto shades = [](const Png& p) {
        std::size_t total = 0;
        for (int y = 330; y <= 370; ++y) {
            std::set<int> s;
            for (int x = 540; x < 740; ++x) {
                const Rgb c = p.at(x, y);
                s.insert(c.r << 16 | c.g << 8 | c.b);
            }
            total += s.size();
        }
        return total;
    };
    EXPECT_GT(shades(lo), shades(hi));
    // And the low level draws less far: more of the scene is left out.
    auto counts = [](const ChildResult& r, int& drawn, int& culled, int& shadows) {
        const auto at = r.output.find("desktop: last frame drew ");
        return at != std::string::npos &&
               std::sscanf(r.output.c_str() + at,
                           "desktop: last frame drew %d meshes (%d culled, %d shadows)", &drawn,
                           &culled, &shadows) == 3;
    };
    int loDrawn = 0, loCulled = 0, loShadows = 0, hiDrawn = 0, hiCulled = 0, hiShadows = 0;
    ASSERT_TRUE(counts(runs[0], loDrawn, loCulled, loShadows)) << runs[0].output;
    ASSERT_TRUE(counts(runs[1], hiDrawn, hiCulled, hiShadows)) << runs[1].output;
    EXPECT_GT(loCulled, hiCulled);
    EXPECT_LT(loDrawn, hiDrawn);
    EXPECT_EQ(loShadows, 0);
    EXPECT_GT(hiShadows, 100);
    std::filesystem::remove(low);
    std::filesystem::remove(high);
}

TEST_F(DesktopWindow, FullscreenToggleFocusChangesAndClosingTheWindow) {
    const ChildResult r = demo({"--size", "640x360", "--frames", "200", "--script-window-events"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    const auto lost = r.output.find("focus lost");
    ASSERT_NE(lost, std::string::npos) << r.output;
    EXPECT_NE(r.output.find("focus gained", lost), std::string::npos) << r.output;
    const auto on = r.output.find("desktop: fullscreen on");
    ASSERT_NE(on, std::string::npos) << r.output;
    EXPECT_NE(r.output.find("desktop: fullscreen off", on), std::string::npos) << r.output;
    // The close request came at frame 9, long before the 200 asked for.
    EXPECT_NE(r.output.find("frames run: 9\n"), std::string::npos) << r.output;
}

TEST_F(DesktopWindow, WindowResizesWithTheSizeOption) {
    const std::string shot = tempFile("hr_small");
    const ChildResult r = demo({"--size", "800x450", "--frames", "3", "--screenshot", shot});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    Png png(shot);
    ASSERT_TRUE(png.ok());
    EXPECT_EQ(png.width(), 800);
    EXPECT_EQ(png.height(), 450);
    // The HUD scales with the screen: the pause button is still in the top-right corner.
    const Rgb pause = png.at(800 - 24 * 800 / 1280 - 10, 24 * 450 / 720 + 10);
    EXPECT_GT(pause.r, 170) << pause;
    EXPECT_LT(pause.g, 100) << pause;
    EXPECT_LT(pause.b, 50) << pause;
    std::filesystem::remove(shot);
}

/// How far the demo truck went along the road (+Z), from the demo's last line.
float truckForward(const ChildResult& r) {
    const auto at = r.output.find("truck at: ");
    if (at == std::string::npos) return -1000;
    float x = 0, y = 0, z = 0;
    std::sscanf(r.output.c_str() + at, "truck at: %f %f %f", &x, &y, &z);
    return z;
}

TEST_F(DesktopWindow, TheOnScreenGasPedalAndTheUpKeyDriveTheTruck) {
    // A small window: the HUD scales with it, and four runs of 150 frames at full size
    // would take minutes under a software renderer.
    const std::vector<std::string> common = {"--size", "640x360",      "--frames",
                                             "150",    "--fixed-step", "0.0166667"};
    auto run = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = common;
        args.insert(args.end(), extra.begin(), extra.end());
        return demo(args);
    };
    const ChildResult idle = run({});
    // A finger on the gas pedal (bottom-right: 140 x 170 at 30 px from the corner of a
    // 1280 x 720 screen, half that here).
    const ChildResult touched = run({"--touch", "590,302@2"});
    const ChildResult keyed = run({"--hold-up", "2"});
    // A press on empty ground: no widget takes it, and it must not drive either.
    const ChildResult missed = run({"--touch", "320,100@2"});
    for (const ChildResult* r : {&idle, &touched, &keyed, &missed})
        ASSERT_EQ(r->exitCode, 0) << r->output;
    // Fixed steps make the runs repeatable: the idle truck only settles on its springs,
    // and a press that no widget took changes nothing at all.
    EXPECT_NEAR(truckForward(missed), truckForward(idle), 0.01f) << missed.output;
    // A heavy truck pulls away slowly, and the demo's truck spends its first second
    // bouncing onto its springs: a few tenths of a metre in the 2.5 s, well clear of the
    // idle run (the runs repeat to the centimetre).
    EXPECT_GT(truckForward(touched), truckForward(idle) + 0.1f) << touched.output;
    EXPECT_GT(truckForward(keyed), truckForward(idle) + 0.1f) << keyed.output;
}

TEST(DesktopWithoutDisplay, SaysSoInOneLineAndExitsNonZero) {
    const ChildResult r =
        runChild({DESKTOP_DEMO_EXE, "--frames", "5"}, {{"DISPLAY", ""},
                                                       {"WAYLAND_DISPLAY", ""},
                                                       {"SDL_VIDEODRIVER", ""},
                                                       {"SDL_AUDIODRIVER", "dummy"},
                                                       {"ASAN_OPTIONS", "detect_leaks=0"}});
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("no display found"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("frames run: 0"), std::string::npos)
        << "the world never ran: " << r.output;
}

TEST_F(DesktopWindow, AScreenshotThatCannotBeWrittenFailsTheRunClearly) {
    const ChildResult r = demo({"--frames", "2", "--screenshot", "/nonexistent-folder/shot.png"});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("/nonexistent-folder/shot.png"), std::string::npos) << r.output;
}

// The game itself plays a script in its window: each frame drawn, the last one saved.
TEST_F(DesktopWindow, TheGamePlaysAScriptInItsWindow) {
#ifndef HAULROAD_GAME_EXE
    GTEST_SKIP() << "the game is not part of this build";
#else
    const std::string dir = tempFile("hr_game_script");
    std::filesystem::create_directories(dir);
    const std::string shot = dir + "/menu.png", passing = dir + "/menu.script",
                      failing = dir + "/wrong.script";
    std::ofstream(passing) << "expect scene splash\nwait 4.2\nexpect scene startMenu\n"
                              "wait 1.5\nexpect active Canvas/MainPanel true\n";
    std::ofstream(failing) << "expect scene Garage\n";
    auto game = [&](const std::string& script, std::vector<std::string> extra) {
        // No ad fills: the menu's splash ad would cover the button this test looks at.
        std::vector<std::string> args = {
            HAULROAD_GAME_EXE, "--profile", dir,     "--script", script,
            "--step",          "0.05",      "--ads", "none"};
        args.insert(args.end(), extra.begin(), extra.end());
        return runDemo(mode, args);
    };

    const ChildResult ok = game(passing, {"--frames", "2", "--screenshot", shot});
    ASSERT_EQ(ok.exitCode, 0) << ok.output;
    Png png(shot);
    ASSERT_TRUE(png.ok()) << ok.output;
    const Rgb play = png.at(450, 330); // the menu's deep orange play button
    EXPECT_GT(play.r, 170) << play;
    EXPECT_GT(play.g, 40) << play;
    EXPECT_LT(play.g, 100) << play;
    EXPECT_LT(play.b, 50) << play;

    const ChildResult bad = game(failing, {});
    EXPECT_EQ(bad.exitCode, 1) << bad.output;
    EXPECT_NE(bad.output.find("script:1: expected scene Garage, got splash"), std::string::npos)
        << bad.output;
    std::filesystem::remove_all(dir);
#endif
}

} // namespace
} // namespace desktop_test
