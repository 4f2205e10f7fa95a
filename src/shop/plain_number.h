// Coin and item counts as a player reads them: whole numbers without a decimal point
// (1500), fractions with as many digits as they need (12.5).
#pragma once

#include <string>

namespace game {

std::string plainNumber(float value);

} // namespace game
