#pragma once
// What an arrow of a reaction mechanism links, for whoever reads the scene
// (the dump, tests): where its electrons come from and where they go, by
// the atoms' names ("O6"; "C1" and "Br5" for a bond).
#include <string>
#include <vector>

#include "platform/object.h"

namespace atomscope {

struct ArrowEnds : Attachment {
    std::string sourceKind;  // "lone pair" or "bond"
    std::vector<std::string> source;
    std::string targetKind;  // "atom" or "bond"
    std::vector<std::string> target;
    std::unique_ptr<Attachment> clone() const override { return std::make_unique<ArrowEnds>(*this); }
};

}  // namespace atomscope
