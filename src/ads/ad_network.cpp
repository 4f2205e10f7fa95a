/*
 * Translates between ad networks and their names through one table, which both directions search
 * from the top, so a name that was written can be read back.
 */
#include "ads/ad_network.h"

#include <array>
#include <utility>

namespace game {

namespace {
// A new network needs a row here and a larger array size; without the row its name is not
// recognised when read.
constexpr std::array<std::pair<AdNetwork, const char*>, 10> kNames{{
    {AdNetwork::EMPTY, "EMPTY"},
    {AdNetwork::ADMOBINTERSTITIAL, "ADMOBINTERSTITIAL"},
    {AdNetwork::CHARTBOOST, "CHARTBOOST"},
    {AdNetwork::VIDADS, "VIDADS"},
    {AdNetwork::STARTAPP, "STARTAPP"},
    {AdNetwork::FACEBOOK, "FACEBOOK"},
    {AdNetwork::VIDADSREWARDEDVIDEO, "VIDADSREWARDEDVIDEO"},
    {AdNetwork::CHARTBOOSTREWARDEDVIDEO, "CHARTBOOSTREWARDEDVIDEO"},
    {AdNetwork::STARTAPPREWARDEDVIDEO, "STARTAPPREWARDEDVIDEO"},
    {AdNetwork::FACEBOOKREWARDEDVIDEO, "FACEBOOKREWARDEDVIDEO"},
}};
} // namespace

std::string adNetworkName(AdNetwork n) {
    for (const auto& [value, name] : kNames)
        if (value == n) return name;
    return std::to_string(static_cast<int>(n));
}

// The match is exact, including case, and `out` stays untouched when no name fits.
bool adNetworkFromName(const std::string& name, AdNetwork& out) {
    for (const auto& [value, n] : kNames)
        if (name == n) {
            out = value;
            return true;
        }
    return false;
}

} // namespace game
