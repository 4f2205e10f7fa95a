/*
 * Opens a desktop window for a world and draws that world into it, one step per call, so a
 * benchmark can measure each step apart. open() must succeed before any drawing call, since it
 * creates the renderers and stores the world and drawable size that the later calls use. The world
 * is held by plain pointer and must outlive the drawing. Both renderers share one texture cache.
 */
#include "drawn_window.h"

#include <epoxy/gl.h>

#include <SDL.h>

#include "platform/core/world.h"
#include "platform/desktop/desktop_options.h"
#include "platform/desktop/gl_renderer.h"
#include "platform/desktop/texture_cache.h"
#include "platform/desktop/ui_renderer.h"
#include "platform/desktop/window.h"
#include "platform/media/quality.h"
#include "platform/ui/ui_system.h"

DrawnWindow::DrawnWindow() = default;

DrawnWindow::~DrawnWindow() {
    // GL objects go before the context that holds them.
    ui_.reset();
    renderer_.reset();
    // The cache goes after both renderers, which were constructed on it.
    textures_.reset();
    if (window_) window_->close();
}

bool DrawnWindow::open(engine::World& world, std::string& error) {
    world_ = &world;
    engine::DesktopOptions options;
    options.vsync = false;
    window_ = std::make_unique<engine::Window>();
    if (!window_->open(options, error)) return false;
    textures_ = std::make_unique<engine::TextureCache>();
    renderer_ = std::make_unique<engine::GlRenderer>(*textures_);
    ui_ = std::make_unique<engine::UiRenderer>(*textures_);
    if (!renderer_->init(error) || !ui_->init(options.fontPath, error)) return false;
    width_ = window_->drawableWidth();
    height_ = window_->drawableHeight();
    engine::uiSystem(world).setScreenSize({float(width_), float(height_)});
    // The quality is read once, here. Set the world's level before open(): a later change would
    // show in label() but would not be passed on to the renderer.
    const engine::QualityLevel& level = engine::qualityOf(world).current();
    engine::RenderQuality quality;
    quality.resolutionScale = level.resolutionScale;
    quality.shadows = level.shadows;
    quality.drawDistanceMetres = level.drawDistance;
    quality.msaaSamples = level.msaaSamples;
    quality.shadowMapSize = level.shadowMapSize;
    quality.shadowDistanceMetres = level.shadowDistance;
    quality.shadowTaps = level.shadowSoftness;
    quality.filterEdges = level.filterEdges;
    renderer_->setQuality(quality);
    return true;
}

void DrawnWindow::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
}

void DrawnWindow::draw3d() {
    renderer_->draw(*world_, width_, height_);
}

void DrawnWindow::drawUi() {
    ui_->draw(engine::uiSystem(*world_).buildFrame(), width_, height_);
}

void DrawnWindow::present() {
    window_->swap();
    // A swap may return with GL work still queued; glFinish blocks until it is done, so the cost
    // falls in this frame.
    glFinish();
}

std::string DrawnWindow::label() const {
    return window_->rendererName() + ", " + engine::qualityOf(*world_).current().name;
}
