// The driving HUD at the screen shapes of phones and desktops: every piece stays inside
// the window and no two pieces cover each other, so the road and every control stay
// visible and pressable whatever the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level_run.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"

namespace {

struct Piece {
    std::string path;
    engine::ScreenRect rect;
};

/// The outermost widgets that draw something (an image, or a text with words in it);
/// full-screen layers are looked through, as the player looks through them.
void collectPieces(const engine::GameObject& o, engine::Vec2 screen, std::vector<Piece>& out) {
    if (!o.activeInHierarchy()) return;
    const auto* image = o.getComponent<engine::Image>();
    const auto* text = o.getComponent<engine::Text>();
    const bool draws = (image && image->enabled()) || (text && !text->text.empty());
    engine::ScreenRect r;
    if (draws && engine::screenRectOf(o, screen, r)) {
        const bool fullScreen = r.w >= screen.x * 0.9f && r.h >= screen.y * 0.9f;
        if (!fullScreen) {
            out.push_back({o.path(), r});
            return;
        }
    }
    for (const engine::Transform* child : o.transform().children())
        collectPieces(child->gameObject(), screen, out);
}

bool overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    // A pixel of touching edges is not a cover.
    return a.x + 1 < b.x + b.w && b.x + 1 < a.x + a.w && a.y + 1 < b.y + b.h && b.y + 1 < a.y + a.h;
}

TEST(HudLayout, InsideTheWindowAndNotOverlappingAtEveryAspectRatio) {
    testing_support::LevelRun run(0);
    ASSERT_EQ(run.error, "");
    run.closeObjective();
    run.g.frames(30);
    const engine::GameObject* canvas = run.g.world->findWithTag("drvCanvas");
    ASSERT_NE(canvas, nullptr);
    for (const engine::Vec2 screen :
         {engine::Vec2(1280, 720), engine::Vec2(1920, 1080), engine::Vec2(960, 720),
          engine::Vec2(1024, 768), engine::Vec2(1680, 720), engine::Vec2(2560, 1080),
          engine::Vec2(2400, 1080)}) {
        const std::string shape =
            std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
        std::vector<Piece> pieces;
        collectPieces(*canvas, screen, pieces);
        ASSERT_GT(pieces.size(), 8u) << shape << ": the HUD shows its timer, pause and controls";
        for (const Piece& p : pieces) {
            EXPECT_GE(p.rect.x, 0) << shape << ": " << p.path;
            EXPECT_GE(p.rect.y, 0) << shape << ": " << p.path;
            EXPECT_LE(p.rect.x + p.rect.w, screen.x + 0.5f) << shape << ": " << p.path;
            EXPECT_LE(p.rect.y + p.rect.h, screen.y + 0.5f) << shape << ": " << p.path;
        }
        for (std::size_t i = 0; i < pieces.size(); ++i)
            for (std::size_t j = i + 1; j < pieces.size(); ++j)
                EXPECT_FALSE(overlap(pieces[i].rect, pieces[j].rect))
                    << shape << ": " << pieces[i].path << " covers " << pieces[j].path;
    }
}

} // namespace
