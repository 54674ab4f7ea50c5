#pragma once
// The sticks the crystal views are drawn with: a cell's twelve edges and
// the contacts between atoms, as cylinders under a model's root.
#include "platform/math.h"
#include "platform/mesh.h"
#include "platform/screen.h"

namespace atomscope {

// A cylinder of `radius` from a to b (the root's coordinates).
void addStick(Screen& screen, Object& root, Vec3 a, Vec3 b, float radius, const MaterialPtr& material, const char* name);

// The edges of the cell with a corner at `origin` and edge vectors a, b, c.
void addCellEdges(Screen& screen, Object& root, Vec3 origin, Vec3 a, Vec3 b, Vec3 c, const MaterialPtr& material);

// The light grey of every cell's edges.
MaterialPtr cellEdgeMaterial();

}  // namespace atomscope
