// Tyre marks: a bounded ring that keeps the newest strips in order and never grows past
// its size, however long the truck slides.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/media/skid_marks.h"

using namespace engine;

namespace {

// Each test hangs one SkidMarks on an object in a fresh world, lays strips with add and reads them
// back through count and strip. The strips differ in one coordinate of their start, so a reading
// shows which of them was kept. The returned pointer is used only while the caller's world is
// alive.
SkidMarks* makeMarks(World& world, int maxStrips) {
    auto* marks = world.createObject("Marks")->addComponent<SkidMarks>();
    marks->maxStrips = maxStrips;
    return marks;
}

TEST(SkidMarks, AFullRingOverwritesTheOldestAndKeepsTheRestInOrder) {
    World world;
    SkidMarks* marks = makeMarks(world, 4);
    // The start's z is the strip's own number. Ten strips into four places push out 0 to 5, so
    // strip(0) to strip(3) must read 6, 7, 8 and 9.
    for (int i = 0; i < 10; ++i)
        marks->add(Vec3(0, 0, float(i)), Vec3(0, 0, float(i) + 0.5f), 0.3f, 1);
    ASSERT_EQ(marks->count(), 4u);
    EXPECT_EQ(marks->capacity(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(marks->strip(i).from.z, float(6 + i)) << "oldest first, strip " << i;
}

TEST(SkidMarks, BeforeTheRingFillsStripsReadInTheOrderLaid) {
    World world;
    SkidMarks* marks = makeMarks(world, 100);
    for (int i = 0; i < 3; ++i)
        marks->add(Vec3(float(i), 0, 0), Vec3(float(i), 0, 1), 0.3f, 0.5f);
    ASSERT_EQ(marks->count(), 3u);
    EXPECT_FLOAT_EQ(marks->strip(0).from.x, 0.0f);
    EXPECT_FLOAT_EQ(marks->strip(2).from.x, 2.0f);
    EXPECT_FLOAT_EQ(marks->strip(1).strength, 0.5f);
}

TEST(SkidMarks, DegenerateStripsAreIgnoredAndStrengthIsClamped) {
    World world;
    SkidMarks* marks = makeMarks(world, 8);
    marks->add(Vec3(1, 0, 1), Vec3(1, 0, 1.001f), 0.3f, 1); // under a centimetre
    marks->add(Vec3(0), Vec3(0, 0, 1), 0.0f, 1);            // no width
    EXPECT_EQ(marks->count(), 0u);
    marks->add(Vec3(0), Vec3(0, 0, 1), 0.3f, 7.0f);
    ASSERT_EQ(marks->count(), 1u);
    EXPECT_FLOAT_EQ(marks->strip(0).strength, 1.0f);
}

TEST(SkidMarks, ASillySizeStillKeepsOneStripAndClearEmptiesTheRing) {
    World world;
    // A size of -5 has to act as one place: the second strip, starting at z 2, replaces the first.
    SkidMarks* marks = makeMarks(world, -5);
    marks->add(Vec3(0), Vec3(0, 0, 1), 0.3f, 1);
    marks->add(Vec3(0, 0, 2), Vec3(0, 0, 3), 0.3f, 1);
    ASSERT_EQ(marks->count(), 1u);
    EXPECT_FLOAT_EQ(marks->strip(0).from.z, 2.0f);
    marks->clear();
    EXPECT_EQ(marks->count(), 0u);
    // The first strip after a clear must be read at index 0 again.
    marks->add(Vec3(0, 0, 5), Vec3(0, 0, 6), 0.3f, 1);
    EXPECT_FLOAT_EQ(marks->strip(0).from.z, 5.0f);
}

} // namespace
