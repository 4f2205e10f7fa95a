#include "platform/media/quality.h"

#include <algorithm>

namespace engine {

QualitySettings::QualitySettings()
    : levels_{{"High", 1.0f, true, 500, 4, 2048, 70, 8},
              {"Medium", 0.85f, true, 300, 4, 1024, 40, 4},
              {"Low", 0.6f, false, 180, 0, 0, 0, 1}},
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
