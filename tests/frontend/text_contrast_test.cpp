// Every word the shipped screens show on a solid panel or button reads at phone size:
// a contrast of at least 4.5:1 between the text and what it sits on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "frontend_fixture.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using frontend_test::ShippedWorld;

namespace {

double channel(float c) {
    return c <= 0.04045f ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double luminance(const engine::Color& c) {
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
std::string hex(const engine::Color& c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", int(std::lround(c.r * 255)),
                  int(std::lround(c.g * 255)), int(std::lround(c.b * 255)));
    return buf;
}
double contrast(const engine::Color& a, const engine::Color& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

/// The solid plain panel right under a text: its own object's or the nearest parent's
/// image. Null when that image is a picture or see-through (the 3D view shows through).
const engine::Image* backgroundOf(const engine::GameObject& o) {
    for (const engine::Transform* t = &o.transform(); t; t = t->parent()) {
        const auto* image = t->gameObject().getComponent<engine::Image>();
        if (!image) continue;
        if (image->sprite || image->color.a < 0.85f) return nullptr;
        return image;
    }
    return nullptr;
}

TEST(TextContrast, WordsOnSolidPanelsReadAtFourAndAHalfToOne) {
    for (const char* scene : {"startMenu", "Garage", "LevelSelection", "Gameplay"}) {
        ShippedWorld w;
        ASSERT_EQ(w.world->scenes().loadSceneNow(scene), "") << scene;
        w.world->frame(1.0f / 60);
        int checked = 0;
        for (const engine::Text* text : w.world->findObjectsOfType<engine::Text>(true)) {
            if (text->text.empty() || text->color.a < 0.5f) continue;
            const engine::Image* back = backgroundOf(*text->gameObject());
            if (!back) continue;
            ++checked;
            EXPECT_GE(contrast(text->color, back->color), 4.5)
                << scene << ": " << text->gameObject()->path() << " \"" << text->text << "\" "
                << hex(text->color) << " on " << hex(back->color);
        }
        EXPECT_GT(checked, 5) << scene;
    }
}

} // namespace
