// The shipped truck bodies, seen from the side against the sky, show a truck's outline:
// a cab lower or shorter than the load, a chassis and bumpers. A body of boxes in one
// block would fill its bounding rectangle; a primitive box in the same picture shows
// that the measure reads a rectangle as one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stb_image.h>
#include <string>
#include <vector>

#include "child_process.h"

namespace desktop_test {
namespace {

namespace fs = std::filesystem;

const char* kBodies[] = {"truck_hauler", "truck_nomad", "truck_ranger", "truck_titan",
                         "truck_phantom"};

/// Sky, sun and a camera 55 m off to the side; with `trucks`, the five bodies in a row
/// along Z and a red box of a truck's size beside them.
std::string scene(bool trucks) {
    std::string s = R"({"objects": [
 {"name": "Sky", "components": [{"type": "RenderSettings", "fields": {"skyColor": "#7fb2ff",
   "ambientColor": "#5a6678", "fog": false}}]},
 {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light", "fields": {"shadows": false}}]},
 {"name": "Camera", "position": [-55, 1.5, 0], "rotation": [0, 90, 0],
  "components": [{"type": "Camera", "fields": {"fieldOfView": 30}}]})";
    if (trucks) {
        for (int i = 0; i < 5; ++i)
            s += ",\n {\"prefab\": \"models/" + std::string(kBodies[i]) + ".glb\", \"name\": \"T" +
                 std::to_string(i) + "\", \"position\": [0, 0, " + std::to_string(-40 + 16 * i) +
                 "]}";
        s += R"(,
 {"name": "Box", "position": [0, 2, 40], "components": [{"type": "MeshRenderer", "fields": {
   "size": [2.5, 3, 9], "color": "#d03030"}}]})";
    }
    return s + "\n]}";
}

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const { return &rgb[(std::size_t(y) * w + x) * 3]; }
};

Picture load(const std::string& file) {
    Picture p;
    int n = 0;
    if (unsigned char* data = stbi_load(file.c_str(), &p.w, &p.h, &n, 3)) {
        p.rgb.assign(data, data + std::size_t(p.w) * p.h * 3);
        stbi_image_free(data);
    }
    return p;
}

/// One object's outline: the columns it covers and how much of its bounding rectangle
/// it fills.
struct Outline {
    int left = 0, right = 0, top = 0, bottom = 0;
    double fill = 0;
    bool red = false;
};

/// The outlines in `shot` where it differs from `empty`, split by empty columns.
std::vector<Outline> outlines(const Picture& shot, const Picture& empty) {
    auto covered = [&](int x, int y) {
        const unsigned char *a = shot.at(x, y), *b = empty.at(x, y);
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 30;
    };
    std::vector<Outline> found;
    for (int x = 0; x < shot.w;) {
        auto columnUsed = [&](int col) {
            for (int y = 0; y < shot.h; ++y)
                if (covered(col, y)) return true;
            return false;
        };
        if (!columnUsed(x)) {
            ++x;
            continue;
        }
        Outline o;
        o.left = x;
        while (x < shot.w && columnUsed(x))
            ++x;
        o.right = x;
        o.top = shot.h;
        long pixels = 0, reds = 0;
        for (int cx = o.left; cx < o.right; ++cx)
            for (int y = 0; y < shot.h; ++y)
                if (covered(cx, y)) {
                    ++pixels;
                    o.top = std::min(o.top, y);
                    o.bottom = std::max(o.bottom, y + 1);
                    const unsigned char* c = shot.at(cx, y);
                    reds += c[0] > c[1] + 60 && c[0] > c[2] + 60;
                }
        o.fill = double(pixels) / double((o.right - o.left) * (o.bottom - o.top));
        o.red = reds * 2 > pixels;
        found.push_back(o);
    }
    return found;
}

TEST(TruckOutline, EveryBodyFromTheSideIsNotARectangle) {
    std::string why;
    const auto mode = windowMode(why);
    if (!mode) GTEST_SKIP() << "no way to open a window here: " << why;
    const fs::path root =
        fs::temp_directory_path() / ("hr_truck_outline_" + std::to_string(::getpid()));
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "models");
    for (const char* body : kBodies)
        fs::copy_file(fs::path(HAULROAD_ASSET_DIR) / "models" / (std::string(body) + ".glb"),
                      root / "models" / (std::string(body) + ".glb"),
                      fs::copy_options::overwrite_existing);
    std::ofstream(root / "scenes/trucks.json") << scene(true);
    std::ofstream(root / "scenes/empty.json") << scene(false);
    auto shoot = [&](const std::string& name) {
        const std::string shot = (root / (name + ".png")).string();
        const ChildResult r =
            runDemo(*mode, {DESKTOP_DEMO_EXE, "--asset-root", root.string(), "--scene", name,
                            "--size", "1280x360", "--frames", "2", "--screenshot", shot});
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return load(shot);
    };
    const Picture trucks = shoot("trucks"), empty = shoot("empty");
    ASSERT_EQ(trucks.w, 1280);
    ASSERT_EQ(empty.w, 1280);
    const std::vector<Outline> found = outlines(trucks, empty);
    ASSERT_EQ(found.size(), 6u) << "five bodies and the box, each apart";
    int boxes = 0;
    for (const Outline& o : found) {
        EXPECT_GT(o.right - o.left, 60) << "at x " << o.left; // big enough to judge
        if (o.red) {
            ++boxes;
            EXPECT_GT(o.fill, 0.95) << "the box fills its rectangle";
        } else {
            EXPECT_LT(o.fill, 0.85) << "the body at x " << o.left << " is a block";
        }
    }
    EXPECT_EQ(boxes, 1);
    std::error_code ec;
    fs::remove_all(root, ec);
}

} // namespace
} // namespace desktop_test
