#include "creator/creator_studio.h"

#include <string>

#include "navigation/back_key.h"
#include "navigation/screen_names.h"
#include "platform/engine.h"

namespace atomscope {

namespace {

constexpr float kStep = 0.1f;       // position and scale
constexpr float kTurnDegrees = 2.0f;
constexpr const char* kShape = "shape";
// A template's larger hit shape, so a finger need not find its thin shape;
// copies leave it behind.
constexpr const char* kTouchTarget = "touch target";

bool isShape(const Object& o) { return (o.name() == kShape || o.name() == kTouchTarget) && o.parent(); }

// The part a tap on `hit` means: the part whose shape (or touch target) was hit.
Object& partOf(Object& hit) { return isShape(hit) ? *hit.parent() : hit; }

Object* shapeOf(const Object& part) {
    for (Object* child : part.children())
        if (child->alive() && child->name() == kShape) return child;
    return nullptr;
}

}  // namespace

void CreatorStudio::start() {
    AtomNo = 0;
    BondNo = 0;
    isParent = false;
    if (const Label* label = currentName.getOrNull()) nothingSelected_ = label->text();
}

void CreatorStudio::update() {
    if (backKeyCheck(engine(), screens::kMainMenu)) return;
    if (!input().pointerDown()) return;
    ray = screen().rayThrough(input().pointerPosition());
    hit = screen().raycast(ray);
    if (!hit) return;
    if (engine().pointerOverWidget()) return;  // the press was meant for the widget
    Object& tapped = partOf(hit->object.get());
    if (isParent) join(tapped);
    else if (tapped.name() == "new atom") create(newAtom, "atom", AtomNo);
    else if (tapped.name() == "new bond") create(newBond, "bond", BondNo);
    else select(tapped);
}

bool CreatorStudio::isTemplate(const Object& object) const {
    return &object == newAtom.getOrNull() || &object == newBond.getOrNull() || object.name() == "new atom" ||
           object.name() == "new bond";
}

void CreatorStudio::select(Object& object) {
    current = object;
    currentName->setText(object.name());
}

// The tapped object becomes the selection's parent, the selection keeping its
// place in the world. The objects must stay a tree: with no selection, or a
// tap on the selection itself or on an object below it, nothing is joined and
// the tapped object is simply selected. A template is no join target: the
// tap joins nothing and the selection stays. Parent mode ends either way.
void CreatorStudio::join(Object& parent) {
    isParent = false;
    if (isTemplate(parent)) return;
    if (Object* child = current.getOrNull()) child->setParent(&parent);
    select(parent);
}

void CreatorStudio::create(const Ref<Object>& templateObject, const char* word, int& counter) {
    const Object& original = templateObject.get();
    Object& copy = screen().instantiate(original, {0.0f, 1.0f, 0.0f}, original.rotation());
    // One tap, one part: whatever else hangs under the template stays behind.
    for (Object* child : copy.children())
        if (child->name() != kShape) screen().destroy(*child);
    copy.setParent(&ParentMolecule.get());
    current = copy;
    copy.setName(word + std::to_string(counter));
    ++counter;
    currentName->setText(copy.name());
}

void CreatorStudio::parentTo() { isParent = true; }

void CreatorStudio::deleteCurrent() {
    Object* o = current.getOrNull();
    if (!o || isTemplate(*o)) return;
    screen().destroy(*o);
    current.reset();
    currentName->setText(nothingSelected_);
}

void CreatorStudio::move(int axis, float step) {
    Object* o = current.getOrNull();
    if (!o) return;
    Vec3 p = o->position();
    p[axis] += step;
    o->setPosition(p);
}

void CreatorStudio::turn(int axis, float degrees) {
    Object* o = current.getOrNull();
    if (!o) return;
    Vec3 angles(0.0f);
    angles[axis] = degrees;
    o->rotateEuler(angles);
}

void CreatorStudio::scale(int axis, float step) {
    Object* o = current.getOrNull();
    if (!o) return;
    if (Object* shape = shapeOf(*o)) o = shape;
    Vec3 s = o->localScale();
    s[axis] += step;
    o->setLocalScale(s);
}

void CreatorStudio::increaseLocX() { move(0, kStep); }
void CreatorStudio::decreaseLocX() { move(0, -kStep); }
void CreatorStudio::increaseLocY() { move(1, kStep); }
void CreatorStudio::decreaseLocY() { move(1, -kStep); }
void CreatorStudio::increaseLocZ() { move(2, kStep); }
void CreatorStudio::decreaseLocZ() { move(2, -kStep); }
void CreatorStudio::increaseRotX() { turn(0, kTurnDegrees); }
void CreatorStudio::decreaseRotX() { turn(0, -kTurnDegrees); }
void CreatorStudio::increaseRotY() { turn(1, kTurnDegrees); }
void CreatorStudio::decreaseRotY() { turn(1, -kTurnDegrees); }
void CreatorStudio::increaseRotZ() { turn(2, kTurnDegrees); }
void CreatorStudio::decreaseRotZ() { turn(2, -kTurnDegrees); }
void CreatorStudio::increaseScaleX() { scale(0, kStep); }
void CreatorStudio::decreaseScaleX() { scale(0, -kStep); }
void CreatorStudio::increaseScaleY() { scale(1, kStep); }
void CreatorStudio::decreaseScaleY() { scale(1, -kStep); }
void CreatorStudio::increaseScaleZ() { scale(2, kStep); }
void CreatorStudio::decreaseScaleZ() { scale(2, -kStep); }

}  // namespace atomscope
