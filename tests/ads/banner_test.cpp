// Banners sit at their edge once loaded and stay off the driving screen.
#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "platform/ui/rect_transform.h"

using namespace testing_support;
using engine::ads::FillRule;

namespace {

TEST(Banners, AConfiguredBannerShowsAtItsEdgeButNeverOverTheDrivingScreen) {
    AdsWorld w;
    w.plan({{"admob", FillRule::Kind::Always}});
    ASSERT_EQ(
        w.loadMediation(R"([])",
                        R"(, {"name": "Hud", "tag": "drvCanvas", "id": "hud", "active": false})")
            .size(),
        0u);
    game::AdManager* m = w.manager();
    // Position and size are set before the banner is initialised, because the checks below expect
    // it to be created with them.
    m->admobBannerPosition = engine::ads::AdMobPosition::Top;
    m->admobBannerSize = game::BannerSize::Banner;
    m->ShowBanner(); // no banner requested at start-up: nothing to show
    EXPECT_EQ(m->adMob->bannerView, nullptr);
    m->initAdmobBanner = false;
    m->initializeAdmobBanner();
    // Half a second covers the 0.2 s load of the plan.
    w.seconds(0.5f);
    ASSERT_TRUE(w.active("AdOverlay/Banners/Banner0"));
    auto* rect = w.at("AdOverlay/Banners/Banner0")->getComponent<engine::RectTransform>();
    EXPECT_EQ(rect->anchorMin, engine::Vec2(0.5f, 1)) << "at the top edge";
    EXPECT_EQ(rect->sizeDelta, engine::Vec2(320, 50));
    w.at("Hud")->setActive(true);
    w.frames(1);
    EXPECT_FALSE(w.active("AdOverlay/Banners/Banner0")) << "kept off the driving controls";
    // The driving screen goes off before HideBanner, so the banner's absence below can only come
    // from the hide call.
    w.at("Hud")->setActive(false);
    m->HideBanner();
    w.frames(1);
    EXPECT_FALSE(w.active("AdOverlay/Banners/Banner0"));
    m->ShowBanner();
    // One frame is far shorter than the 0.2 s load, so the banner seen here is the one loaded
    // earlier, shown again without a new request.
    w.frames(1);
    EXPECT_TRUE(w.active("AdOverlay/Banners/Banner0"));
}

} // namespace
