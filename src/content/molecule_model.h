#pragma once
// Turns molecule data into a ball-and-stick model object: one sphere per atom
// (CPK colour, size from the covalent radius) and bonds as cylinders split
// at their middle into the two atoms' colours, double and triple bonds as
// parallel sticks. Atoms and bonds can be hit by ray casts. The model is
// centred on its root, so it turns about its middle. One world unit is one
// ångström.
//
// A model of more than kMaxAtomObjects atoms is one ImpostorBatch on its
// root instead: its atoms (in the file's order) and sticks in flat arrays,
// drawn and hit as one object, some 100 bytes an atom where objects take
// several kilobytes. Its atoms become objects only when a tap needs one
// (hitAtom).
#include <string>

#include "content/molecule.h"
#include "platform/screen.h"

namespace atomscope {

struct ModelStyle {
    float atomScale = 0.42f;   // sphere radius = atomScale * element radius + atomPadding
    float atomPadding = 0.10f;
    float bondRadius = 0.085f;
    bool vanDerWaals = false;  // the element radius: covalent, or van der Waals
    bool sticks = true;        // bonds drawn

    static ModelStyle ballAndStick() { return {}; }
    // Atoms at their van der Waals radii, touching and overlapping as in
    // the molecule's space; no sticks.
    static ModelStyle spaceFilling() { return {1.0f, 0.0f, 0.085f, true, false}; }
    // Atoms no thicker than the sticks that join them.
    static ModelStyle thinSticks() { return {0.0f, 0.12f, 0.12f, false, true}; }
};

// The molecule file's right-handed coordinates enter the left-handed world
// with z mirrored, so chiral molecules keep their handedness.
Vec3 moleculeToWorld(Vec3 p);

Object& buildMoleculeModel(Screen& screen, const Molecule& molecule, std::string name, Object* parent = nullptr,
                           const ModelStyle& style = {});
// The same parts (atoms "C1", then one object "bond C1-H2" per bond, at its
// middle and turned along its axis (local y), holding its order and its
// sticks) added to an existing root, centred on it.
void addMoleculeParts(Screen& screen, const Molecule& molecule, Object& root, const ModelStyle& style = {});

// Models of more atoms are batched (above).
inline constexpr int kMaxAtomObjects = 300;

// The atom a ray cast hit, as an object of its model: the atom itself, or a
// batched model's stand-in for it, made on first need (a child of the
// model, named and placed as the atom objects of a smaller model are, with
// their hit sphere; the batch draws it). Null when the hit is no atom.
Object* hitAtom(const Hit& hit);
// An atom object's (or stand-in's) index in its model, in the file's
// order; -1 for any other object.
int atomIndex(const Object& atom);
// The index of the atom of `model` a ray cast hit, or -1; makes no stand-in
// (a press that may turn out to be a drag should leave nothing behind).
int hitAtomIndex(const Hit& hit, const Object& model);

// An atom's sphere radius in that style (ångström).
float atomRadius(const std::string& element, const ModelStyle& style = {});

// The radius of the sphere about the model's root that holds all its atoms,
// in the model's own units (ångström).
float modelRadius(const Object& model);

// A turn that shows the model at its broadest: its longest extent along the
// screen's x, the next along y, its thinnest towards the viewer (a flat
// molecule faces the camera), then tilted by `tiltDegrees` (Euler, world
// axes) so the third dimension shows.
Quat viewingRotation(const Object& model, Vec3 tiltDegrees = {-20.0f, 25.0f, 0.0f});

// The embedded molecule file `file`; a missing or malformed one is reported on
// stderr (file and line) and gives an empty molecule, so the screen still opens.
Molecule loadMolecule(const std::string& file);

// The embedded molecule file `file` as a model object named `name` (empty
// when the file cannot be read).
Object& buildMoleculeModel(Screen& screen, const std::string& file, std::string name, Object* parent = nullptr);

// Whether a part of a model is one of its atoms (the rest are bond sticks).
// A model's atoms come first among its children, in the file's order (a
// batched model's children are the stand-ins hitAtom made).
bool isAtom(const Object& part);

}  // namespace atomscope
