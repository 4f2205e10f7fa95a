/*
 * Plays one clip on a widget with an image and a text, and checks partway and at the end that the
 * fade and the slide have both arrived. Both run over the same half second, so a single fraction
 * of the clip explains both values.
 */
#include <gtest/gtest.h>

#include "platform/media/animator.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

using namespace engine;
using namespace ui_test;

namespace {

// The objective notification: its animator fades the text and slides the widget in.
TEST(AnimatedWidgets, StateFadesImageAndTextAndMovesTheAnchoredPosition) {
    UiFixture f;
    auto* o = f.widget("Notice", {0, 0}, {400, 80});
    auto* img = o->addComponent<Image>();
    auto* text = o->addComponent<Text>();
    auto* anim = o->addComponent<Animator>();
    MotionClip in;
    in.name = "FadeIN";
    in.duration = 0.5f;
    in.animateAlpha = true;
    in.fromAlpha = 0;
    in.toAlpha = 1;
    in.animatePosition = true;
    in.fromPosition = {0, -100, 0};
    in.toPosition = {0, 0, 0};
    anim->states = {in};
    anim->transitions = {{"", "FadeIN", "FadeIN", true}};
    anim->setBool("FadeIN", true);
    for (int i = 0; i < 15; ++i)
        f.world->frame(0.02f); // 0.3 s of 0.5 s (the first frame enters)
    // The entering frame adds no time, so 14 frames of 0.02 s give 0.28 s, and 0.28 / 0.5 = 0.56.
    // The same fraction puts y at -100 + 56 = -44.
    EXPECT_NEAR(img->color.a, 0.56f, 0.05f);
    EXPECT_NEAR(text->color.a, img->color.a, 1e-6);
    auto* rt = o->getComponent<RectTransform>();
    EXPECT_NEAR(rt->anchoredPosition.y, -44, 5);
    EXPECT_FLOAT_EQ(o->transform().localPosition().y, 0)
        << "a widget moves by its anchored position";
    // Another 0.4 s runs past the end of the clip, so the values must stop exactly at their
    // targets.
    for (int i = 0; i < 20; ++i)
        f.world->frame(0.02f);
    EXPECT_FLOAT_EQ(img->color.a, 1);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 0);
}

} // namespace
