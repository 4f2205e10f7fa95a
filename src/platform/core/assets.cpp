/*
 * Loads assets by path, shares them through one cache and turns failures into a null result with
 * an error text. Both loadWith, for kinds with a registered loader, and loadData, for reflected
 * JSON objects, look in the cache first, then offer the path to loadFromContainer, and only then
 * read the file themselves. Paths are checked before the disk is touched. Failed loads are not
 * cached, so asking again tries again.
 */
#include "platform/core/assets.h"

#include "platform/core/load_context.h"
#include "platform/core/text_file.h"
#include "platform/core/type_registry.h"

namespace engine {

namespace {
// Data assets hold plain values only: references to scene objects mean nothing there.
class DataLoadContext : public LoadContext {
  public:
    explicit DataLoadContext(AssetManager& a) : assets_(a) {}
    std::shared_ptr<GameObject> objectById(const std::string&) const override { return nullptr; }
    std::shared_ptr<Component> componentById(const std::string&) const override { return nullptr; }
    AssetManager& assets() const override { return assets_; }
    // Called by loadData once all fields are read, to run the work that reading them put off.
    void resolve() { runDeferred(); }

  private:
    AssetManager& assets_;
};
} // namespace

// With root "assets", "data/a.json" becomes "assets/data/a.json". A path with a leading '/' is
// returned unchanged; the load methods refuse such paths through pathProblem before they get here.
std::string AssetManager::fullPath(const std::string& path) const {
    if (!path.empty() && path[0] == '/') return path;
    return root_ + "/" + path;
}

std::string AssetManager::pathProblem(const std::string& path) {
    if (path.empty()) return "an asset path is empty";
    if (path[0] == '/' || path[0] == '\\')
        return "asset path '" + path + "' must be relative to the asset folder";
    // A ".." part could reach files outside the asset folder, whatever follows it.
    std::size_t start = 0;
    // Compares whole parts, with both slashes as separators: "a/../b" is refused while "a..b"
    // passes. For "a/.." the parts are "a" from 0 to 1 and ".." from 2 to 4. An empty part after a
    // trailing slash is harmless, as compare accepts a start equal to the size.
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0)
            return "asset path '" + path +
                   "' may not use '..' (asset paths stay inside the asset folder)";
        start = end + 1;
    }
    return {};
}

namespace {
// A loader handed a folder or a FIFO would throw or hang; the manager refuses it first.
bool checkAssetFile(const AssetManager& assets, const std::string& path, std::string& error) {
    // The path rules come first, so a refused path is never looked up on disk.
    error = AssetManager::pathProblem(path);
    if (!error.empty()) return false;
    const std::string problem = regularFileProblem(assets.fullPath(path));
    if (problem.empty()) return true;
    error = "asset file '" + path + "' " + problem;
    return false;
}
} // namespace

// The return value says whether the path belongs to a container, not whether loading worked. True
// with a null out is a failure, and callers must stop there instead of trying the ordinary
// loaders.
bool AssetManager::loadFromContainer(const std::string& path, std::shared_ptr<Asset>& out,
                                     std::string& error) {
    // "car.glb#wheel" splits into file "car.glb" and name "wheel". Without a '#', find gives npos,
    // so substr takes the whole path and the name stays empty, which asks for the main part.
    const auto hash = path.find('#');
    const std::string file = path.substr(0, hash);
    const std::string name = hash == std::string::npos ? "" : path.substr(hash + 1);
    const Loader* loader = nullptr;
    // The match is on the exact, case-sensitive ending. The loop does not stop at a hit, so if
    // several extensions fit, the last in map order is used.
    for (const auto& [extension, l] : containerLoaders_)
        if (file.size() >= extension.size() &&
            file.compare(file.size() - extension.size(), extension.size(), extension) == 0)
            loader = &l;
    if (!loader) return false;
    out = nullptr;
    // The container is cached under its file name plus a marker, apart from its main
    // part, which is cached under the bare file name like any other asset.
    const std::string containerKey = file + "#<file>";
    std::shared_ptr<Asset> container;
    if (auto it = cache_.find(containerKey); it != cache_.end()) {
        container = it->second;
    } else {
        if (!checkAssetFile(*this, file, error)) return true;
        // Exceptions from the loader become an error text, so a damaged file does not bring down
        // the caller.
        try {
            container = (*loader)(fullPath(file), error);
        } catch (const std::exception& e) {
            container.reset();
            error = "asset file '" + file + "' could not be loaded: " + e.what();
        }
        if (!container) {
            if (error.empty()) error = "asset file '" + file + "' could not be loaded";
            return true;
        }
        container->assetPath = file;
        // Kept even if the part asked for turns out to be missing, so a request for another part
        // does not read the file again.
        cache_[containerKey] = container;
    }
    auto* parts = dynamic_cast<AssetContainer*>(container.get());
    if (!parts) {
        error = "asset file '" + file + "' holds no parts";
        return true;
    }
    out = parts->part(name, error);
    if (!out) {
        if (error.empty()) error = "asset file '" + file + "' has no part '" + name + "'";
        return true;
    }
    // The part is cached under the full path as asked, so the next request is answered before the
    // path is split.
    cache_[path] = out;
    return true;
}

// The cache is keyed by path alone, not by type. A path already loaded as another kind is returned
// as it is, and the cast in load() then reports the mismatch.
std::shared_ptr<Asset> AssetManager::loadWith(const std::type_index& type, const std::string& path,
                                              std::string& error) {
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    // A container path ends here either way: part is the asset, or null with error set.
    if (std::shared_ptr<Asset> part; loadFromContainer(path, part, error)) return part;
    auto loader = loaders_.find(type);
    if (loader == loaders_.end()) {
        error = "no loader for the kind of asset '" + path + "'";
        return nullptr;
    }
    if (!checkAssetFile(*this, path, error)) return nullptr;
    std::shared_ptr<Asset> asset;
    try {
        asset = loader->second(fullPath(path), error);
    } catch (const std::exception& e) {
        // A loader's library may throw on a file it cannot make sense of (or on running
        // out of memory for one): the asset is refused, the game goes on.
        asset.reset();
        error = "asset file '" + path + "' could not be loaded: " + e.what();
    }
    if (!asset) {
        if (error.empty()) error = "asset '" + path + "' could not be loaded";
        return nullptr;
    }
    // The path is recorded and the asset cached only after the loader has succeeded.
    asset->assetPath = path;
    cache_[path] = asset;
    return asset;
}

// expected must not be null, as its name goes into the error texts. A cached object or container
// part must pass the same type check as a freshly read one.
std::shared_ptr<Object> AssetManager::loadData(const std::string& path, const TypeInfo* expected,
                                               std::string& error) {
    if (auto it = cache_.find(path); it != cache_.end()) {
        // The cache stores Asset pointers, so this casts sideways to Object. Assets that are not
        // reflected objects, such as those from plain loaders, give null and are refused.
        auto obj = std::dynamic_pointer_cast<Object>(it->second);
        if (obj && obj->typeInfo()->isA(expected)) return obj;
        error = "asset '" + path + "' is not a " + expected->name;
        return nullptr;
    }
    if (std::shared_ptr<Asset> part; loadFromContainer(path, part, error)) {
        if (!part) return nullptr;
        auto obj = std::dynamic_pointer_cast<Object>(part);
        if (obj && obj->typeInfo()->isA(expected)) return obj;
        error = "asset '" + path + "' is not a " + expected->name;
        return nullptr;
    }
    error = pathProblem(path);
    if (!error.empty()) return nullptr;
    std::string text, why;
    if (!readTextFile(fullPath(path), text, &why)) {
        error = "asset file '" + path + "' " + why;
        return nullptr;
    }
    DataLoadContext ctx(*this);
    ctx.file = path;
    try {
        auto doc = nlohmann::json::parse(text);
        // The steps below rely on ctx.fail not returning: it leaves by an exception, and the
        // handlers at the end turn that into error and a null result.
        if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string())
            ctx.fail("a data asset holds {\"type\": ..., \"fields\": {...}}");
        const std::string typeName = doc["type"].get<std::string>();
        const TypeInfo* info = types_.find(typeName);
        // A type can be registered without a create function; it cannot be made from a file.
        if (!info || !info->create) ctx.fail("unknown data asset type '" + typeName + "'");
        if (!info->isA(expected)) ctx.fail("'" + typeName + "' is not a " + expected->name);
        auto obj = info->create();
        if (doc.contains("fields")) {
            const auto& fields = doc["fields"];
            if (!fields.is_object()) ctx.fail("\"fields\" must be an object");
            // Only fields named in the file are written, so the others keep the values create()
            // gave them. An unknown name fails the whole asset.
            for (auto it = fields.begin(); it != fields.end(); ++it) {
                FieldScope s(ctx, typeName + "." + it.key());
                const FieldInfo* f = info->field(it.key());
                if (!f) ctx.fail("unknown field");
                f->read(*obj, it.value(), ctx);
            }
        }
        // Deferred work has to finish before the object is cached, otherwise others could be
        // handed a half-built asset.
        ctx.resolve();
        // asset and obj point to the same object. The type check above only covers expected, which
        // need not derive from Asset.
        auto asset = std::dynamic_pointer_cast<Asset>(obj);
        if (!asset) ctx.fail("'" + typeName + "' is not an asset type");
        asset->assetPath = path;
        cache_[path] = asset;
        return obj;
    } catch (const ContentError& e) {
        error = e.what();
    } catch (const nlohmann::json::exception& e) {
        error = "file '" + path + "': malformed JSON: " + e.what();
    }
    return nullptr;
}

} // namespace engine
