/*
 * Finds the object that a script's path names. A plain path goes straight to the world's own
 * lookup. A path starting with '@' is cut into type, field, index and child path, and these are
 * then followed in that order from a live component to the final object. Each step that fails
 * returns null at once with its own message.
 */
#include "platform/headless/object_path.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace engine {

GameObject* resolveObjectPath(World& world, const std::string& path, std::string& error) {
    if (path.empty() || path[0] != '@') {
        GameObject* o = world.findPath(path);
        if (!o) error = "no object at '" + path + "'";
        return o;
    }
    // @Type[.field[[i]]][/child/path]
    std::string head = path.substr(1);
    std::string rest;
    // The child path is cut off first, so a dot or bracket in a child's name is not taken for a
    // field. "@LevelLockManager.levelButtons[3]/Lock" gives the head
    // "LevelLockManager.levelButtons[3]" and the rest "Lock".
    if (const auto slash = head.find('/'); slash != std::string::npos) {
        rest = head.substr(slash + 1);
        head = head.substr(0, slash);
    }
    std::string typeName = head, fieldName;
    int index = 0;
    if (const auto dot = head.find('.'); dot != std::string::npos) {
        typeName = head.substr(0, dot);
        fieldName = head.substr(dot + 1);
        if (const auto open = fieldName.find('['); open != std::string::npos) {
            const auto close = fieldName.find(']', open);
            if (close == std::string::npos) {
                error = "unclosed '[' in '" + path + "'";
                return nullptr;
            }
            // std::stoi throws on an empty or non-numeric index and on one too large for int; a
            // typing mistake must become a message, not end the run.
            try {
                index = std::stoi(fieldName.substr(open + 1, close - open - 1));
            } catch (const std::exception&) {
                error = "bad index in '" + path + "'";
                return nullptr;
            }
            fieldName = fieldName.substr(0, open);
        }
    }
    const TypeInfo* type = world.types().find(typeName);
    if (!type) {
        error = "no component type '" + typeName + "'";
        return nullptr;
    }
    Component* c = world.findComponentOfType(type);
    if (!c) {
        error = "no live " + typeName + " in the scene";
        return nullptr;
    }
    GameObject* o = c->gameObject();
    if (!fieldName.empty()) {
        const FieldInfo* f = type->field(fieldName);
        if (!f) {
            error = typeName + " has no field '" + fieldName + "'";
            return nullptr;
        }
        // Only fields that can hand out an object have this function set; calling it unset would
        // throw.
        if (!f->objectAt) {
            error = typeName + "." + fieldName + " does not hold objects";
            return nullptr;
        }
        o = f->objectAt(*c, index);
        if (!o) {
            error = typeName + "." + fieldName + (index ? "[" + std::to_string(index) + "]" : "") +
                    " is empty";
            return nullptr;
        }
    }
    if (!rest.empty()) {
        Transform* t = o->transform().find(rest);
        if (!t) {
            error = "'" + o->path() + "' has no child '" + rest + "'";
            return nullptr;
        }
        o = &t->gameObject();
    }
    return o;
}

} // namespace engine
