// Assets: files under the asset folder, loaded once and shared. Data assets are JSON
// files holding one reflected object ({"type": "gameKorvan", "fields": {...}}); other
// kinds (sounds, textures, meshes, prefabs) are read by loaders their modules register.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "platform/core/reflection.h"

namespace engine {

class TypeRegistry;

class Asset {
  public:
    virtual ~Asset() = default;
    /// Path relative to the asset folder, as scene files name it.
    std::string assetPath;
};

/// A plain data object authored as a file and shared by the scenes that name it.
class DataAsset : public Object, public Asset {
    HR_TYPE(DataAsset, Object)

  public:
    static void reflect(TypeBuilder<DataAsset>&) {}
};

/// A file that holds several assets (a model: its node tree, meshes, materials and
/// pictures). Its parts are addressed as "file#name"; the file's path alone asks for its
/// main part (name "").
class AssetContainer : public Asset {
  public:
    /// The part called `name`, or null with `error` saying what is missing.
    virtual std::shared_ptr<Asset> part(const std::string& name, std::string& error) const = 0;
};

class AssetManager {
  public:
    using Loader =
        std::function<std::shared_ptr<Asset>(const std::string& fullPath, std::string& error)>;

    AssetManager(std::string root, const TypeRegistry& types)
        : root_(std::move(root)), types_(types) {}

    const std::string& root() const { return root_; }
    void setRoot(std::string root) {
        root_ = std::move(root);
        cache_.clear();
    }
    /// Whether anything draws what is loaded. A game that draws nothing (headless) says
    /// so before loading, and loaders may then leave out what only drawing needs.
    bool drawn() const { return drawn_; }
    void setDrawn(bool drawn) { drawn_ = drawn; }
    /// The full path of an asset path.
    std::string fullPath(const std::string& path) const;
    /// "" when `path` may name an asset: relative to the asset folder and staying inside it
    /// (no leading '/', no ".." part, not empty); otherwise a sentence saying what is wrong.
    static std::string pathProblem(const std::string& path);

    template <class A> void registerLoader(Loader loader) {
        loaders_[std::type_index(typeid(A))] = std::move(loader);
    }
    /// Files ending in `extension` (".glb") are containers read by `loader`, whatever
    /// kind of asset is asked of them.
    void registerContainer(const std::string& extension, Loader loader) {
        containerLoaders_[extension] = std::move(loader);
    }

    /// Loads (or returns the cached) asset; on failure returns null and sets `error`.
    template <class A>
    std::shared_ptr<A> load(const std::string& path, std::string* error = nullptr);

    /// Reads a data asset of type `expected` (or a subtype).
    std::shared_ptr<Object> loadData(const std::string& path, const TypeInfo* expected,
                                     std::string& error);

    /// Loads an asset of a registered non-data kind.
    std::shared_ptr<Asset> loadKind(const std::type_index& type, const std::string& path,
                                    std::string& error) {
        return loadWith(type, path, error);
    }

  private:
    std::shared_ptr<Asset> loadWith(const std::type_index& type, const std::string& path,
                                    std::string& error);
    /// True when `path` lies in a container file; then `out` is the part or null with
    /// `error` set.
    bool loadFromContainer(const std::string& path, std::shared_ptr<Asset>& out,
                           std::string& error);

    std::string root_;
    bool drawn_ = true;
    const TypeRegistry& types_;
    std::map<std::type_index, Loader> loaders_;
    std::map<std::string, Loader> containerLoaders_;
    std::map<std::string, std::shared_ptr<Asset>> cache_;
};

template <class A>
std::shared_ptr<A> AssetManager::load(const std::string& path, std::string* error) {
    std::string err;
    std::shared_ptr<A> out;
    if constexpr (std::is_base_of_v<Object, A>) {
        out = std::dynamic_pointer_cast<A>(loadData(path, typeOf<A>(), err));
    } else {
        out = std::dynamic_pointer_cast<A>(loadWith(std::type_index(typeid(A)), path, err));
        if (!out && err.empty()) err = "asset '" + path + "' is not of the expected kind";
    }
    if (error) *error = err;
    return out;
}

} // namespace engine
