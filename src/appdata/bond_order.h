#pragma once
// The order of a chemical bond shown as an object (1 single, 2 double,
// 3 triple), for whoever reads the scene: the dump, tests.
#include "platform/object.h"

namespace atomscope {

struct BondOrder : Attachment {
    explicit BondOrder(int order = 1) : order(order) {}
    int order;
    std::unique_ptr<Attachment> clone() const override { return std::make_unique<BondOrder>(order); }
};

}  // namespace atomscope
