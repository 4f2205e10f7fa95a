// What a field reader needs while a scene, prefab or data asset is being loaded: error
// reporting with the place it happened, deferred reference resolution and assets.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class AssetManager;
class Component;
class GameObject;

/// A content error: the message names the file, the object and the field.
class ContentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class LoadContext {
  public:
    virtual ~LoadContext() = default;

    /// Throws a ContentError naming the current file, object and field.
    [[noreturn]] void fail(const std::string& what) const;
    /// "file 'x': object 'a/b': field 'T.f'" for the current place.
    std::string location() const;

    /// Runs `fn` after every object of the load exists, with the current place restored.
    /// `target`, when given, is the field `fn` writes (see dropDeferredWithin).
    void defer(std::function<void()> fn, const void* target = nullptr);
    /// Forgets the deferred writes into [begin, end): a list read again (a prefab's list
    /// replaced by a scene's override) is about to free the elements they point at.
    void dropDeferredWithin(const void* begin, const void* end);

    /// The object or component a scene id names, or null.
    virtual std::shared_ptr<GameObject> objectById(const std::string& id) const = 0;
    virtual std::shared_ptr<Component> componentById(const std::string& id) const = 0;
    virtual AssetManager& assets() const = 0;

    // The place being read; kept as a small stack so nested fields read "trucks[2].price".
    std::string file;
    std::string objectPath;
    std::vector<std::string> fieldPath;
    /// Ids inside a prefab instance are looked up under "instanceId/" first.
    std::string idScope;

  protected:
    void runDeferred();

  private:
    struct Deferred {
        std::string objectPath;
        std::vector<std::string> fieldPath;
        std::string idScope;
        std::function<void()> fn;
        const void* target = nullptr;
    };
    std::vector<Deferred> deferred_;
};

/// Pushes one field name (or "[i]") on the context's field path for the current scope.
class FieldScope {
  public:
    FieldScope(LoadContext& c, std::string name) : c_(c) {
        c_.fieldPath.push_back(std::move(name));
    }
    ~FieldScope() { c_.fieldPath.pop_back(); }
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

  private:
    LoadContext& c_;
};

/// Resolves a reference id to an object: an object id, or a component id (its object).
std::shared_ptr<GameObject> resolveObjectRef(LoadContext& c, const std::string& id);
/// Resolves a reference id to a component accepted by `accepts`: a component id, or an
/// object id (its first accepted component). Fails with a clear message otherwise.
std::shared_ptr<Component> resolveComponentRef(LoadContext& c, const std::string& id,
                                               const std::function<bool(const Component*)>& accepts,
                                               const char* typeName);

} // namespace engine
