/*
 * Runs the operations that scene data binds to events, and reads and writes those bindings as
 * JSON. Reading fills an EventCall but leaves its references, and a check of the whole binding, to
 * steps deferred on the LoadContext; firing later finds the component by type name and the
 * operation by its own name. The type name "GameObject" is handled apart in both paths, since a
 * game object is not a component. A bad binding fails the load, while a problem at firing time is
 * only logged.
 */
#include "platform/core/event.h"

#include "platform/core/game_object.h"
#include "platform/core/load_context.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace engine {

void fireEvents(const EventList& events, Log& log, const Arg& value) {
    // Copy: a handler may change the list (a scene switch, a rebuilt panel).
    const EventList calls = events;
    for (const auto& e : calls) {
        GameObject* target = e.target.get();
        if (!target) {
            log.warning("event '" + e.type + "." + e.op + "' has no target");
            continue;
        }
        if (e.type == "GameObject") {
            // Panels are shown and hidden straight from scene data, without a behaviour.
            const Arg& a = e.arg.kind == ArgKind::None ? value : e.arg;
            if (e.op == "setActive" && (a.kind == ArgKind::Bool || a.kind == ArgKind::Int))
                target->setActive(a.kind == ArgKind::Bool ? a.b : a.i != 0);
            else
                log.warning("event on '" + target->path() + "': GameObject has no operation '" +
                            e.op + "' taking that argument");
            continue;
        }
        // A base class name matches as well, and of several matches the first undestroyed one in
        // order of adding is called.
        Component* c = target->getComponent(e.type);
        if (!c) {
            log.warning("event target '" + target->path() + "' has no " + e.type);
            continue;
        }
        // Copied because the object pointer is looked up from argObject afresh at each firing.
        Arg a = e.arg;
        if (a.kind == ArgKind::Object) a.object = e.argObject.get();
        if (a.kind == ArgKind::None) a = value;
        std::string error = callOperation(*c, e.op, a);
        if (!error.empty()) log.warning("event on '" + target->path() + "': " + error);
    }
}

namespace {

// Makes at load time the same lookups as fireEvents. None is accepted for setActive, since the
// event may still supply the value when it fires.
void checkBinding(const EventCall& e, LoadContext& c) {
    const std::string name = e.type + "." + e.op;
    GameObject* target = e.target.get();
    // fail does not return, so target is set from here on.
    if (!target) c.fail("event '" + name + "' has no target");
    if (e.type == "GameObject") {
        const bool argOk = e.arg.kind == ArgKind::None || e.arg.kind == ArgKind::Bool ||
                           e.arg.kind == ArgKind::Int;
        if (e.op != "setActive" || !argOk)
            c.fail("GameObject has no operation '" + e.op + "' taking " + argKindName(e.arg.kind));
        return;
    }
    const TypeInfo* type = target->world().types().find(e.type);
    if (!type) c.fail("event '" + name + "' names type '" + e.type + "', which is not registered");
    if (std::string error = checkOperation(*type, e.op, e.arg); !error.empty()) c.fail(error);
    if (!target->getComponent(e.type))
        c.fail("event target '" + target->path() + "' has no " + e.type);
}

} // namespace

void FieldCodec<EventCall>::read(const nlohmann::json& j, EventCall& v, LoadContext& c) {
    if (!j.is_object())
        c.fail("an event call is {\"target\": {\"ref\": ...}, \"type\": ..., \"op\": ...}");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "target" && it.key() != "type" && it.key() != "op" && it.key() != "arg")
            c.fail("unknown key '" + it.key() + "' in event call");
    if (!j.contains("type") || !j["type"].is_string() || !j.contains("op") || !j["op"].is_string())
        c.fail("an event call needs \"type\" and \"op\" strings");
    v.type = j["type"].get<std::string>();
    v.op = j["op"].get<std::string>();
    // A missing "target" is passed on as null, which leaves the reference empty for checkBinding
    // to refuse.
    FieldCodec<Ref<GameObject>>::read(j.contains("target") ? j["target"] : nlohmann::json(),
                                      v.target, c);
    // After the target reference resolves: a binding that could never run is refused with
    // the file, not found out by a player whose button does nothing.
    EventCall* call = &v;
    c.defer([call, &c] { checkBinding(*call, c); });
    v.arg = Arg::none();
    if (!j.contains("arg")) return;
    const auto& a = j["arg"];
    // Integers are tested before numbers in general, because is_number is true of them too: 2
    // becomes an Int and 2.0 a Float. An explicit null matches no branch and is refused.
    if (a.is_boolean())
        v.arg = Arg::ofBool(a.get<bool>());
    else if (a.is_number_integer()) {
        int i = 0;
        FieldCodec<int>::read(a, i, c);
        v.arg = Arg::ofInt(i);
    } else if (a.is_number())
        v.arg = Arg::ofFloat(detail::toFloat(a, c));
    else if (a.is_string())
        v.arg = Arg::ofString(a.get<std::string>());
    else if (a.is_object()) {
        v.arg.kind = ArgKind::Object;
        FieldCodec<Ref<GameObject>>::read(a, v.argObject, c);
    } else
        c.fail("\"arg\" must be a number, bool, string or object reference");
}

// A call without a fixed argument gets no "arg" key, since read would refuse a null there.
nlohmann::json FieldCodec<EventCall>::write(const EventCall& v) {
    nlohmann::json out{
        {"target", FieldCodec<Ref<GameObject>>::write(v.target)}, {"type", v.type}, {"op", v.op}};
    switch (v.arg.kind) {
    case ArgKind::Int:
        out["arg"] = v.arg.i;
        break;
    case ArgKind::Float:
        out["arg"] = v.arg.f;
        break;
    case ArgKind::Bool:
        out["arg"] = v.arg.b;
        break;
    case ArgKind::String:
        out["arg"] = v.arg.s;
        break;
    case ArgKind::Object:
        out["arg"] = FieldCodec<Ref<GameObject>>::write(v.argObject);
        break;
    case ArgKind::None:
        break;
    }
    return out;
}

} // namespace engine
