/*
 * Checks how layoutTextLines breaks a string: at newlines, at spaces once a wrap width is given,
 * and around words too wide for the box. The fixture bakes a real font without opening a window,
 * and the tests read the results as offsets into the source string, either through lines() or from
 * the TextLine values themselves.
 */
#include "platform/desktop/ui_text_layout.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>

namespace engine {
namespace {

// The font atlas is built on the CPU, so line breaking is testable without a window.
class TextLayout : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        if (!std::filesystem::exists(path)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
        context_ = ImGui::CreateContext();
        font_ = ImGui::GetIO().Fonts->AddFontFromFileTTF(path, 40.0f);
        ASSERT_NE(font_, nullptr);
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // Asking for the pixels makes ImGui build the atlas, and with it the glyph widths; the
        // pixels themselves go unused.
        ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    void TearDown() override {
        // TearDown still runs after a skipped SetUp, when no context was created.
        if (context_) ImGui::DestroyContext(context_);
    }
    std::vector<std::string> lines(const std::string& text, float size, float wrap) {
        std::vector<std::string> out;
        for (const TextLine& l : layoutTextLines(*font_, text, size, wrap))
            out.push_back(text.substr(l.begin, l.end - l.begin));
        return out;
    }
    ImGuiContext* context_ = nullptr;
    ImFont* font_ = nullptr;
};

TEST_F(TextLayout, WithoutWrappingOnlyNewlinesBreak) {
    EXPECT_EQ(lines("GEAR D", 24, 0), (std::vector<std::string>{"GEAR D"}));
    EXPECT_EQ(lines("42\nkm/h", 24, 0), (std::vector<std::string>{"42", "km/h"}));
    EXPECT_EQ(lines("a\n\nb", 24, 0), (std::vector<std::string>{"a", "", "b"}))
        << "an empty line keeps its height";
    // Empty text still gives one line, not none.
    EXPECT_EQ(lines("", 24, 0).size(), 1u);
}

TEST_F(TextLayout, WrapsAtWordsAndEveryLineFits) {
    const std::string text =
        "Park the truck with its trailer in the marked place before the time runs out";
    const float width = 300;
    const auto laid = layoutTextLines(*font_, text, 24, width);
    // Proves that wrapping took place, so the checks below cover real breaks.
    ASSERT_GT(laid.size(), 2u);
    std::string joined;
    for (const TextLine& l : laid) {
        EXPECT_LE(l.widthPx, width);
        const std::string line = text.substr(l.begin, l.end - l.begin);
        EXPECT_FALSE(line.empty());
        EXPECT_NE(line.front(), ' ') << "lines start at a word";
        EXPECT_NE(line.back(), ' ') << "trailing spaces do not count";
        // The source has single spaces, so putting one back at each break must rebuild it exactly.
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, text) << "no word lost or cut";
}

TEST_F(TextLayout, AWordWiderThanTheBoxOverflowsRatherThanLooping) {
    EXPECT_EQ(lines("Supercalifragilistic", 40, 20),
              (std::vector<std::string>{"Supercalifragilistic"}));
    // The long word gets its own line: "ab" is closed before it and "cd" starts afresh after it.
    EXPECT_EQ(lines("ab Supercalifragilistic cd", 40, 150),
              (std::vector<std::string>{"ab", "Supercalifragilistic", "cd"}));
}

TEST_F(TextLayout, WidthsGrowWithTheFontSize) {
    const auto small = layoutTextLines(*font_, "01:30", 20, 0);
    const auto large = layoutTextLines(*font_, "01:30", 40, 0);
    EXPECT_NEAR(large[0].widthPx, small[0].widthPx * 2, 1.0f);
}

} // namespace
} // namespace engine
