#include "creator/creator_studio.h"

#include <string>

#include "navigation/back_key.h"
#include "navigation/screen_names.h"
#include "platform/engine.h"

namespace atomscope {

namespace {
constexpr float kStep = 0.1f;       // position and scale
constexpr float kTurnDegrees = 2.0f;
}  // namespace

void CreatorStudio::start() {
    AtomNo = 0;
    BondNo = 0;
    isParent = false;
}

void CreatorStudio::update() {
    if (backKeyCheck(engine(), screens::kMainMenu)) return;
    if (!input().pointerDown()) return;
    ray = screen().rayThrough(input().pointerPosition());
    hit = screen().raycast(ray);
    if (!hit) return;
    Object& tapped = hit->object.get();
    if (isParent) join(tapped);
    else if (tapped.name() == "new atom") create(newAtom, "atom", AtomNo);
    else if (tapped.name() == "new bond") create(newBond, "bond", BondNo);
    else select(tapped);
}

void CreatorStudio::select(Object& object) {
    current = object;
    currentName->setText(object.name());
}

// The tapped object becomes the selection's parent, the selection keeping its
// place in the world. The objects must stay a tree: with no selection, or a
// tap on the selection itself or on an object below it, nothing is joined and
// the tapped object is simply selected; parent mode ends either way.
void CreatorStudio::join(Object& parent) {
    isParent = false;
    if (Object* child = current.getOrNull()) child->setParent(&parent);
    select(parent);
}

void CreatorStudio::create(const Ref<Object>& templateObject, const char* word, int& counter) {
    const Object& original = templateObject.get();
    Object& copy = screen().instantiate(original, {0.0f, 1.0f, 0.0f}, original.rotation());
    copy.setParent(&ParentMolecule.get());
    current = copy;
    copy.setName(word + std::to_string(counter));
    ++counter;
    renumberCopiedParts(copy);
    currentName->setText(copy.name());
}

// A template that had atoms or bonds joined to it brings copies of them along;
// they are new atoms and bonds, and get numbers of their own.
void CreatorStudio::renumberCopiedParts(Object& copy) {
    for (Object* child : copy.children()) {
        const std::string& name = child->name();
        auto numbered = [&](const char* word) {
            const std::size_t n = std::char_traits<char>::length(word);
            return name.size() > n && name.compare(0, n, word) == 0 &&
                   name.find_first_not_of("0123456789", n) == std::string::npos;
        };
        if (numbered("atom")) child->setName("atom" + std::to_string(AtomNo++));
        else if (numbered("bond")) child->setName("bond" + std::to_string(BondNo++));
        renumberCopiedParts(*child);
    }
}

void CreatorStudio::parentTo() { isParent = true; }

void CreatorStudio::deleteCurrent() {
    if (Object* o = current.getOrNull()) screen().destroy(*o);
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
