#pragma once
// The molecule creator: tapping the atom or bond template places a new
// numbered atom or bond under the molecule's root; tapping anything else
// selects it. Buttons nudge the selection's position, orientation and scale,
// delete it, or join it: after parentTo, the next object tapped becomes the
// selection's parent. A press on a widget never reaches the scene behind it.
//
// A part (an atom, a bond, a template) is drawn and hit through a child
// named "shape" that carries its mesh, hit shape and scale; a tap on a
// shape is a tap on its part. The part itself keeps the scale of 1, and the
// scale nudges scale its shape, so that no stretched part ever lies in the
// chain above another: a joined part keeps its size in the world however its
// parents are turned and scaled. The templates are not parts of the
// molecule: they are never selected, joined to or deleted, and a copy of
// one brings nothing but its shape along.
#include <optional>
#include <string>

#include "platform/component.h"
#include "platform/screen.h"
#include "platform/widgets.h"

namespace atomscope {

class CreatorStudio : public Component {
public:
    Ref<Label> currentName;
    Ref<Object> ParentMolecule;  // root of every new atom and bond
    Ref<Object> newAtom;         // the atom template ("new atom")
    Ref<Object> newBond;         // the bond template ("new bond")

    void start() override;
    void update() override;

    void parentTo();
    void deleteCurrent();
    void increaseLocX();
    void decreaseLocX();
    void increaseLocY();
    void decreaseLocY();
    void increaseLocZ();
    void decreaseLocZ();
    void increaseRotX();
    void decreaseRotX();
    void increaseRotY();
    void decreaseRotY();
    void increaseRotZ();
    void decreaseRotZ();
    void increaseScaleX();
    void decreaseScaleX();
    void increaseScaleY();
    void decreaseScaleY();
    void increaseScaleZ();
    void decreaseScaleZ();

    Ref<Object> selection() const { return current; }
    bool inParentMode() const { return isParent; }

private:
    void select(Object& object);
    void join(Object& parent);
    void create(const Ref<Object>& templateObject, const char* word, int& counter);
    bool isTemplate(const Object& object) const;
    void move(int axis, float step);
    void turn(int axis, float degrees);
    void scale(int axis, float step);

    std::optional<Hit> hit;
    Ray ray;
    bool isParent = false;
    int AtomNo = 0;
    int BondNo = 0;
    Ref<Object> current;
    std::string nothingSelected_;  // the label's text before anything was selected
};

}  // namespace atomscope
