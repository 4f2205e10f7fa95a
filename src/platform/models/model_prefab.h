// The node tree of a model as a prefab document, so scenes place a model as they place
// any prefab (instance ids, overrides, extra children).
#pragma once

#include <string>

namespace engine {

class ModelAsset;

/// Fills `model.prefab`; false with a reason when the tree cannot be made (a node that
/// is its own ancestor).
bool buildModelPrefab(ModelAsset& model, std::string& error);

} // namespace engine
