#include "window/desktop_session.h"

#include <algorithm>
#include <filesystem>

#include "platform/animation.h"
#include "platform/gl/png_writer.h"

namespace atomscope {

namespace {

[[maybe_unused]] constexpr auto kFramePeriod = std::chrono::microseconds(16667);  // not in the browser
constexpr float kFixedStep = 1.0f / 60.0f;

}  // namespace

DesktopSession::DesktopSession(const Options& options, const ScreenRegistry& screens, Downloads& downloads)
    : window_(options.width, options.height),
      ui_(window_.handle(), window_.context(), options.uiScale),
      widgets_(ui_),
      space_(window_.space()),
      engine_(screens, browser_, downloads, space_.drawable) {
    engine_.setAndroid(options.android);
    engine_.setDp(options.uiScale);
    openFirstScreen(engine_, options);
}

void DesktopSession::handle(const SDL_Event& e) {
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
    }
    ui_.processEvent(e);
    input_.handle(e, space_);
}

void DesktopSession::pumpEvents() {
    SDL_Event e;
#ifndef __EMSCRIPTEN__  // the browser's animation frames pace the web build, which must never block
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
    const Screen& screen = engine_.screen();
    const auto objects = screen.objects();
    return {objects.empty() ? nullptr : objects.front()->life(), screen.changeCount()};
}

bool DesktopSession::animating() const {
    if (!engine_.hasScreen()) return false;
    for (const Object* o : engine_.screen().objects())
        if (const auto* player = o->find<AnimationPlayer>(); player && player->running()) return true;
    return false;
}

void DesktopSession::frame() {
    pumpEvents();
    if (closed_) return;
    const auto now = Clock::now();
    const float seconds =
        paced_ ? std::clamp(std::chrono::duration<float>(now - lastFrame_).count(), 0.0f, 0.1f) : kFixedStep;
    lastFrame_ = now;

    engine_.setInput(input_.nextFrame());
    engine_.frame(seconds);
    if (engine_.quitRequested()) {
        closed_ = true;  // the user left the app
        return;
    }

    const SceneStamp scene = sceneStamp();
    if (scene.firstObject != serialFor_) {
        serialFor_ = scene.firstObject;
        ++screenSerial_;
    }
    const UiPointer pointer = input_.nextUiPointer();
    ui_.beginFrame(space_, pointer, seconds);
    widgets_.draw(engine_, space_, pointer, screenSerial_);
    uiFingerprint_ = ui_.endFrame();

    const bool changed = alwaysDraw_ || windowDirty_ || !(scene == drawnScene_) || uiFingerprint_ != drawnUi_ ||
                         animating();
    if (!changed) return;
    drawPicture();
    window_.present();
}

void DesktopSession::frames(int count) {
    for (int i = 0; i < count && !closed_; ++i) frame();
}

void DesktopSession::drawPicture() {
    scene_.draw(engine_.hasScreen() ? &engine_.screen() : nullptr, space_.drawable, window_.multisampled());
    ui_.render();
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
