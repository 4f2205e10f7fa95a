/*
 * Checks how the default profile folder is chosen from XDG_DATA_HOME and HOME. The tests change
 * these variables through a scope object that puts the former state back, so one case does not
 * leak into the next. A table covers the usual combinations, and a separate test removes both
 * variables.
 */
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "platform/prefs/profile_dir.h"

namespace {

// Sets or unsets an environment variable for one scope.
class EnvOverride {
  public:
    EnvOverride(const char* name, std::optional<std::string> value) : name_(name) {
        // The text is copied before the variable changes, since getenv's pointer may not stay
        // valid after setenv. An unset variable leaves old_ without a value, which keeps it apart
        // from one set to "".
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~EnvOverride() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // Just the pointer is kept, so the name must outlive this object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

struct ProfileCase {
    const char* what;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    std::string expected;
};

TEST(DefaultProfileDir, FollowsTheXdgRule) {
    const ProfileCase cases[] = {
        {"XDG_DATA_HOME set", "/data/xdg", "/home/p", "/data/xdg/haulroad/"},
        {"XDG_DATA_HOME with trailing slash", "/data/xdg/", "/home/p", "/data/xdg/haulroad/"},
        {"XDG_DATA_HOME unset", std::nullopt, "/home/p", "/home/p/.local/share/haulroad/"},
        {"XDG_DATA_HOME empty", "", "/home/p", "/home/p/.local/share/haulroad/"},
        {"XDG_DATA_HOME relative is ignored", "rel/dir", "/home/p",
         "/home/p/.local/share/haulroad/"},
        {"HOME with trailing slash", std::nullopt, "/home/p/", "/home/p/.local/share/haulroad/"},
    };
    for (const ProfileCase& c : cases) {
        // Both overrides end with the loop pass, so the next row starts from the original
        // environment.
        EnvOverride xdg("XDG_DATA_HOME", c.xdgDataHome);
        EnvOverride home("HOME", c.home);
        EXPECT_EQ(engine::defaultProfileDir("haulroad"), c.expected) << c.what;
    }
}

TEST(DefaultProfileDir, WithoutHomeUsesThePasswordEntry) {
    EnvOverride xdg("XDG_DATA_HOME", std::nullopt);
    EnvOverride home("HOME", std::nullopt);
    const std::string dir = engine::defaultProfileDir("haulroad");
    // This machine's user has a home folder in its password entry.
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.front(), '/');
    EXPECT_TRUE(dir.ends_with("/.local/share/haulroad/")) << dir;
}

} // namespace
