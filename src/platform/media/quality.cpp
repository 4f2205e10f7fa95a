#include "platform/media/quality.h"

#include <algorithm>

namespace engine {

QualitySettings::QualitySettings()
    // Medium smooths edges by filtering the finished picture: extra samples per pixel
    // about double the frame on a software renderer or a weak GPU. It also lays the
    // depth of everything solid first, so no pixel is lit twice: where the pixels are
    // the cost (a software renderer, a weak GPU without hidden-surface removal), that
    // costs a second pass over the corners and saves far more.
    // Medium's shadow texels are about 1.5 times High's, which its soft edge mostly hides;
    // a finer map costs a software renderer its fill. A side mirror is a small picture: on Medium
    // and Low it shows the road behind to 150 m, where a car is a few of its pixels, and draws only
    // the pixels it covers.
    : levels_{{"High", 1.0f, true, 500, 4, 2048, 70, 8, false, false, 0, false},
              {"Medium", 0.85f, true, 300, 0, 768, 40, 4, true, true, 150, true},
              {"Low", 0.6f, false, 180, 0, 0, 0, 1, false, false, 150, true}},
      level_(0) {}

std::vector<std::string> QualitySettings::names() const {
    std::vector<std::string> out;
    for (const auto& l : levels_)
        out.push_back(l.name);
    return out;
}

void QualitySettings::setLevel(int index) {
    level_ = std::clamp(index, 0, static_cast<int>(levels_.size()) - 1);
}

QualitySettings& qualityOf(World& world) {
    if (auto* q = world.system<QualitySettings>()) return *q;
    return world.addSystem<QualitySettings>();
}

} // namespace engine
