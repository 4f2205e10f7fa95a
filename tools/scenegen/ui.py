"""Small builders for scene JSON: objects, widgets and event bindings."""


def obj(name, components=None, children=None, **extra):
    o = {"name": name}
    o.update(extra)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def comp(type_, fields=None, **extra):
    c = {"type": type_}
    c.update(extra)
    if fields:
        c["fields"] = fields
    return c


def ref(id_):
    return {"ref": id_}


def call(target, type_, op, arg=None):
    e = {"target": ref(target), "type": type_, "op": op}
    if arg is not None:
        e["arg"] = arg
    return e


def show(target, on=True):
    return call(target, "GameObject", "setActive", on)


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, stretch=False):
    if stretch:
        return comp("RectTransform", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0],
                                      "anchoredPosition": [0, 0]})
    return comp("RectTransform", {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                  "anchoredPosition": list(pos), "sizeDelta": list(size),
                                  "pivot": list(pivot if pivot else anchor)})


def label(name, text, size=28, color="#ffffff", bold=True, id_=None, r=None, **extra):
    o = obj(name, [r or rect(stretch=True), comp("Text", {"text": text, "fontSize": size, "color": color, "bold": bold})],
            **extra)
    if id_:
        o["id"] = id_
    return o


def panel(name, color, r, children=None, id_=None, active=True):
    o = obj(name, [r, comp("Image", {"color": color})], children)
    if id_:
        o["id"] = id_
    if not active:
        o["active"] = False
    return o


def button(name, text, r, on_click, color="#c2410c", id_=None, text_size=30, active=True):
    o = obj(name, [r, comp("Image", {"color": color}), comp("Button", {"onClick": on_click})],
            [label("Label", text, text_size)])
    if id_:
        o["id"] = id_
    if not active:
        o["active"] = False
    return o


def mesh(name, primitive, size, color, pos=(0, 0, 0), rot=None, id_=None, **extra):
    kinds = {"box": 0, "cylinder": 1, "sphere": 2, "plane": 3, "wedge": 4, "capsule": 5}
    o = obj(name, [comp("MeshRenderer", {"primitive": kinds[primitive], "size": list(size), "color": color})],
            position=list(pos), **extra)
    if rot:
        o["rotation"] = list(rot)
    if id_:
        o["id"] = id_
    return o


def icon_sprite(name):
    """A button icon drawn by tools/art/ui_icons.py."""
    return f"textures/ui/icon_{name}.png"


def with_icon(o, name, place="only", color="#ffffff"):
    """`o` (a button) with an icon: "only" in the middle, the label's words dropped (the
    icon says it); "above" over a smaller label; "left" beside the label."""
    boxes = {"only": ((0.15, 0.15), (0.85, 0.85)), "above": ((0.2, 0.36), (0.8, 0.92)),
             "left": ((0.04, 0.14), (0.34, 0.86))}
    lo, hi = boxes[place]
    pic = obj("Icon", [comp("RectTransform", {"anchorMin": list(lo), "anchorMax": list(hi), "sizeDelta": [0, 0],
                                              "anchoredPosition": [0, 0]}),
                       comp("Image", {"sprite": icon_sprite(name), "color": color, "preserveAspect": True,
                                      "raycastTarget": False})])
    out = dict(o)
    children = [dict(c) for c in o.get("children", [])]
    for c in children:
        if c.get("name") != "Label":
            continue
        comps = [dict(k) for k in c["components"]]
        for k in comps:
            if k["type"] == "Text":
                k["fields"] = dict(k["fields"])
                if place == "only":
                    k["fields"]["text"] = ""
                else:
                    k["fields"]["fontSize"] = round(k["fields"].get("fontSize", 28) * 0.72)
            if k["type"] == "RectTransform" and place != "only":
                lab_lo, lab_hi = ((0.0, 0.04), (1.0, 0.38)) if place == "above" else ((0.34, 0.0), (1.0, 1.0))
                k["fields"] = {"anchorMin": list(lab_lo), "anchorMax": list(lab_hi), "sizeDelta": [0, 0],
                               "anchoredPosition": [0, 0]}
        c["components"] = comps
    out["children"] = [pic] + children
    return out
