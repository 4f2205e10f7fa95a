// The networks a sequence can name, and how a scene file writes them: by member name
// ("ADMOBINTERSTITIAL") or by the stored integer.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/field_codec.h"

namespace game {

enum class AdNetwork : std::int32_t {
    EMPTY = -1,
    ADMOBINTERSTITIAL = 0,
    CHARTBOOST = 1,
    VIDADS = 2,
    STARTAPP = 3,
    FACEBOOK = 4,
    VIDADSREWARDEDVIDEO = 5,
    CHARTBOOSTREWARDEDVIDEO = 6,
    STARTAPPREWARDEDVIDEO = 7,
    FACEBOOKREWARDEDVIDEO = 8,
};

/// The member name; a value outside the enumeration reads as its number.
std::string adNetworkName(AdNetwork n);
/// The member of that name; false when there is none.
bool adNetworkFromName(const std::string& name, AdNetwork& out);

} // namespace game

namespace engine {

template <> struct FieldCodec<game::AdNetwork> : FieldCodecBase<game::AdNetwork> {
    static void read(const nlohmann::json& j, game::AdNetwork& v, LoadContext& c) {
        if (j.is_number_integer()) {
            v = static_cast<game::AdNetwork>(j.get<int>());
            return;
        }
        if (!j.is_string() || !game::adNetworkFromName(j.get<std::string>(), v))
            detail::wrongType<game::AdNetwork>(c, "an ad network name or number", j);
    }
    static nlohmann::json write(const game::AdNetwork& v) { return game::adNetworkName(v); }
};

} // namespace engine
