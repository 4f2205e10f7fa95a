/*
 * Checks that a type registry builds a type's information on first lookup and keeps one entry per
 * name. One behaviour counts its own reflect calls, which shows that registering makes none and
 * that lookups by name and by type share one result. The other behaviour gives the listing a
 * second entry to sort.
 */
#include <gtest/gtest.h>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

using namespace engine;

namespace {

// Counts how often its type information is built.
class Counted : public Behaviour {
    HR_TYPE(Counted, Behaviour)
  public:
    // Static because the information is built once per type and shared with typeOf, not built
    // again for each registry.
    static inline int reflected = 0;
    static void reflect(TypeBuilder<Counted>& t) {
        ++reflected;
        t.field("speed", &Counted::speed);
    }
    float speed = 0;
};

class Uncounted : public Behaviour {
    HR_TYPE(Uncounted, Behaviour)
  public:
    static void reflect(TypeBuilder<Uncounted>&) {}
};

} // namespace

TEST(TypeRegistry, BuildsATypeWhenItsNameIsFirstLookedUpAndOnlyOnce) {
    TypeRegistry types;
    types.add<Counted>();
    types.add<Uncounted>();
    EXPECT_EQ(Counted::reflected, 0) << "registering built the type's information";
    const TypeInfo* counted = types.find("Counted");
    ASSERT_NE(counted, nullptr);
    EXPECT_EQ(counted->name, "Counted");
    ASSERT_NE(counted->field("speed"), nullptr);
    EXPECT_EQ(counted->base, typeOf<Behaviour>());
    EXPECT_EQ(types.find("Counted"), counted);
    EXPECT_EQ(counted, typeOf<Counted>()) << "the registry and the type disagree";
    EXPECT_EQ(Counted::reflected, 1);
}

TEST(TypeRegistry, UnknownNamesAreNullAndAllListsEveryTypeByName) {
    TypeRegistry types;
    types.add<Uncounted>();
    types.add<Counted>();
    types.add<Uncounted>(); // a second registration keeps one entry
    // Names must match in full; the start of a registered name is not enough.
    EXPECT_EQ(types.find("Count"), nullptr);
    EXPECT_EQ(types.find(""), nullptr);
    const std::vector<const TypeInfo*> all = types.all();
    ASSERT_EQ(all.size(), 2u);
    // Uncounted was registered first, so this order comes from sorting by name and not from
    // registration.
    EXPECT_EQ(all[0]->name, "Counted");
    EXPECT_EQ(all[1]->name, "Uncounted");
}
