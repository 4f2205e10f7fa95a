/*
 * Steps a bare world once and expects one counted frame.
 */
#include <gtest/gtest.h>
#include "platform/core/world.h"
TEST(Smoke, Builds) { engine::World w; w.frame(0.016f); EXPECT_EQ(w.time().frameCount(), 1u); }
