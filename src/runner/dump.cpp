#include "runner/dump.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/animation.h"
#include "appdata/arrow_ends.h"
#include "appdata/bond_order.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/renderer.h"
#include "platform/utf8.h"
#include "platform/widgets.h"

namespace atomscope {

namespace {

class Json {
public:
    void raw(const std::string& s) { out_ += s; }
    // Valid JSON whatever the bytes: broken UTF-8 is written as U+FFFD.
    void string(const std::string& raw) {
        const std::string s = utf8::valid(raw);
        out_ += '"';
        for (unsigned char c : s) {
            switch (c) {
                case '"': out_ += "\\\""; break;
                case '\\': out_ += "\\\\"; break;
                case '\n': out_ += "\\n"; break;
                case '\t': out_ += "\\t"; break;
                case '\r': out_ += "\\r"; break;
                default:
                    if (c < 0x20) {
                        char buf[8];
                        std::snprintf(buf, sizeof buf, "\\u%04x", c);
                        out_ += buf;
                    } else {
                        out_ += static_cast<char>(c);
                    }
            }
        }
        out_ += '"';
    }
    void number(double v) {
        if (!std::isfinite(v)) {
            out_ += "null";
            return;
        }
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.7g", v);
        out_ += buf;
    }
    void whole(long long v) { out_ += std::to_string(v); }
    void strings(const std::vector<std::string>& values) {
        out_ += '[';
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i) out_ += ',';
            string(values[i]);
        }
        out_ += ']';
    }
    void numbers(std::initializer_list<double> values) {
        out_ += '[';
        bool first = true;
        for (double v : values) {
            if (!first) out_ += ',';
            first = false;
            number(v);
        }
        out_ += ']';
    }
    void key(const char* k) {
        out_ += ',';
        string(k);
        out_ += ':';
    }
    const std::string& text() const { return out_; }

private:
    std::string out_;
};

const char* widgetKind(const Widget& w) {
    if (dynamic_cast<const Label*>(&w)) return "label";
    if (dynamic_cast<const Toggle*>(&w)) return "toggle";  // before buttons: a toggle is one
    if (dynamic_cast<const Button*>(&w)) return "button";
    if (dynamic_cast<const Slider*>(&w)) return "slider";
    if (dynamic_cast<const Dropdown*>(&w)) return "dropdown";
    if (dynamic_cast<const RawImage*>(&w)) return "image";
    if (dynamic_cast<const Panel*>(&w)) return "panel";
    if (dynamic_cast<const Chart*>(&w)) return "chart";
    return "widget";
}

// The widget's kind and the rectangle it really takes (its text included),
// and the size its text is set in, as the window draws it.
void dumpWidget(Json& j, const Widget& w, float dp) {
    j.key("widget");
    j.string(widgetKind(w));
    // A ticker takes its window, whatever part of its text is passing.
    const auto* label = dynamic_cast<const Label*>(&w);
    Rect r = label && label->clip ? label->clipRect() : w.rect();
    const auto text = setText(w, dp);
    if (text) {
        r.min = glm::min(r.min, text->bounds.min);
        r.max = glm::max(r.max, text->bounds.max);
    }
    j.key("rect");
    j.numbers({r.min.x, r.min.y, r.width(), r.height()});
    if (!text) return;
    j.key("font");
    j.number(text->fitted.px);
    if (text->shortened) {
        j.key("shortened");
        j.raw("true");
    }
    if (text->fitted.cutWord) {
        j.key("cutWord");
        j.raw("true");
    }
}

void dumpObject(Json& j, const Object& o, const Camera* camera, float dp) {
    j.raw("{\"name\":");
    j.string(o.name());
    j.key("path");
    j.string(o.path());
    j.key("shown");
    j.raw(o.shown() ? "true" : "false");
    const Vec3 p = o.position();
    const Quat q = o.rotation();
    const Vec3 s = o.localScale();
    j.key("position");
    j.numbers({p.x, p.y, p.z});
    j.key("rotation");
    j.numbers({q.x, q.y, q.z, q.w});
    j.key("scale");
    j.numbers({s.x, s.y, s.z});
    const Widget* widget = o.find<Widget>();
    const bool isWidget = widget != nullptr;
    if (widget) dumpWidget(j, *widget, dp);
    if (!isWidget && camera && (o.find<MeshRenderer>() || o.find<Collider>()))
        if (auto px = camera->worldToScreen(p)) {
            j.key("pixel");
            j.numbers({px->x, px->y});
        }
    if (const auto* r = o.find<MeshRenderer>(); r && r->material()) {
        j.key("material");
        j.string(r->material()->name);
    }
    if (const auto* l = o.find<Label>()) {
        j.key("text");
        j.string(l->text());
    }
    if (const auto* b = o.find<Button>()) {
        j.key("text");
        j.string(b->text);
        j.key("enabled");
        j.raw(b->enabled() ? "true" : "false");
    }
    if (const auto* f = o.find<TextField>()) {
        j.key("text");
        j.string(f->text());
        j.key("placeholder");
        j.string(f->placeholder);
    }
    if (const auto* t = o.find<Toggle>()) {
        j.key("on");
        j.raw(t->on() ? "true" : "false");
    }
    if (const auto* sl = o.find<Slider>()) {
        j.key("value");
        j.number(sl->value());
    }
    if (const auto* d = o.find<Dropdown>()) {
        j.key("index");
        j.number(d->index());
        // Every entry the list shows when it opens, and what shows while none is chosen.
        j.key("options");
        j.strings(d->options);
        j.key("placeholder");
        j.string(d->placeholder);
    }
    if (const auto* img = o.find<RawImage>()) {
        j.key("picture");
        if (img->picture()) j.numbers({static_cast<double>(img->picture()->width), static_cast<double>(img->picture()->height)});
        else j.raw("null");
    }
    if (const auto* c = o.find<Chart>()) {
        j.key("curves");
        j.raw("[");
        for (std::size_t i = 0; i < c->curves.size(); ++i) {
            if (i) j.raw(",");
            j.string(c->curves[i].name);
        }
        j.raw("]");
        j.key("marks");
        j.raw("[");
        for (std::size_t i = 0; i < c->marks.size(); ++i) {
            if (i) j.raw(",");
            j.numbers({c->marks[i].x});
        }
        j.raw("]");
        // The axes' titles, then the marks' texts.
        j.key("texts");
        std::vector<std::string> texts{c->xTitle, c->yTitle};
        for (const Chart::Mark& m : c->marks) texts.push_back(m.text);
        j.strings(texts);
    }
    if (const auto* batch = o.find<ImpostorBatch>()) {
        j.key("spheres");
        j.whole(static_cast<long long>(batch->spheres.size()));
        j.key("sticks");
        j.whole(static_cast<long long>(batch->sticks.size()));
    }
    if (const auto* b = o.find<BondOrder>()) {
        j.key("order");
        j.whole(b->order);
    }
    if (const auto* e = o.find<ArrowEnds>()) {
        j.key("sourceKind");
        j.string(e->sourceKind);
        j.key("source");
        j.strings(e->source);
        j.key("targetKind");
        j.string(e->targetKind);
        j.key("target");
        j.strings(e->target);
    }
    if (const auto* a = o.find<AnimationPlayer>()) {
        j.key("animation");
        j.string(a->lastPlayed());
    }
    j.raw("}");
}

}  // namespace

std::string dumpState(const Engine& engine, const std::vector<std::string>& opened,
                      const std::optional<PictureState>& picture) {
    Json j;
    j.raw("{\"screen\":");
    j.string(engine.hasScreen() ? engine.screen().name() : "");
    j.key("frame");
    j.whole(engine.frameCount());
    j.key("size");
    j.numbers({engine.screenSize().x, engine.screenSize().y});
    j.key("dp");
    j.number(engine.dp());
    const Camera* camera = engine.hasScreen() ? engine.screen().mainCamera() : nullptr;
    j.key("fov");
    if (camera) j.number(camera->fieldOfView());
    else j.raw("null");
    // Where the layout framed the model, the screen's part left to it (on a
    // screen that frames one).
    if (camera && camera->framed.width() > 0.0f && camera->framed.height() > 0.0f) {
        const Rect& r = camera->framed;
        j.key("view");
        j.numbers({r.min.x, r.min.y, r.width(), r.height()});
    }
    j.key("opened");
    j.strings(opened);
    if (picture) {
        j.key("picture");
        j.raw("{\"scene\":");
        j.numbers({picture->sceneSize.x, picture->sceneSize.y});
        j.key("multisampled");
        j.raw(picture->multisampled ? "true" : "false");
        j.key("software");
        j.raw(picture->softwareRenderer ? "true" : "false");
        j.key("batchSticks");
        j.whole(static_cast<long long>(picture->batchSticks));
        j.key("thinSticksLeftOut");
        j.whole(static_cast<long long>(picture->thinSticksLeftOut));
        j.raw("}");
    }
    // Failures that guarded operations caught, one entry a kind.
    j.key("failures");
    j.raw("{\"count\":");
    j.whole(engine.failures().total());
    j.key("kinds");
    j.raw("[");
    bool firstKind = true;
    for (const CaughtFailure& f : engine.failures().kinds()) {
        if (!firstKind) j.raw(",");
        firstKind = false;
        j.raw("{\"what\":");
        j.string(f.what);
        j.key("screen");
        j.string(f.screen);
        j.key("object");
        j.string(f.object);
        j.key("count");
        j.whole(f.count);
        j.raw("}");
    }
    j.raw("]}");
    j.key("objects");
    j.raw("[");
    if (engine.hasScreen()) {
        bool first = true;
        for (const Object* o : engine.screen().objects()) {
            if (!first) j.raw(",");
            first = false;
            dumpObject(j, *o, camera, engine.dp());
        }
    }
    j.raw("]}");
    return j.text();
}

}  // namespace atomscope
