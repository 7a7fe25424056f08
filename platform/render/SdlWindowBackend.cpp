/*
 * Opens an SDL window with an OpenGL ES 3.0 context, turns SDL events into InputEvents and passes
 * drawing on to a GlDevice. Create brings up video, window, context and device in that order,
 * since each needs the one before; a failure at any step returns null, and the half-built object
 * releases what it already had. PumpEvents converts SDL's window units, counted from the top left,
 * into drawable pixels counted from the bottom left. The windowed size, fullscreen flag, finger
 * ids and cursor state are remembered between calls, so that switches can be undone and repeated
 * requests skipped.
 */
#include "platform/render/SdlWindowBackend.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/core/Log.h"
#include "platform/core/SubsystemLock.h"
#include "platform/input/DeviceInput.h"
#include "platform/render/GlDevice.h"
#include "platform/render/RenderService.h"
#include "platform/render/Texture.h"

namespace sn {

namespace {

// Scancodes name physical key positions, so the result does not change with the keyboard layout.
// The range checks need KeyCode to list letters, digits 1 to 9, keypad 1 to 9 and F1 to F12
// consecutively, as SDL does: D is three past A in both. A key without a mapping gives None, which
// PumpEvents drops.
KeyCode KeyFromScancode(SDL_Scancode s) {
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (s - SDL_SCANCODE_A));
  }
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (s - SDL_SCANCODE_1));
  }
  if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (s - SDL_SCANCODE_KP_1));
  }
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (s - SDL_SCANCODE_F1));
  }
  switch (s) {
    // SDL places 0 after 9, on the keypad too, so the zeros fall outside the ranges above.
    case SDL_SCANCODE_0:
      return KeyCode::Alpha0;
    case SDL_SCANCODE_KP_0:
      return KeyCode::Keypad0;
    case SDL_SCANCODE_KP_MINUS:
      return KeyCode::KeypadMinus;
    case SDL_SCANCODE_KP_ENTER:
      return KeyCode::KeypadEnter;
    case SDL_SCANCODE_SPACE:
      return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
      return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE:
      return KeyCode::Escape;
    case SDL_SCANCODE_BACKSPACE:
      return KeyCode::Backspace;
    case SDL_SCANCODE_TAB:
      return KeyCode::Tab;
    case SDL_SCANCODE_MINUS:
      return KeyCode::Minus;
    case SDL_SCANCODE_PERIOD:
      return KeyCode::Period;
    case SDL_SCANCODE_DELETE:
      return KeyCode::Delete;
    case SDL_SCANCODE_LSHIFT:
      return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL:
      return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL:
      return KeyCode::RightControl;
    case SDL_SCANCODE_LALT:
      return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT:
      return KeyCode::RightAlt;
    case SDL_SCANCODE_UP:
      return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN:
      return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT:
      return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT:
      return KeyCode::RightArrow;
    default:
      return KeyCode::None;
  }
}

// SDL counts left, middle, right; here right is 1 and middle is 2. Other buttons give -1, which
// the caller drops.
int MouseButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

int DisplayOf(SDL_Window* window) {
  // Before a window exists, or when SDL reports an error with a negative index, the first display
  // is used.
  return window ? std::max(SDL_GetWindowDisplayIndex(window), 0) : 0;
}

// The whole display; an empty rectangle when SDL cannot tell.
SDL_Rect DisplayBounds(SDL_Window* window) {
  SDL_Rect r{0, 0, 0, 0};
  if (SDL_GetDisplayBounds(DisplayOf(window), &r) != 0) return {0, 0, 0, 0};
  return r;
}

// The display less its task bars and docks, else the whole display.
SDL_Rect UsableBounds(SDL_Window* window) {
  SDL_Rect r{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(DisplayOf(window), &r) != 0 || r.w <= 0 || r.h <= 0) {
    return DisplayBounds(window);
  }
  return r;
}

// A window never larger than the usable area of its display (nor smaller than a pixel).
void ClampToScreen(SDL_Window* window, int& width, int& height) {
  const SDL_Rect usable = UsableBounds(window);
  // With 1280 usable, a width of 1920 becomes 1280 and a width of 0 becomes 1. If the usable size
  // is unknown, just the lower limit applies.
  const int w = std::max(usable.w > 0 ? std::min(width, usable.w) : width, 1);
  const int h = std::max(usable.h > 0 ? std::min(height, usable.h) : height, 1);
  if (w != width || h != height) {
    Log::Info("Renderer: a " + std::to_string(width) + "x" + std::to_string(height) +
              " window does not fit the screen; using " + std::to_string(w) + "x" +
              std::to_string(h));
  }
  width = w;
  height = h;
}

}  // namespace

// Owns the raw SDL handles and releases them in dependency order: the context before its window,
// and both before the video subsystem. Each one is checked first, because Create can give up with
// some of them still unset.
struct SdlWindowBackend::Handles {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  SDL_GameController* controller = nullptr;
  bool videoInit = false;
  ~Handles() {
    if (controller) SDL_GameControllerClose(controller);
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    // Held across both the quit and the check, so that no other holder of the lock can start a
    // subsystem between SDL_WasInit and SDL_Quit.
    const std::lock_guard subsystems(SubsystemLock::Get());
    if (videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    // The last SDL user shuts SDL down altogether.
    if (videoInit && SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }
};

SdlWindowBackend::SdlWindowBackend() : sdl_(std::make_unique<Handles>()) {}

SdlWindowBackend::~SdlWindowBackend() {
  device_.reset();  // GL objects go while the context is still there
}

std::unique_ptr<SdlWindowBackend> SdlWindowBackend::Create(const RenderSettings& settings,
                                                           std::string& error) {
  std::unique_ptr<SdlWindowBackend> b(new SdlWindowBackend());
  // Stops SDL from turning mouse input into touches and touches into mouse input; otherwise one
  // tap would arrive as both a finger and a button press.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
#if defined(__SANITIZE_ADDRESS__)
  // SDL's video start-up, window and text input talk to libdbus, which keeps memory until
  // dbus_shutdown; SDL never calls that, so the leak checker would report libdbus's memory.
  __lsan::ScopedDisabler libdbusKeepsItsMemory;
#endif
  {
    const std::lock_guard subsystems(SubsystemLock::Get());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
      error = SDL_GetError();
      return nullptr;
    }
  }
  // Set only after the start succeeded, so the destructor gives back exactly what was taken.
  b->sdl_->videoInit = true;
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  // Kept even when starting in fullscreen, so that leaving it has a size to return to.
  b->windowedWidth_ = settings.width;
  b->windowedHeight_ = settings.height;
  ClampToScreen(nullptr, b->windowedWidth_, b->windowedHeight_);
  SDL_Rect place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, b->windowedWidth_,
                 b->windowedHeight_};
  // With high DPI allowed, the drawable can have more pixels than the window has units, which is
  // why screenSize asks for the drawable size.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A fullscreen window is created covering the display already; if the bounds are unknown, the
    // centred windowed placement stays.
    if (const SDL_Rect display = DisplayBounds(nullptr); display.w > 0 && display.h > 0) {
      place = display;
    }
  }
  b->sdl_->window =
      SDL_CreateWindow(settings.title.c_str(), place.x, place.y, place.w, place.h, flags);
  if (!b->sdl_->window) {
    error = SDL_GetError();
    return nullptr;
  }
  b->sdl_->context = SDL_GL_CreateContext(b->sdl_->window);
  if (!b->sdl_->context) {
    error = std::string("OpenGL ES 3.0 context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(b->sdl_->window, b->sdl_->context);
  // Missing vsync is not fatal: the window opens anyway, with a warning if vsync was wanted.
  if (SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0) != 0 && settings.vsync) {
    Log::Warning(std::string("Renderer: vsync not available: ") + SDL_GetError());
  }
  b->fullscreen_ = settings.fullscreen;
  b->device_ = std::make_unique<GlDevice>();
  // Needs the context made current above. On failure the destructor drops the device while that
  // context still exists.
  if (!b->device_->Init(error)) return nullptr;
  b->device_->SetRenderScale(settings.renderScale);
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // glGetString may return null, and building a string from a null pointer is undefined, hence the
  // question marks.
  Log::Info(std::string("Renderer: ") + (version ? version : "?") + " on " +
            (renderer ? renderer : "?"));
  SDL_StartTextInput();
  return b;
}

Vec2 SdlWindowBackend::screenSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(sdl_->window, &w, &h);
  // At least one pixel each way, so that a viewport or pixel buffer made from it is not empty.
  return {static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1))};
}

// Maps SDL's arbitrary finger ids to small reusable numbers. If fingers 0 and 1 are down and 0
// lifts, the next finger gets 0 while the other keeps 1. Without allocate, an unknown finger gives
// -1.
int SdlWindowBackend::FingerIndex(long long sdlFinger, bool allocate) {
  auto it = fingers_.find(sdlFinger);
  if (it != fingers_.end()) return it->second;
  if (!allocate) return -1;
  int id = 0;  // the lowest id no finger holds
  while (std::any_of(fingers_.begin(), fingers_.end(),
                     [id](const auto& f) { return f.second == id; })) {
    ++id;
  }
  fingers_[sdlFinger] = id;
  return id;
}

// The queue is drained even when input is null, so window handling, F11 and controller changes go
// on working and the events are simply not passed on.
void SdlWindowBackend::PumpEvents(DeviceInput* input) {
  const Vec2 size = screenSize();
  int ww = 0, wh = 0;
  SDL_GetWindowSize(sdl_->window, &ww, &wh);
  // An 800x600 window with a 1600x1200 drawable has scale 2, so the SDL point (100, 50) becomes
  // (200, 1100). The lower limit of 1 prevents a division by zero.
  const Vec2 scale = size / glm::max(Vec2(static_cast<float>(ww), static_cast<float>(wh)), Vec2(1));
  auto toPixels = [&](float x, float y) { return Vec2(x * scale.x, size.y - y * scale.y); };
  auto push = [&](const InputEvent& e) {
    if (input) input->Push(e);
  };

  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    InputEvent e;
    switch (ev.type) {
      case SDL_QUIT:
        e.type = InputEvent::Type::Quit;
        push(e);
        break;
      case SDL_WINDOWEVENT:
        // SDL sends this event for size changes made by the program as well as by the user, so
        // SetWindowSize and fullscreen switches are reported too.
        if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          e.type = InputEvent::Type::Resize;
          e.position = screenSize();
          if (input) input->SetScreenSize(e.position);
          push(e);
        } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                   ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          e.type = InputEvent::Type::Focus;
          // Focus events carry their state in the button field: 1 for gained, 0 for lost.
          e.button = ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ? 1 : 0;
          push(e);
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // A held key makes SDL repeat the key-down event; dropping repeats leaves one KeyDown per
        // press.
        if (ev.key.repeat) break;
        e.key = KeyFromScancode(ev.key.keysym.scancode);
        if (e.key == KeyCode::None) break;
        e.type = ev.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
        // F11 switches the window here and is still passed on as an ordinary key.
        if (ev.type == SDL_KEYDOWN && e.key == KeyCode::F11) SetFullscreen(!fullscreen_);
        push(e);
        break;
      }
      case SDL_TEXTINPUT:
        e.type = InputEvent::Type::Text;
        e.text = ev.text.text;
        push(e);
        break;
      case SDL_MOUSEMOTION:
        // Mouse events that SDL made from touches are skipped, since the finger events already
        // cover them.
        if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
        e.type = InputEvent::Type::MouseMove;
        e.position = toPixels(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
        // A locked cursor cannot follow the mouse freely, so the movement is sent separately from
        // the position. Its y is negated because SDL counts downward.
        e.delta = {static_cast<float>(ev.motion.xrel) * scale.x,
                   -static_cast<float>(ev.motion.yrel) * scale.y};
        e.hasDelta = true;
        push(e);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (ev.button.which == SDL_TOUCH_MOUSEID) break;
        e.button = MouseButton(ev.button.button);
        if (e.button < 0) break;
        e.type = ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown
                                                : InputEvent::Type::MouseUp;
        e.position = toPixels(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
        push(e);
        break;
      case SDL_MOUSEWHEEL:
        e.type = InputEvent::Type::MouseWheel;
        e.delta = {ev.wheel.preciseX, ev.wheel.preciseY};
        push(e);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const bool down = ev.type == SDL_FINGERDOWN;
        // Only a finger going down gets a new id; a move or lift from a finger whose press was not
        // seen is ignored.
        const int finger = FingerIndex(static_cast<long long>(ev.tfinger.fingerId), down);
        if (finger < 0) break;
        e.finger = finger;
        // SDL gives touches as fractions of the window, so they scale by the pixel size directly:
        // (0.25, 0.25) on 1600x1200 is (400, 900).
        e.position = {ev.tfinger.x * size.x, (1.0f - ev.tfinger.y) * size.y};
        e.type = down                      ? InputEvent::Type::TouchDown
                 : ev.type == SDL_FINGERUP ? InputEvent::Type::TouchUp
                                           : InputEvent::Type::TouchMove;
        // Freed after the id was copied into the event, so the TouchUp still carries it and the
        // next finger can reuse it.
        if (ev.type == SDL_FINGERUP) fingers_.erase(static_cast<long long>(ev.tfinger.fingerId));
        push(e);
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        // The first controller is kept and further ones are ignored. Here SDL's which is a device
        // index, while in the removal event it is an instance id, hence the lookup through the
        // joystick there.
        if (!sdl_->controller) sdl_->controller = SDL_GameControllerOpen(ev.cdevice.which);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (sdl_->controller && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(
                                    sdl_->controller)) == ev.cdevice.which) {
          SDL_GameControllerClose(sdl_->controller);
          sdl_->controller = nullptr;
          // Without this the stick would stay at its last position after the controller is gone.
          if (input) input->SetStick({0, 0});
        }
        break;
      default:
        break;
    }
  }
  // The stick is read as a state once per pump, after the queue is empty, so device changes from
  // this pump already count.
  if (sdl_->controller && input) {
    auto axis = [&](SDL_GameControllerAxis a) {
      const float v = static_cast<float>(SDL_GameControllerGetAxis(sdl_->controller, a)) / 32767.0f;
      // A raw 3000 is about 0.09 and becomes 0; a raw 16384 stays at about 0.5, as values beyond
      // the zone are not rescaled. The clamp catches -32768, which lies just past -1.
      return std::abs(v) < 0.15f ? 0.0f : std::clamp(v, -1.0f, 1.0f);  // dead zone
    };
    // SDL's stick y grows downward, so it is negated to make up positive.
    input->SetStick({axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY)});
  }
}

void SdlWindowBackend::Draw(const RenderFrame& frame, const StaticBatch& batch,
                            const Overlay2D& overlay) {
  // Read again for each draw, so a resized window is drawn at its new size without further steps.
  const Vec2 size = screenSize();
  device_->Draw(frame, batch, overlay, static_cast<int>(size.x), static_cast<int>(size.y));
}

void SdlWindowBackend::UploadTexture(const std::shared_ptr<const Texture>& texture) {
  device_->UploadTexture(texture);
}

void SdlWindowBackend::ReleaseUnused() {
  device_->Prune();
}

void SdlWindowBackend::Prepare(const RenderFrame& frame, const StaticBatch& batch,
                               const Overlay2D& overlay) {
  device_->Prepare(frame, batch, overlay);
}

int SdlWindowBackend::lastDrawCalls() const {
  return device_->lastDrawCalls();
}

bool SdlWindowBackend::ReadPixels(Texture& out, std::string& error) {
  const Vec2 size = screenSize();
  const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  // Rows then come without padding and fill the buffer exactly: 1280x720 pixels take 3,686,400
  // bytes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
    error = "glReadPixels failed (GL error " + std::to_string(e) + ")";
    return false;
  }
  // Alpha is the fourth byte of each pixel, at 3, 7, 11 and so on. Whatever drawing left there
  // would make parts of the saved picture transparent.
  for (size_t i = 3; i < rgba.size(); i += 4)
    rgba[i] = 255;  // the window is opaque
  // GL rows start at the bottom, as a Texture's do.
  if (!out.SetPixels(w, h, std::move(rgba))) {
    error = "empty frame";
    return false;
  }
  return true;
}

void SdlWindowBackend::Present() {
  SDL_GL_SwapWindow(sdl_->window);
}

void SdlWindowBackend::SetFullscreen(bool fullscreen) {
  if (fullscreen == fullscreen_) return;
  if (fullscreen) {
    // Saved before CoverDisplay changes the size; afterwards the windowed size would be lost.
    SDL_GetWindowSize(sdl_->window, &windowedWidth_, &windowedHeight_);
    CoverDisplay();
  }
  if (SDL_SetWindowFullscreen(sdl_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("Renderer: fullscreen switch failed: ") + SDL_GetError());
    // Undoes CoverDisplay. fullscreen_ is left unchanged, so a later call can try again.
    if (fullscreen) RestoreWindowedSize();
    return;
  }
  // Done after leaving fullscreen, so that the size applies to the ordinary window.
  if (!fullscreen) RestoreWindowedSize();
  fullscreen_ = fullscreen;
}

void SdlWindowBackend::CoverDisplay() {
  const SDL_Rect display = DisplayBounds(sdl_->window);
  // With unknown bounds the window stays as it is, and the fullscreen switch that follows does the
  // work alone.
  if (display.w <= 0 || display.h <= 0) return;
  SDL_SetWindowPosition(sdl_->window, display.x, display.y);
  SDL_SetWindowSize(sdl_->window, display.w, display.h);
}

void SdlWindowBackend::RestoreWindowedSize() {
  // Taken before the window changes, so that it is centred on the display it was covering.
  const int display = DisplayOf(sdl_->window);
  SDL_SetWindowSize(sdl_->window, windowedWidth_, windowedHeight_);
  SDL_SetWindowPosition(sdl_->window, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                        SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

void SdlWindowBackend::SetWindowSize(int width, int height) {
  // Changes width and height in place, so the stored size is the clamped one.
  ClampToScreen(sdl_->window, width, height);
  windowedWidth_ = width;
  windowedHeight_ = height;
  // While full screen the size is just stored; RestoreWindowedSize applies it on leaving.
  if (!fullscreen_) SDL_SetWindowSize(sdl_->window, width, height);
}

void SdlWindowBackend::SetCursor(bool locked, bool visible) {
  // Packs both flags into one number: locked and hidden is 2, unlocked and visible is 1.
  // RenderService calls this every frame, and the comparison avoids repeating the SDL calls when
  // nothing changed.
  const int state = (locked ? 2 : 0) | (visible ? 1 : 0);
  if (state == cursorState_) return;
  cursorState_ = state;
  SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
  // A locked cursor is hidden even when visible is asked for.
  SDL_ShowCursor(visible && !locked ? SDL_ENABLE : SDL_DISABLE);
}

void SdlWindowBackend::SetTextInput(bool active) {
  if (active) {
    SDL_StartTextInput();
  } else {
    // SDL then sends no text events, while key presses still arrive.
    SDL_StopTextInput();
  }
}

}  // namespace sn
