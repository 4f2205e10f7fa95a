/*
 * Turns the active player vehicle's speed into a rounded number and a dial fill each frame; with
 * no manager or no active vehicle both fall to zero instead of holding the last reading.
 */
#include "platform/vehicle/speedometer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace engine {

void Speedometer::reflect(TypeBuilder<Speedometer>& t) {
    t.field("speedText", &Speedometer::speedText)
        .field("dial", &Speedometer::dial)
        .field("fullScaleKmh", &Speedometer::fullScaleKmh)
        .field("arcFraction", &Speedometer::arcFraction);
}

void Speedometer::update() {
    float kmh = 0;
    if (VehicleManager* manager = VehicleManager::find(world()))
        if (VehicleController* vehicle = manager->activePlayerVehicle.get())
            kmh = vehicle->speedKmh();
    const int whole = int(std::lround(std::max(kmh, 0.0f)));
    // The text changes only when the number does: no new string every frame.
    if (whole != shown_) {
        // The value starts at -1, which a speed clamped at 0 cannot equal, so the first frame
        // writes the text even at a standstill.
        shown_ = whole;
        if (Text* text = speedText.get()) text->text = std::to_string(whole);
    }
    if (Image* image = dial.get()) {
        const float full = std::max(fullScaleKmh, 1.0f);
        // At 70 km/h with the default settings the fill is 0.5 * 0.75 = 0.375 of the circle.
        image->setFillAmount(std::clamp(kmh / full, 0.0f, 1.0f) *
                             std::clamp(arcFraction, 0.0f, 1.0f));
    }
}

} // namespace engine
