// How the offline ad networks fill: per network, whether a load comes back with an ad
// and how long it takes. Read from assets/data/ad_networks.json; a named mode (the
// `--ads` switch) replaces every network's rule at once.
//
//   "networks": { "admob": {"fill": "always", "loadSeconds": 1.2}, ... }
//   fill: "always" | "never" | "failFirst" (with "failures": N) | "random" (with "chance")
//   "modes": { "none": {"fill": "never"}, ... }
#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

namespace engine::ads {

struct FillRule {
    enum class Kind { Always, Never, FailFirst, Random };
    Kind kind = Kind::Always;
    /// FailFirst: loads that fail before the first fill.
    int failures = 0;
    /// Random: chance of a fill per load, 0..1.
    float chance = 0.5f;
    /// Real seconds from a load request to its result.
    float loadSeconds = 1.0f;
};

/// A picture of the game's own, shown by the house ads the stand-ins serve.
struct HouseAd {
    std::string picture; // asset path of a texture
    std::string caption;
};

struct FillPlan {
    std::map<std::string, FillRule> networks;
    std::map<std::string, FillRule> modes;
    FillRule fallback;
    /// Seconds before an interstitial can be closed.
    float interstitialCloseSeconds = 3;
    /// Length of a rewarded video, seconds.
    float videoSeconds = 6;
    std::uint32_t seed = 1;
    std::vector<HouseAd> houseAds;

    const FillRule& ruleFor(const std::string& network) const;
};

/// Reads a plan; false with `error` naming the bad entry.
bool parseFillPlan(const nlohmann::json& j, FillPlan& out, std::string& error);

/// Decides load after load, per network, following its rule.
class FillDecider {
  public:
    explicit FillDecider(std::uint32_t seed = 1) : random_(seed) {}
    /// Whether this load of `network` fills; counts it.
    bool nextLoadFills(const std::string& network, const FillRule& rule);
    int loadsOf(const std::string& network) const;

  private:
    std::map<std::string, int> loads_;
    std::minstd_rand random_;
};

} // namespace engine::ads
