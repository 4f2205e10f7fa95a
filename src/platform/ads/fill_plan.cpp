/*
 * Turns a JSON description of how ad networks fill into a FillPlan, and decides for each load
 * whether it fills. parseFillPlan checks the document section by section and stops at the first
 * bad entry, leaving the reason in error. The top-level load time has to be read before the
 * network and mode rules, because each rule starts as a copy of the fallback. FillDecider then
 * applies a rule to a running count of loads per network, so its answers depend on the order of
 * calls.
 */
#include "platform/ads/fill_plan.h"

namespace engine::ads {

// Looks only in networks, not in modes. The reference points into this plan, so it must not
// outlive the plan or the entry.
const FillRule& FillPlan::ruleFor(const std::string& network) const {
    auto it = networks.find(network);
    return it == networks.end() ? fallback : it->second;
}

namespace {

// Starts from base and overwrites just the keys that are present. With a top-level loadSeconds of
// 2, the entry {"fill": "never"} becomes a Never rule that still takes 2 seconds. where prefixes
// each error, as in "networks.admob.chance".
bool parseRule(const nlohmann::json& j, const std::string& where, FillRule base, FillRule& out,
               std::string& error) {
    if (!j.is_object()) {
        error = where + ": expected an object";
        return false;
    }
    out = base;
    if (j.contains("fill")) {
        const auto& f = j["fill"];
        // A value that is not a string matches none of the kinds, so it ends in the error below,
        // which quotes it as JSON.
        const std::string kind = f.is_string() ? f.get<std::string>() : "";
        if (kind == "always")
            out.kind = FillRule::Kind::Always;
        else if (kind == "never")
            out.kind = FillRule::Kind::Never;
        else if (kind == "failFirst")
            out.kind = FillRule::Kind::FailFirst;
        else if (kind == "random")
            out.kind = FillRule::Kind::Random;
        else {
            error = where + ".fill: expected always, never, failFirst or random, got " + f.dump();
            return false;
        }
    }
    if (j.contains("failures")) {
        // The type test comes first because get<int>() throws on a string or an object. A number
        // written as 2.0 is a float to the JSON library and is refused.
        if (!j["failures"].is_number_integer() || j["failures"].get<int>() < 0) {
            error = where + ".failures: expected a whole number of 0 or more";
            return false;
        }
        out.failures = j["failures"].get<int>();
    }
    if (j.contains("chance")) {
        if (!j["chance"].is_number() || j["chance"].get<float>() < 0 ||
            j["chance"].get<float>() > 1) {
            error = where + ".chance: expected a number from 0 to 1";
            return false;
        }
        out.chance = j["chance"].get<float>();
    }
    if (j.contains("loadSeconds")) {
        if (!j["loadSeconds"].is_number() || j["loadSeconds"].get<float>() < 0) {
            error = where + ".loadSeconds: expected seconds of 0 or more";
            return false;
        }
        out.loadSeconds = j["loadSeconds"].get<float>();
    }
    return true;
}

// A missing key counts as success and leaves out at the default it already held.
bool readSeconds(const nlohmann::json& j, const char* key, float& out, std::string& error) {
    if (!j.contains(key)) return true;
    if (!j[key].is_number() || j[key].get<float>() < 0) {
        error = std::string(key) + ": expected seconds of 0 or more";
        return false;
    }
    out = j[key].get<float>();
    return true;
}

} // namespace

bool parseFillPlan(const nlohmann::json& j, FillPlan& out, std::string& error) {
    if (!j.is_object()) {
        error = "expected an object";
        return false;
    }
    FillPlan plan;
    if (!readSeconds(j, "loadSeconds", plan.fallback.loadSeconds, error) ||
        !readSeconds(j, "interstitialCloseSeconds", plan.interstitialCloseSeconds, error) ||
        !readSeconds(j, "videoSeconds", plan.videoSeconds, error))
        return false;
    if (j.contains("seed")) {
        // Refuses negative numbers as well as fractions and strings.
        if (!j["seed"].is_number_unsigned()) {
            error = "seed: expected a whole number";
            return false;
        }
        plan.seed = j["seed"].get<std::uint32_t>();
    }
    for (const char* group : {"networks", "modes"}) {
        if (!j.contains(group)) continue;
        if (!j[group].is_object()) {
            error = std::string(group) + ": expected an object";
            return false;
        }
        auto& into = std::string(group) == "networks" ? plan.networks : plan.modes;
        for (auto it = j[group].begin(); it != j[group].end(); ++it) {
            FillRule r;
            if (!parseRule(it.value(), std::string(group) + "." + it.key(), plan.fallback, r,
                           error))
                return false;
            into[it.key()] = r;
        }
    }
    if (j.contains("houseAds")) {
        if (!j["houseAds"].is_array()) {
            error = "houseAds: expected an array";
            return false;
        }
        for (const auto& h : j["houseAds"]) {
            if (!h.is_object() || !h.contains("picture") || !h["picture"].is_string()) {
                error = "houseAds: each entry needs a \"picture\" path";
                return false;
            }
            plan.houseAds.push_back({h["picture"].get<std::string>(), h.value("caption", "")});
        }
    }
    // out is written only here, so a refused document leaves the caller's plan as it was.
    out = std::move(plan);
    return true;
}

bool FillDecider::nextLoadFills(const std::string& network, const FillRule& rule) {
    // n is the number of earlier loads of this network. With failures at 2, the loads seeing n = 0
    // and n = 1 fail and the third fills. The count goes up whatever the kind of rule.
    const int n = loads_[network]++;
    switch (rule.kind) {
    case FillRule::Kind::Always:
        return true;
    case FillRule::Kind::Never:
        return false;
    case FillRule::Kind::FailFirst:
        return n >= rule.failures;
    case FillRule::Kind::Random:
        // One generator serves all networks and advances only for Random rules, so a seed repeats
        // its results only if those loads come in the same order. A chance of 0 never fills, as no
        // draw is below 0.
        return std::uniform_real_distribution<float>(0, 1)(random_) < rule.chance;
    }
    return false;
}

// Uses find so that asking about a network does not add an entry for it.
int FillDecider::loadsOf(const std::string& network) const {
    auto it = loads_.find(network);
    return it == loads_.end() ? 0 : it->second;
}

} // namespace engine::ads
