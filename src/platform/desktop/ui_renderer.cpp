/*
 * Turns a laid-out UI frame into ImGui draw-list geometry and hands it to the GL backend. ImGui
 * serves as font rasteriser and vertex builder only: everything goes into its background draw
 * list, with no windows. init() must succeed before draw(), since it creates the context and the
 * fonts that every text looks up. Nodes are painted in the order they arrive, so later ones cover
 * earlier ones, and the overlay goes on last. A widget's shapes are first written unrotated, then
 * its vertices are turned in place.
 */
#include "platform/desktop/ui_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <imgui.h>
#include <numbers>

#include "platform/core/game_object.h"
#include "platform/desktop/texture_cache.h"
#include "platform/desktop/ui_text_layout.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/image_fit.h"
#include "platform/ui/outline.h"
#include "platform/ui/panel_corners.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"

namespace engine {

namespace {

// Glyphs are rasterised at a few sizes; each text uses the nearest one at or above its
// size (scaled down a little), so big titles stay sharp and small labels stay crisp.
constexpr float kAtlasPixels[] = {20.0f, 40.0f, 80.0f};

// Clamped before scaling, since a channel outside 0 to 255 would spill into its neighbours when
// packed. Rounding is to nearest: 0.5 gives 127.5, stored as 128.
ImU32 packColor(const Color& c) {
    auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

ImTextureID textureId(unsigned glTexture) {
    return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(glTexture));
}

/// A rectangle in screen pixels with its texture coordinates.
struct Quad {
    ImVec2 p0, p1;
    ImVec2 uv0{0, 0}, uv1{1, 1};
};

/// The part of `r` an image shows for its straight fills.
Quad fillQuad(const ScreenRect& r, const Image& image) {
    // Starts as the whole rectangle; each case then moves one edge and its texture coordinate
    // together, so the picture is cropped, not squeezed. With a width of 200, a fill of 0.25 and
    // origin 1, the left edge moves 150 px right and uv0.x becomes 0.75.
    Quad q{{r.x, r.y}, {r.x + r.w, r.y + r.h}};
    const float f = image.fillAmount();
    switch (image.fillMethod) {
    case Image::FillMethod::Horizontal:
        if (image.fillOrigin == 1) {
            q.p0.x = r.x + r.w * (1 - f);
            q.uv0.x = 1 - f;
        } else {
            q.p1.x = r.x + r.w * f;
            q.uv1.x = f;
        }
        break;
    case Image::FillMethod::Vertical:
        if (image.fillOrigin == 1) { // from the top down
            q.p1.y = r.y + r.h * f;
            q.uv1.y = f;
        } else { // from the bottom up
            q.p0.y = r.y + r.h * (1 - f);
            q.uv0.y = 1 - f;
        }
        break;
    default:
        break;
    }
    return q;
}

/// A pie from the top of the rectangle, swept by `fill` of a full turn.
void drawRadial(ImDrawList& list, const ScreenRect& r, float fill, bool clockwise, ImU32 col,
                ImTextureID tex, bool textured) {
    if (fill <= 0) return;
    // A full turn gets 96 triangles and a quarter turn 24; the floor of 2 covers tiny fills.
    const int steps = std::max(2, int(std::ceil(96 * fill)));
    const ImVec2 c(r.x + r.w * 0.5f, r.y + r.h * 0.5f);
    const float hw = r.w * 0.5f, hh = r.h * 0.5f;
    // Untextured triangles still sample the font atlas, so their vertices all point at its white
    // pixel and the colour comes out unchanged.
    const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    auto uvOf = [&](ImVec2 p) {
        return textured ? ImVec2((p.x - r.x) / r.w, (p.y - r.y) / r.h) : white;
    };
    // Finds where a ray from the centre leaves the rectangle, by stretching the direction until it
    // meets the nearer side. In a 100 x 100 square an eighth of a turn gives (0.707, -0.707), t =
    // 70.7, and so the top right corner. The 1e30 stands in for a side the ray runs parallel to,
    // avoiding a division by zero.
    auto edge = [&](float turn) {
        const float a = turn * 2 * std::numbers::pi_v<float>;
        // Screen y points down: the top is (0, -1); clockwise turns toward +x.
        const float dx = (clockwise ? 1.0f : -1.0f) * std::sin(a), dy = -std::cos(a);
        const float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f,
                                 std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
        return ImVec2(c.x + dx * t, c.y + dy * t);
    };
    // Pushed before the reserve, so that the reserved triangles fall into a draw command that uses
    // this texture.
    if (textured) list.PushTextureID(tex);
    list.PrimReserve(steps * 3, steps * 3);
    ImVec2 prev = edge(0);
    for (int i = 1; i <= steps; ++i) {
        const ImVec2 next = edge(fill * float(i) / float(steps));
        // Indices go in before their vertices because PrimWriteVtx advances _VtxCurrentIdx;
        // written afterwards they would point three vertices too far. Each step must write exactly
        // the three of each that PrimReserve counted.
        list.PrimWriteIdx(ImDrawIdx(list._VtxCurrentIdx));
        list.PrimWriteIdx(ImDrawIdx(list._VtxCurrentIdx + 1));
        list.PrimWriteIdx(ImDrawIdx(list._VtxCurrentIdx + 2));
        list.PrimWriteVtx(c, uvOf(c), col);
        list.PrimWriteVtx(prev, uvOf(prev), col);
        list.PrimWriteVtx(next, uvOf(next), col);
        prev = next;
    }
    if (textured) list.PopTextureID();
}

/// The image's visible shape in one colour (also its outline's silhouette).
void drawImageShape(ImDrawList& list, const ScreenRect& rect, const Image& image, ImU32 col,
                    unsigned tex, float rounding) {
    if (image.fillMethod == Image::FillMethod::Radial360) {
        drawRadial(list, rect, image.fillAmount(), image.fillClockwise, col, textureId(tex),
                   tex != 0);
        return;
    }
    Quad q = fillQuad(rect, image);
    // A fill of 0 leaves a quad without area, and there is nothing to draw.
    if (q.p1.x <= q.p0.x || q.p1.y <= q.p0.y) return;
    if (tex && image.coverAspect && image.sprite) {
        // The window is computed from the full rectangle, not the filled part, so the picture
        // keeps its scale while the fill changes. The fill's coordinates are then mapped into it:
        // for a window from 0.25 to 0.75 in x, a half fill ends at 0.25 + 0.5 * 0.5 = 0.5.
        const UvWindow w = coverAspect(rect, image.sprite->width, image.sprite->height);
        auto remap = [&](ImVec2& uv) {
            uv.x = w.min.x + uv.x * (w.max.x - w.min.x);
            uv.y = w.min.y + uv.y * (w.max.y - w.min.y);
        };
        remap(q.uv0);
        remap(q.uv1);
    }
    if (tex)
        list.AddImage(textureId(tex), q.p0, q.p1, q.uv0, q.uv1, col);
    else
        list.AddRectFilled(q.p0, q.p1, col, rounding);
}

/// Turns the vertices written since `firstVertex` about `pivot`, counter-clockwise on
/// screen by `degrees`.
void rotateSince(ImDrawList& list, int firstVertex, ImVec2 pivot, float degrees) {
    if (std::fabs(degrees) < 0.01f) return;
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(a), s = std::sin(a);
    for (int i = firstVertex; i < list.VtxBuffer.Size; ++i) {
        ImVec2& p = list.VtxBuffer[i].pos;
        // At 90 degrees a point 10 px right of the pivot has dx = 10, c = 0 and s = 1, and lands
        // 10 px above it. Both offsets are taken before p is overwritten.
        const float dx = p.x - pivot.x, dy = p.y - pivot.y;
        // y grows downward, so a counter-clockwise turn on screen is a negative angle here.
        p = ImVec2(pivot.x + dx * c + dy * s, pivot.y - dx * s + dy * c);
    }
}

/// Text in its box; `lines` is scratch kept by the caller.
void drawTextBlock(ImDrawList& list, ImFont& font, const ScreenRect& rect, const std::string& text,
                   float sizePx, Text::Align align, Text::VAlign valign, bool wrap, ImU32 col,
                   std::vector<TextLine>& lines, ImVec2 offset = {0, 0}) {
    if (text.empty() || sizePx < 1.0f) return;
    layoutTextLines(font, text, sizePx, wrap ? rect.w : 0.0f, lines);
    // Lines are stacked one text size apart. Three lines at 20 px make 60, so in a box 100 px tall
    // Middle starts 20 px down and Bottom 40. A block taller than its box gets a negative shift
    // and runs out over the top.
    const float lineHeight = sizePx;
    const float total = lineHeight * float(lines.size());
    float y = rect.y;
    if (valign == Text::VAlign::Middle)
        y += (rect.h - total) * 0.5f;
    else if (valign == Text::VAlign::Bottom)
        y += rect.h - total;
    for (const TextLine& line : lines) {
        float x = rect.x;
        if (align == Text::Align::Center)
            x += (rect.w - line.widthPx) * 0.5f;
        else if (align == Text::Align::Right)
            x += rect.w - line.widthPx;
        // Whole-pixel positions keep the glyphs from being blurred by linear filtering. Only the
        // drawn position is rounded; y itself keeps its fraction, so rounding errors don't add up
        // over the lines.
        list.AddText(&font, sizePx, ImVec2(std::round(x + offset.x), std::round(y + offset.y)), col,
                     text.data() + line.begin, text.data() + line.end);
        y += lineHeight;
    }
}

} // namespace

UiRenderer::~UiRenderer() {
    // The atlas texture was created here, so ImGui does not free it. The ImFont pointers belong to
    // the context's atlas and die with the context.
    if (fontTexture_) glDeleteTextures(1, &fontTexture_);
    if (context_) ImGui::DestroyContext(context_);
}

bool UiRenderer::init(const std::string& fontPath, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fontPath, ec)) {
        error = "font " + fontPath + " not found (install fonts-dejavu-core)";
        return false;
    }
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // With null names ImGui writes no settings or log file into the working directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // Promises ImGui that the backend applies each command's vertex offset, which lets one list
    // outgrow the reach of 16-bit indices.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    std::string boldPath = fontPath;
    // "DejaVuSans.ttf" becomes "DejaVuSans-Bold.ttf". A path without ".ttf" stays as it is, so
    // bold then loads the regular file again.
    if (auto dot = boldPath.rfind(".ttf"); dot != std::string::npos) boldPath.insert(dot, "-Bold");
    const bool haveBold = std::filesystem::is_regular_file(boldPath, ec);
    for (float px : kAtlasPixels) {
        ImFontConfig config;
        // Oversampling matters for small text only; big glyphs would just fill the atlas.
        config.OversampleH = px < 50 ? 2 : 1;
        config.OversampleV = px < 50 ? 2 : 1;
        ImFont* regular = io.Fonts->AddFontFromFileTTF(fontPath.c_str(), px, &config,
                                                       io.Fonts->GetGlyphRangesDefault());
        if (!regular) {
            error = "font " + fontPath + " could not be read";
            return false;
        }
        ImFont* bold = haveBold ? io.Fonts->AddFontFromFileTTF(boldPath.c_str(), px, &config,
                                                               io.Fonts->GetGlyphRangesDefault())
                                : nullptr;
        regular_.push_back(regular);
        // Falling back to the regular face keeps both lists equally long and free of nulls, which
        // fontFor() relies on when it dereferences an entry.
        bold_.push_back(bold ? bold : regular);
    }
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    io.Fonts->SetTexID(textureId(fontTexture_));
    // `pixels` points into the atlas's own memory, so this may only run after the upload. The
    // glyph metrics stay, and text can still be measured.
    io.Fonts->ClearTexData();
    return backend_.init(error);
}

void UiRenderer::draw(const UiFrame& frame, int width, int height, const UiOverlay& overlay) {
    // Reset ahead of the early return, so a skipped frame reports 0 widgets.
    nodesDrawn_ = 0;
    if (!context_ || width <= 0 || height <= 0) return;
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(float(width), float(height));
    screenW_ = float(width);
    screenH_ = float(height);
    // ImGui demands a positive time step; nothing drawn here depends on its length.
    io.DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    for (const UiNode& node : frame.nodes) {
        if (!node.object) continue;
        // The final `true` intersects this clip with the one already in force. The pop below tests
        // the same flag, which keeps the stack balanced.
        if (node.clipped)
            list.PushClipRect({node.clip.x, node.clip.y},
                              {node.clip.x + node.clip.w, node.clip.y + node.clip.h}, true);
        if (node.kind == UiNode::Kind::Widget)
            drawWidget(list, node);
        else if (node.kind == UiNode::Kind::DropdownItem)
            drawDropdownItem(list, node);
        if (node.clipped) list.PopClipRect();
    }
    drawOverlay(list, overlay, width, height);
    ImGui::Render();
    backend_.render(*ImGui::GetDrawData(), width, height);
}

void UiRenderer::drawOverlay(ImDrawList& list, const UiOverlay& overlay, int width, int height) {
    // Sizes are meant for a 720 px short side: 1440 doubles them, while 480 keeps them at 1 so
    // they stay legible.
    const float unit = std::max(1.0f, float(std::min(width, height)) / 720.0f);
    if (overlay.showFocus) {
        // Two rings, dark outside light, so the focus reads on bright and dark widgets.
        const float pad = 4 * unit;
        const ImVec2 p0{overlay.focusX - pad, overlay.focusY - pad};
        const ImVec2 p1{overlay.focusX + overlay.focusW + pad,
                        overlay.focusY + overlay.focusH + pad};
        list.AddRect({p0.x - 2 * unit, p0.y - 2 * unit}, {p1.x + 2 * unit, p1.y + 2 * unit},
                     IM_COL32(20, 20, 20, 220), 8 * unit, 0, 3 * unit);
        // Drawn second because the two strokes overlap, and the light ring has to end up on top.
        list.AddRect(p0, p1, IM_COL32(255, 214, 60, 255), 6 * unit, 0, 4 * unit);
    }
    if (!overlay.notice.empty()) {
        const float px = 22 * unit;
        ImFont& font = fontFor(px, false);
        // Measured with the same wrap width that AddText gets below; if the two differed, the text
        // would not fit its panel. In a 1280 x 720 window the text wraps at 1152 px and starts at
        // y = 590, with the panel 14 px larger on each side.
        const ImVec2 size = font.CalcTextSizeA(px, float(width) * 0.9f, float(width) * 0.9f,
                                               overlay.notice.c_str());
        const float pad = 14 * unit;
        const ImVec2 p0{(float(width) - size.x) * 0.5f - pad, float(height) * 0.82f - pad};
        const ImVec2 p1{p0.x + size.x + 2 * pad, p0.y + size.y + 2 * pad};
        list.AddRectFilled(p0, p1, IM_COL32(20, 22, 28, 230), 10 * unit);
        list.AddText(&font, px, {p0.x + pad, p0.y + pad}, IM_COL32(255, 255, 255, 255),
                     overlay.notice.c_str(), nullptr, float(width) * 0.9f);
    }
}

void UiRenderer::drawWidget(ImDrawList& list, const UiNode& node) {
    const GameObject& object = *node.object;
    const Image* image = object.getComponent<Image>();
    if (image && !image->isActiveAndEnabled()) image = nullptr;
    const Text* text = object.getComponent<Text>();
    if (text && !text->isActiveAndEnabled()) text = nullptr;
    const Outline* outline = object.getComponent<Outline>();
    if (outline && !outline->isActiveAndEnabled()) outline = nullptr;
    if (!image && !text) return;

    // Taken before anything is added, so the rotation at the end turns outline, image and text
    // together and leaves earlier widgets alone.
    const int firstVertex = list.VtxBuffer.Size;
    ScreenRect rect = node.rect;
    unsigned tex = 0;
    if (image && image->sprite) {
        tex = textures_.get(image->sprite);
        // Cover takes precedence over preserve: it keeps the full rectangle and crops the texture
        // coordinates in drawImageShape() instead.
        if (image->preserveAspect && !image->coverAspect)
            rect = fitAspect(rect, image->sprite->width, image->sprite->height);
    }
    const float rounding =
        image && !tex ? panelRounding(rect, node.scale, screenW_, screenH_, image->cornerRadius)
                      : 0.0f;
    const float textPx = text ? text->fontSize * node.scale : 0;
    ImFont& font = fontFor(textPx, text && text->bold);

    if (outline) {
        // Only the tint's alpha is applied, so the outline fades with its widget but keeps its own
        // hue.
        const ImU32 col = packColor(outline->color * Color{1, 1, 1, node.tint.a});
        const ImVec2 d(outline->distance.x * node.scale, outline->distance.y * node.scale);
        // Four copies shifted to the diagonals are painted first, and the widget then covers their
        // middle. A distance of (1, -1) at scale 2 puts them 2 px off in x and y. When there is an
        // image, it alone is outlined, not the text.
        for (ImVec2 o :
             {ImVec2(d.x, d.y), ImVec2(-d.x, -d.y), ImVec2(d.x, -d.y), ImVec2(-d.x, d.y)}) {
            if (image) {
                ScreenRect shifted = rect;
                shifted.x += o.x;
                shifted.y -= o.y; // distance is in canvas units, y up
                drawImageShape(list, shifted, *image, col, tex, rounding);
            } else {
                drawTextBlock(list, font, rect, text->text, textPx, text->alignment,
                              text->verticalAlignment, text->wrap, col, lines_, ImVec2(o.x, -o.y));
            }
        }
    }
    if (image)
        drawImageShape(list, rect, *image, packColor(image->color * node.tint), tex, rounding);
    if (text) {
        Color c = text->color;
        c.a *= node.tint.a;
        // Laid out in the node's own rectangle, not the one shrunk to the sprite's aspect.
        drawTextBlock(list, font, node.rect, text->text, textPx, text->alignment,
                      text->verticalAlignment, text->wrap, packColor(c), lines_);
    }
    // The pivot counts y from the bottom, the screen from the top: a pivot.y of 0.25 in a node 100
    // px tall lies 75 px below its top edge.
    const ImVec2 pivot(node.rect.x + node.pivot.x * node.rect.w,
                       node.rect.y + (1 - node.pivot.y) * node.rect.h);
    rotateSince(list, firstVertex, pivot, node.rotationDegrees);
    ++nodesDrawn_;
}

ImFont& UiRenderer::fontFor(float sizePx, bool bold) const {
    const std::vector<ImFont*>& fonts = bold ? bold_ : regular_;
    // Relies on the lists running from smallest to largest. The 0.9 lets a font be enlarged
    // slightly before the next one takes over: 22 px text still uses the 20 px font, 23 px text
    // the 40 px one. Anything too big for all of them gets the largest, scaled up.
    for (ImFont* f : fonts)
        if (f->FontSize >= sizePx * 0.9f) return *f;
    return *fonts.back();
}

void UiRenderer::drawDropdownItem(ImDrawList& list, const UiNode& node) {
    const Dropdown* dropdown = node.dropdown;
    // The index comes from the laid-out node, so it is checked against the options as they are
    // now.
    if (!dropdown || node.option < 0 || node.option >= int(dropdown->options.size())) return;
    const ScreenRect& r = node.rect;
    const bool chosen = node.option == dropdown->value();
    list.AddRectFilled({r.x, r.y}, {r.x + r.w, r.y + r.h},
                       chosen ? IM_COL32(214, 232, 255, 255) : IM_COL32(255, 255, 255, 255));
    list.AddLine({r.x, r.y + r.h - 1}, {r.x + r.w, r.y + r.h - 1}, IM_COL32(200, 204, 212, 255));
    // Used when the dropdown has no caption text to take the size from.
    float sizeRef = 22;
    if (const Text* caption = dropdown->captionText.get()) sizeRef = caption->fontSize;
    ScreenRect textRect = r;
    textRect.x += 12 * node.scale;
    // Twice the left inset, which leaves 12 units free on the right as well.
    textRect.w -= 24 * node.scale;
    drawTextBlock(list, fontFor(sizeRef * node.scale, false), textRect,
                  dropdown->options[node.option], sizeRef * node.scale, Text::Align::Left,
                  Text::VAlign::Middle, false, IM_COL32(30, 34, 44, 255), lines_);
    ++nodesDrawn_;
}

} // namespace engine
