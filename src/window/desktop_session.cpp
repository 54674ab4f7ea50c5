#include "window/desktop_session.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "platform/gl/png_writer.h"

namespace atomscope {

namespace {

[[maybe_unused]] constexpr auto kFramePeriod = std::chrono::microseconds(16667);  // not in the browser
constexpr float kFixedStep = 1.0f / 60.0f;
// Frames a moving scene stands still before its picture is drawn in full.
constexpr int kStillFrames = 3;

}  // namespace

DesktopSession::DesktopSession(const Options& options, const ScreenRegistry& screens, Downloads& downloads)
    : window_(options.width, options.height),
      dp_(options.uiScaleGiven ? options.uiScale : window_.space().defaultInterfaceScale()),
      ui_(window_.handle(), window_.context(), dp_),
      widgets_(ui_),
      space_(window_.space()),
      engine_(screens, browser_, downloads, space_.drawable) {
    browser_.setWindow(window_.handle());
    adaptive_ = window_.softwareRendered();
    picture_.softwareRenderer = adaptive_;
    engine_.setAndroid(options.android);
    engine_.setDp(dp_);
    openFirstScreen(engine_, options);
}

void DesktopSession::handle(const SDL_Event& e) {
    // A key pressed and released between two frames would be seen by the
    // widgets neither down nor pressed (a quick Enter lost): its release
    // waits for the next frame.
    if (e.type == SDL_KEYDOWN) keysDownThisFrame_.insert(e.key.keysym.scancode);
    if (e.type == SDL_KEYUP && keysDownThisFrame_.contains(e.key.keysym.scancode)) {
        lateKeyUps_.push_back(e);
        return;
    }
    if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                space_ = window_.space();
                engine_.setScreenSize(space_.drawable);
                windowDirty_ = true;
                break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
                windowDirty_ = true;
                break;
            case SDL_WINDOWEVENT_CLOSE:
                closed_ = true;
                break;
            default:
                break;
        }
    } else if (e.type == SDL_QUIT) {
        closed_ = true;
    } else if (e.type == SDL_DROPFILE && e.drop.file) {
        // A file dropped on the window: the app opens it from any screen.
        const std::string path = e.drop.file;
        SDL_free(e.drop.file);
        engine_.openFile({std::filesystem::path(path).filename().string(), path, {}});
    } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
        browser_.setFillScreen(!browser_.fillsScreen());  // for a projector
    }
    ui_.processEvent(e);
    input_.handle(e, space_);
    eventsCame_ = true;
}

void DesktopSession::pumpEvents() {
    keysDownThisFrame_.clear();
    const std::vector<SDL_Event> late = std::exchange(lateKeyUps_, {});
    for (const SDL_Event& up : late) handle(up);
    SDL_Event e;
#ifndef __EMSCRIPTEN__  // the browser's animation frames pace the web build, which must never block
    if (paced_ && resting_ && late.empty()) {
        if (SDL_WaitEvent(&e)) handle(e);
        // Wake at once, and step as if the last frame had just been.
        nextFrame_ = Clock::now();
        lastFrame_ = nextFrame_ - kFramePeriod;
    }
    if (paced_) {
        // Sleep until this frame's turn, waking for events as they come.
        for (auto now = Clock::now(); now < nextFrame_; now = Clock::now()) {
            const auto ms = std::chrono::ceil<std::chrono::milliseconds>(nextFrame_ - now).count();
            if (SDL_WaitEventTimeout(&e, static_cast<int>(ms))) handle(e);
        }
        const auto now = Clock::now();
        nextFrame_ = std::max(nextFrame_ + kFramePeriod, now);
    }
#endif
    while (SDL_PollEvent(&e)) handle(e);
}

DesktopSession::SceneStamp DesktopSession::sceneStamp() const {
    if (!engine_.hasScreen()) return {};
    return {engine_.screenLoads(), engine_.screen().sceneChangeCount()};
}

void DesktopSession::frame() {
    pumpEvents();
    if (closed_) return;
    // At rest nothing would change: no step, no widget pass. (The desktop
    // slept in the event wait above; the browser's frames come regardless.)
    // Work handed to the engine between frames (a file the page read) is a
    // change of its own.
    if (paced_ && resting_ && !eventsCame_ && !engine_.wantsFrame()) return;
    const auto now = Clock::now();
    const float seconds =
        paced_ ? std::clamp(std::chrono::duration<float>(now - lastFrame_).count(), 0.0f, 0.1f) : kFixedStep;
    lastFrame_ = now;

    Input input = input_.nextFrame();
    const bool gesture = input.pointerHeld() || input.touchCount() > 0 || input.axis("Mouse ScrollWheel") != 0.0f;
    const bool back = input.keyPressed(Key::Back) || (engine_.isAndroid() && input.backPressed());
    if (back && widgets_.listOpen()) {  // the open list closes first; the screen sees no back
        widgets_.closeList();
        input.takeBack();
    }
    // A press, drag or wheel while a list is open is the list's: it picks an
    // entry or closes the list, and the model under it stays as it was.
    if (widgets_.listOpen()) input.takePointer();
    engine_.setInput(std::move(input));
    engine_.frame(seconds);
    if (engine_.quitRequested()) {
        closed_ = true;  // the user left the app
        return;
    }

    const SceneStamp scene = sceneStamp();
    const UiPointer pointer = input_.nextUiPointer();
    ui_.beginFrame(space_, pointer, seconds);
    widgets_.draw(engine_, space_, pointer, engine_.screenLoads());
    const std::uint64_t lastUi = uiFingerprint_;
    uiFingerprint_ = ui_.endFrame();
    ++framesRun_;

    // The widget layer may take a frame or two to settle after an event
    // (hover, an opening popup): rest only once its picture stands still.
    resting_ = !eventsCame_ && !engine_.wantsFrame() && uiFingerprint_ == lastUi;
    eventsCame_ = false;

    // Moving: the 3D scene of the same screen changed since the last picture,
    // in the frame before or under a finger, a held button or the wheel (so
    // that a drag's first picture is quick too); or a picture of movement is
    // on the screen and the scene has stood still for fewer than kStillFrames
    // frames (a finger's events do not come every frame, and a full picture
    // between two moves would cost a large model's drag most of its speed).
    const bool sameScreen = scene.screen == drawnScene_.screen;
    const bool sceneMoved = sameScreen && scene.changes != drawnScene_.changes;
    stillFrames_ = sceneMoved ? 0 : stillFrames_ + 1;
    const bool moving =
        adaptive_ && ((sceneMoved && (sceneMovedBefore_ || gesture)) ||
                      (roughPicture_ && sameScreen && stillFrames_ < kStillFrames));
    sceneMovedBefore_ = sceneMoved;
    // A rough picture is followed by a full one before the loop rests.
    if (roughPicture_) resting_ = false;
    const bool changed = alwaysDraw_ || windowDirty_ || !(scene == drawnScene_) || uiFingerprint_ != drawnUi_ ||
                         (roughPicture_ && !moving);
    if (!changed) return;
    drawPicture(moving);
    if (roughPicture_) resting_ = false;
    window_.present();
}

void DesktopSession::frames(int count) {
    for (int i = 0; i < count && !closed_; ++i) frame();
}

void DesktopSession::drawPicture(bool rough) {
    ++picturesDrawn_;
#ifndef ATOMSCOPE_GLES  // WebGL has no such switch; its smaller picture has one sample a pixel anyway
    if (rough) glDisable(GL_MULTISAMPLE);
#endif
    const Screen* screen = engine_.hasScreen() ? &engine_.screen() : nullptr;
    if (rough) {
        picture_.sceneSize = reduced_.begin(space_.drawable);
        picture_.multisampled = false;
        scene_.draw(screen, picture_.sceneSize, false, true);
        reduced_.finish(space_.drawable);
    } else {
        reduced_.release();
        picture_.sceneSize = space_.drawable;
        picture_.multisampled = window_.multisampled();
        scene_.draw(screen, space_.drawable, picture_.multisampled);
    }
    picture_.batchSticks = scene_.drawn().sticks;
    picture_.thinSticksLeftOut = scene_.drawn().thinSticksLeftOut;
    ui_.render();
#ifndef ATOMSCOPE_GLES
    if (rough) glEnable(GL_MULTISAMPLE);
#endif
    roughPicture_ = rough;
    drawnScene_ = sceneStamp();
    drawnUi_ = uiFingerprint_;
    windowDirty_ = false;
}

bool DesktopSession::screenshot(const std::string& path) {
    drawPicture();
    const bool saved = saveFramebufferPng(path, static_cast<int>(space_.drawable.x), static_cast<int>(space_.drawable.y));
    window_.present();
    return saved;
}

}  // namespace atomscope
