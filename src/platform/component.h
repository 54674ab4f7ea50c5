#pragma once
// Components carry the app's logic. Lifecycle:
// - Construction is creation: a component that builds data "when created"
//   does so in its constructor. The screen builder then sets its public fields.
// - start() runs once for every component of a screen, after the whole screen
//   is built and before its first frame.
// - update() runs once in every frame, components in creation order.
// - A MissingReference or std::out_of_range thrown by start(), update() or an
//   operation that a widget event calls stops that call only.
#include "platform/object.h"

namespace atomscope {

class Engine;
class Input;

class Component : public Attachment {
public:
    virtual void start() {}
    virtual void update() {}

protected:
    Screen& screen() const;
    Engine& engine() const;
    const Input& input() const;
};

}  // namespace atomscope
