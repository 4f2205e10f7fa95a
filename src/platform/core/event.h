// Operations bound to UI events in scene data: a button's click, a dropdown's new value.
//
//   "onClick": [ { "target": {"ref": "gm"}, "type": "GameManager", "op": "pauseGame" },
//                { "target": {"ref": "menu"}, "type": "MainManueController", "op": "open", "arg": 2
//                }, { "target": {"ref": "panel"}, "type": "GameObject", "op": "setActive", "arg":
//                true } ]
#pragma once

#include <string>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/reflection.h"

namespace engine {

class Log;

struct EventCall {
    Ref<GameObject> target;
    std::string type;
    std::string op;
    /// A fixed argument from the scene; when it has none, the event's own value is passed.
    Arg arg;
    Ref<GameObject> argObject;
};
using EventList = std::vector<EventCall>;

/// Calls each bound operation in order. A missing target or operation is logged and
/// skipped; the others still run.
void fireEvents(const EventList& events, Log& log, const Arg& value = Arg::none());

template <> struct FieldCodec<EventCall> : FieldCodecBase<EventCall> {
    static void read(const nlohmann::json& j, EventCall& v, LoadContext& c);
    static nlohmann::json write(const EventCall& v);
};

} // namespace engine
