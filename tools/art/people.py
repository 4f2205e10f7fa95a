"""The bus passengers: a low-poly person in pieces, each the child of the object that
walkCycle swings (so the legs, arms and body move as today and "sit" still folds them).

Every piece is made in the axes of the object it hangs under (see bus_levels.figure):
`person_body` under the torso (its origin at the hips, 0.9 m up), `person_leg` and
`person_arm` under each limb (origin at the hip or shoulder, hanging down along -y).
Shirt and skin parts are white so each passenger takes the scene's colours: "Shirt" and
"Skin" in the body, "Sleeve" and "Hand" in an arm; trousers and shoes keep their own."""

from kit import box, material, node, sphere

TROUSERS, SHOES, HAIR = "#343a40", "#1b1d21", "#3b2a1e"


def build_body():
    white = material("Cloth", "#ffffff", rough=0.9)
    skin = material("SkinTone", "#ffffff", rough=0.8)
    hair = material("Hair", HAIR, rough=0.9)
    belt = material("Belt", "#212529", rough=0.8)
    node("Shirt", [box((0.4, 0.56, 0.24), (0, 0.32, 0), white),
                   box((0.44, 0.14, 0.26), (0, 0.56, 0), white)])
    node("Skin", [sphere(0.14, (0, 0.82, 0.01), skin, scale=(0.9, 1.05, 1), subdivisions=1),
                  box((0.09, 0.1, 0.09), (0, 0.66, 0), skin),
                  box((0.04, 0.06, 0.04), (-0.125, 0.82, 0), skin), box((0.04, 0.06, 0.04), (0.125, 0.82, 0), skin)])
    node("Hair", [sphere(0.145, (0, 0.87, -0.015), hair, scale=(0.95, 0.7, 1.0), subdivisions=1),
                  box((0.42, 0.07, 0.25), (0, 0.04, 0), belt)])


def build_leg():
    cloth = material("Trousers", TROUSERS, rough=0.9)
    shoe = material("Shoe", SHOES, rough=0.7)
    node("Trousers", [box((0.16, 0.46, 0.18), (0, -0.23, 0), cloth),
                      box((0.14, 0.38, 0.15), (0, -0.64, 0), cloth)])
    node("Shoe", [box((0.14, 0.08, 0.26), (0, -0.84, 0.04), shoe)])


def build_arm():
    white = material("Cloth", "#ffffff", rough=0.9)
    skin = material("SkinTone", "#ffffff", rough=0.8)
    node("Sleeve", [box((0.12, 0.3, 0.13), (0, -0.13, 0), white),
                    box((0.1, 0.22, 0.11), (0, -0.39, 0), white)])
    node("Hand", [box((0.08, 0.12, 0.09), (0, -0.56, 0), skin)])


MODELS = {"person_body": build_body, "person_leg": build_leg, "person_arm": build_arm}
