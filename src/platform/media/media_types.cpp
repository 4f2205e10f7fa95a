/*
 * Prepares a world for media: it registers the types, then the texture and sound loaders, then
 * sets up the mixer and quality systems.
 */
#include "platform/media/media_types.h"

#include "platform/core/world.h"
#include "platform/media/animator.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_source.h"
#include "platform/media/camera.h"
#include "platform/media/light.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/mixer.h"
#include "platform/media/particle_system.h"
#include "platform/media/quality.h"
#include "platform/media/skid_marks.h"
#include "platform/media/texture.h"

namespace engine {

void registerMediaTypes(World& world) {
    auto& types = world.types();
    types.add<Camera>();
    types.add<Material>();
    types.add<MeshRenderer>();
    types.add<Light>();
    types.add<RenderSettings>();
    types.add<ParticleSystem>();
    types.add<SkidMarks>();
    types.add<Animator>();
    types.add<Animation>();
    types.add<AudioSource>();
    // A game that draws nothing needs a picture's size (layout), not its pixels.
    world.assets().registerLoader<Texture>(
        [&world](const std::string& path, std::string& error) -> std::shared_ptr<Asset> {
            // The lambda holds the world by reference and asks drawn() at each load, so the
            // setting at that moment counts, and the world must outlive the loader.
            return Texture::loadFile(path, error, world.assets().drawn());
        });
    world.assets().registerLoader<AudioClip>(
        [](const std::string& path, std::string& error) -> std::shared_ptr<Asset> {
            return AudioClip::loadFile(path, error);
        });
    // Called only for its effect: the first call adds the mixer, and later calls find the same
    // one.
    mixerOf(world);
    qualityOf(world);
}

} // namespace engine
