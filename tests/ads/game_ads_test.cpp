// The promotion panel: pictures every 5 s of game time, the link of the picture on
// screen, the no-network panel offline.
#include <gtest/gtest.h>

#include "ads/game_ads.h"
#include <set>

#include "ads_fixture.h"
#include "platform/services/services.h"
#include "platform/ui/image.h"

using namespace testing_support;

namespace {

// Call build() before anything else: both pointers stay null until the scene is loaded, and
// shown() reads through them.
struct PromoWorld : AdsWorld {
    game::GameAds* promo = nullptr;
    engine::Image* image = nullptr;

    // Meant for up to three pictures: from index 2 on, each entry names the same texture, so
    // shown() could not tell a fourth from the third.
    void build(int pictures, bool random = false, int start = 0) {
        std::string textures, urls;
        for (int i = 0; i < pictures; ++i) {
            textures += std::string(i ? "," : "") + "\"textures/ads/house_" +
                        (i == 0   ? "garage"
                         : i == 1 ? "level1"
                                  : "level3") +
                        ".png\"";
            // Links are numbered like the pictures, so game2 belongs to picture 2 and a test can
            // tell which index was used.
            urls += std::string(i ? "," : "") + "\"https://haulroad.example.org/game" +
                    std::to_string(i) + "\"";
        }
        // A failed ASSERT leaves only build(), not the test that called it, and the pointers then
        // stay null.
        ASSERT_EQ(load(R"({"objects": [
            {"name": "Net", "components": [{"type": "ConnectionavailabiltyModified",
                                            "fields": {"NonetworkPanel": {"ref": "nonet"}}}]},
            {"name": "NoNetwork", "id": "nonet", "active": false},
            {"name": "Promo", "components": [{"type": "Image"}, {"type": "GameAds", "fields": {
              "AllAdsTextures": [)" +
                       textures + R"(], "AllGamesURL": [)" + urls + R"(], "GameIndex": )" +
                       std::to_string(start) + R"(, "RandomMode": )" + (random ? "true" : "false") +
                       "}}]}]}"),
                  "");
        promo = world->findObjectOfType<game::GameAds>();
        image = promo->gameObject()->getComponent<engine::Image>();
        frames(1);
    }
    // Gives the index of the first list entry whose sprite is on the image, or -1 when the image
    // holds something else, such as the scene's own picture.
    int shown() const {
        for (int i = 0; i < static_cast<int>(promo->AllAdsTextures.size()); ++i)
            if (image->sprite == promo->AllAdsTextures[static_cast<std::size_t>(i)]) return i;
        return -1;
    }
};

TEST(GameAds, RotationShowsTheNextPictureEveryFiveSecondsAndWraps) {
    PromoWorld w;
    w.build(3);
    EXPECT_EQ(w.shown(), -1) << "until the first turn the scene's own picture stays";
    std::vector<int> seen;
    // The index moves on before the picture is set: from 0 the turns give 1, 2, then 0 by
    // wrapping, then 1.
    for (int i = 0; i < 4; ++i) {
        w.seconds(5);
        seen.push_back(w.shown());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
    w.world->time().setTimeScale(0);
    // Twelve seconds of frames would hold two turns at normal speed and move picture 1 to 0, so an
    // unchanged 1 proves that the rotation follows scaled time.
    w.seconds(12);
    EXPECT_EQ(w.shown(), 1) << "a paused game stops the rotation";
}

TEST(GameAds, OnePictureAlwaysShowsItselfAndRandomModeReachesEveryPicture) {
    PromoWorld one;
    one.build(1);
    // Long enough for two turns; with a single picture each one wraps back to index 0.
    one.seconds(10.1f);
    EXPECT_EQ(one.shown(), 0);
    std::set<int> picked;
    PromoWorld r;
    r.build(3, true);
    // If the three pictures are equally likely, the chance that 60 draws miss one of them is below
    // one in a billion. The set also exposes an index outside 0 to 2.
    for (int i = 0; i < 60; ++i) {
        r.promo->ShowRandomAds();
        picked.insert(r.promo->GameIndex);
    }
    EXPECT_EQ(picked, (std::set<int>{0, 1, 2}));
}

TEST(GameAds, DownloadOpensTheLinkOnScreenOrTheNoNetworkPanelOffline) {
    PromoWorld w;
    w.build(3, false, 2);
    w.promo->DownloadBtnClick();
    auto& services = engine::servicesOf(*w.world);
    ASSERT_EQ(services.openedUrls().size(), 1u);
    EXPECT_EQ(services.openedUrls()[0], "https://haulroad.example.org/game2")
        << "before the first turn: the scene's starting picture";
    services.setInternetReachable(false);
    w.promo->DownloadBtnClick();
    // The count stays at 1 from the online click, so the offline click opened no link.
    EXPECT_EQ(services.openedUrls().size(), 1u);
    EXPECT_TRUE(w.active("NoNetwork"));
    // The no-network panel also stops game time, which halts the rotation behind it.
    EXPECT_EQ(w.world->time().timeScale(), 0);
}

TEST(GameAds, NoPicturesShowsNothingAndDoesNotFail) {
    PromoWorld w;
    w.build(0);
    // Six seconds go past the first turn at 5 s, where wrapping an index by the size of an empty
    // list would divide by zero.
    w.seconds(6);
    EXPECT_EQ(w.image->sprite, nullptr);
}

} // namespace
