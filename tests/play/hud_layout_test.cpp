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
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/mirror_layout.h"
#include "ui_cover.h"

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

const engine::Vec2 kScreens[] = {{1280, 720}, {1920, 1080}, {960, 720},  {1024, 768},
                                 {1680, 720}, {2560, 1080}, {2400, 1080}};

TEST(HudLayout, InsideTheWindowAndNotOverlappingAtEveryAspectRatio) {
    testing_support::LevelRun run(0);
    ASSERT_EQ(run.error, "");
    run.closeObjective();
    run.g.frames(30);
    const engine::GameObject* canvas = run.g.world->findWithTag("drvCanvas");
    ASSERT_NE(canvas, nullptr);
    for (const engine::Vec2 screen : kScreens) {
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

// The side mirrors' pictures are laid over the 3D view by the renderer, not as widgets:
// in the chase and the cab view each must leave every HUD control in sight.
TEST(HudLayout, SideMirrorsCoverNoControlInEitherViewAtEveryAspectRatio) {
    testing_support::LevelRun run(0);
    ASSERT_EQ(run.error, "");
    run.closeObjective();
    run.g.frames(30);
    const engine::GameObject* canvas = run.g.world->findWithTag("drvCanvas");
    ASSERT_NE(canvas, nullptr);
    for (const engine::Vec2 screen : kScreens) {
        const std::string shape =
            std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
        std::vector<Piece> pieces;
        collectPieces(*canvas, screen, pieces);
        float scale = 0;
        engine::ScreenRect whole;
        ASSERT_TRUE(engine::screenRectOf(*canvas, screen, whole, &scale));
        EXPECT_NEAR(engine::hudScale(int(screen.x), int(screen.y)), scale, 1e-3f)
            << shape << ": the mirrors are placed against the HUD's own scale";
        for (const int view : {int(engine::ChaseCamera::Chase), int(engine::ChaseCamera::Cab)}) {
            for (const int side : {0, 1}) {
                const engine::MirrorRect m =
                    engine::mirrorRectOnScreen(view, side, int(screen.x), int(screen.y));
                // From the bottom left to the UI's top left, with the 4 px frame round it.
                const engine::ScreenRect r{m.x - 4, screen.y - m.y - m.h - 4, m.w + 8, m.h + 8};
                EXPECT_GE(r.x, 0) << shape;
                EXPECT_LE(r.x + r.w, screen.x) << shape;
                for (const Piece& p : pieces)
                    EXPECT_FALSE(overlap(r, p.rect))
                        << shape << (view == engine::ChaseCamera::Cab ? " cab" : " chase")
                        << " view: the " << (side ? "right" : "left") << " mirror covers "
                        << p.path;
            }
        }
    }
}

// On a trailer level the parking countdown counts down to "0" as the level is won: the
// win panel that opens then must cover it, not be drawn under it.
TEST(HudLayout, TheWinPanelCoversTheParkingCountdown) {
    testing_support::LevelRun run(3);
    ASSERT_EQ(run.error, "");
    run.closeObjective();
    run.g.frames(10);
    engine::GameObject* count = nullptr;
    // The level's own item group is the only one left after placement.
    for (const auto& o : run.g.world->objects())
        if (o->name() == "ParkCountdown" && o->transform().parent() &&
            o->transform().parent()->gameObject().activeInHierarchy())
            count = o.get();
    ASSERT_NE(count, nullptr);
    ASSERT_TRUE(run.gm && run.gm->levelCompleteMenu);
    count->setActive(true);
    run.gm->levelCompleteMenu->setActive(true);
    const engine::UiFrame frame = engine::buildUiFrame(*run.g.world, {1280, 720});
    int countAt = -1, panelAt = -1;
    for (int i = 0; i < int(frame.nodes.size()); ++i) {
        const engine::GameObject* o = frame.nodes[i].object;
        if (o == count) countAt = i;
        if (o == run.gm->levelCompleteMenu.get()) panelAt = i;
    }
    ASSERT_GE(countAt, 0);
    ASSERT_GE(panelAt, 0);
    EXPECT_LT(countAt, panelAt) << "the count is drawn over the win panel";
    // And the card hides it: a see-through card shows a faint box behind its title.
    EXPECT_TRUE(testing_support::solidlyCovered(frame, countAt, frame.nodes[countAt].rect))
        << "the parking countdown shows through the win panel";
}

} // namespace
