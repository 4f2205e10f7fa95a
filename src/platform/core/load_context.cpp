/*
 * Builds error messages that name the place being read, and holds back work that needs objects not
 * yet created. Closures given to defer wait until a derived loader calls runDeferred, which puts
 * back the place recorded with each one, so a bad id still reports the object and field it came
 * from. The resolve functions look ids up through the context and throw by way of fail when
 * nothing fits.
 */
#include "platform/core/load_context.h"

#include <functional>

#include "platform/core/game_object.h"

namespace engine {

std::string LoadContext::location() const {
    std::string s = "file '" + file + "'";
    if (!objectPath.empty()) s += ": object '" + objectPath + "'";
    if (!fieldPath.empty()) {
        std::string f;
        // Parts are joined without a separator, so each must bring its own punctuation: "trucks",
        // "[2]" and ".price" give "trucks[2].price".
        for (const auto& part : fieldPath)
            f += part;
        s += ": field '" + f + "'";
    }
    return s;
}

void LoadContext::fail(const std::string& what) const {
    throw ContentError(location() + ": " + what);
}

void LoadContext::defer(std::function<void()> fn, const void* target) {
    deferred_.push_back({objectPath, fieldPath, idScope, std::move(fn), target});
}

void LoadContext::dropDeferredWithin(const void* begin, const void* end) {
    const auto* b = static_cast<const char*>(begin);
    const auto* e = static_cast<const char*>(end);
    // Entries without a target are always kept. std::less orders pointers even when they belong to
    // unrelated objects, where a plain < would be unspecified.
    std::erase_if(deferred_, [&](const Deferred& d) {
        const auto* t = static_cast<const char*>(d.target);
        return t && std::less_equal<>()(b, t) && std::less<>()(t, e);
    });
}

void LoadContext::runDeferred() {
    // The list is moved out first because a closure may call defer: its entry lands in the emptied
    // member, not in the vector being walked, and waits for another runDeferred.
    auto list = std::move(deferred_);
    deferred_.clear();
    const auto savedObject = objectPath;
    const auto savedField = fieldPath;
    const auto savedScope = idScope;
    for (auto& d : list) {
        objectPath = d.objectPath;
        fieldPath = d.fieldPath;
        idScope = d.idScope;
        d.fn();
    }
    objectPath = savedObject;
    fieldPath = savedField;
    idScope = savedScope;
}

std::shared_ptr<GameObject> resolveObjectRef(LoadContext& c, const std::string& id) {
    if (auto o = c.objectById(id)) return o;
    if (auto comp = c.componentById(id)) return comp->gameObject()->shared_from_this();
    c.fail("reference to nothing: no object or component has id '" + id + "'");
}

std::shared_ptr<Component> resolveComponentRef(LoadContext& c, const std::string& id,
                                               const std::function<bool(const Component*)>& accepts,
                                               const char* typeName) {
    if (auto comp = c.componentById(id)) {
        // The component named by the id wins over its siblings, which matters when the object
        // carries several that would be accepted.
        if (accepts(comp.get())) return comp;
        // A component id of another type: look for the wanted type on its object.
        for (const auto& other : comp->gameObject()->components())
            if (accepts(other.get())) return other;
        c.fail("component '" + id + "' is a " + comp->typeName() + ", not a " + typeName);
    }
    if (auto o = c.objectById(id)) {
        for (const auto& comp : o->components())
            if (accepts(comp.get())) return comp;
        c.fail("object '" + id + "' has no " + typeName + " component");
    }
    c.fail("reference to nothing: no object or component has id '" + id + "'");
}

} // namespace engine
