// Draws the widgets of the active canvases over the 3D view: images (colour, sprite,
// fills), texts in DejaVu Sans, outlines, open dropdown lists. Buttons, sliders, scroll
// bars and the level pager are images and texts the UI layer has already placed.
#pragma once

#include <string>
#include <vector>

#include "platform/desktop/draw_list_gl.h"
#include "platform/desktop/ui_text_layout.h"

struct ImDrawList;
struct ImFont;
struct ImGuiContext;

namespace engine {

class TextureCache;
class World;
struct UiFrame;
struct UiNode;

/// What the desktop draws over the game's own widgets: the keyboard focus ring and a short
/// notice for the player.
struct UiOverlay {
    bool showFocus = false;
    float focusX = 0, focusY = 0, focusW = 0, focusH = 0; // screen pixels
    std::string notice;                                   // "" = none
};

class UiRenderer {
  public:
    explicit UiRenderer(TextureCache& textures) : textures_(textures) {}
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Builds the font atlas from `fontPath` (and its -Bold sibling when there is one);
    /// false with a message when the font cannot be read.
    bool init(const std::string& fontPath, std::string& error);
    /// Draws one laid-out frame into framebuffer 0 of `width` x `height` pixels.
    void draw(const UiFrame& frame, int width, int height, const UiOverlay& overlay = {});
    /// Widgets drawn by the last draw().
    int nodesDrawn() const { return nodesDrawn_; }

  private:
    void drawWidget(ImDrawList& list, const UiNode& node);
    void drawDropdownItem(ImDrawList& list, const UiNode& node);
    void drawOverlay(ImDrawList& list, const UiOverlay& overlay, int width, int height);

    TextureCache& textures_;
    DrawListGl backend_;
    ImGuiContext* context_ = nullptr;
    /// The atlas font for text of `sizePx` pixels.
    ImFont& fontFor(float sizePx, bool bold) const;

    std::vector<ImFont*> regular_; // one per atlas size, smallest first
    std::vector<ImFont*> bold_;
    unsigned fontTexture_ = 0;
    int nodesDrawn_ = 0;
    float screenW_ = 0, screenH_ = 0; // the window being drawn, pixels
    std::vector<TextLine> lines_;     // scratch for laying out one text
};

} // namespace engine
