#pragma once
// A notice over a screen (a file that did not open) closes at the user's
// next press anywhere: it has said its piece and must not go on covering the
// controls beneath it. The press itself goes on to what it pressed.
#include "platform/component.h"
#include "platform/input.h"
#include "platform/ref.h"

namespace atomscope {

class NoticeClose : public Component {
public:
    Ref<Object> notice;
    void update() override {
        if (notice && notice->shown() && input().pointerDown()) notice->setShown(false);
    }
};

}  // namespace atomscope
