/*
 * Runs the SDL window: pump() turns SDL events into stage input, and present() draws the clip tree
 * into a cairo surface, uploads it to a texture and shows it. fit() ties the two together by
 * working out the scale and offsets that centre the stage in the drawable; drawing uses them
 * directly and toStage() undoes them for the pointer. open() has to succeed before the others are
 * of use, and a failed open() leaves its partial work to the destructor.
 */
#include "platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "platform/Icon.h"

namespace platform {

Window::Window(Renderer& renderer) : renderer_(renderer) {}

// Also cleans up after an open() that stopped half way, hence the test on each member. The texture
// goes before its renderer, the renderer before its window, and the video subsystem last, as the
// others depend on it.
Window::~Window() {
  if (!frameLog_.empty()) {
    // Appends one time in milliseconds per line, so several runs can share a log.
    std::ofstream log(frameLog_, std::ios::app);
    for (float ms : frameMs_) log << ms << "\n";
  }
  if (window_) SDL_StopTextInput();
  if (hand_) SDL_FreeCursor(hand_);
  if (arrow_) SDL_FreeCursor(arrow_);
  if (texture_) SDL_DestroyTexture(texture_);
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (window_) SDL_DestroyWindow(window_);
  if (surface_) cairo_surface_destroy(surface_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::open(const std::string& title, int w, int h, std::string& error) {
  if (w <= 0 || h <= 0) {
    w = 960;
    h = 640;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return false;
  }
  videoStarted_ = true;
  if (const char* log = std::getenv("VEILCREST_FRAME_LOG")) frameLog_ = log;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 240, 160);
  setIcon();
  arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  // The texture always matches the drawable, so no scaling happens here.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  // Falls back to drawing in software where no accelerated renderer can be had.
  if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl_) {
    error = std::string("cannot draw into the window: ") + SDL_GetError();
    return false;
  }
  SDL_StartTextInput();
  // Makes the texture and surface for the first time, so a missing texture afterwards means that
  // SDL could not create it.
  fit();
  if (!texture_) {
    error = std::string("cannot make the window's frame buffer: ") + SDL_GetError();
    return false;
  }
  return true;
}

void Window::setIcon() {
  const int size = 64;
  cairo_surface_t* art = rasteriseSvg(iconSvg(), size);
  if (!art) return;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  if (icon) {
    // cairo keeps colour premultiplied by alpha; SDL wants it straight.
    const unsigned char* from = cairo_image_surface_get_data(art);
    int fromStride = cairo_image_surface_get_stride(art);
    for (int y = 0; y < size; ++y) {
      // Each image is walked by its own row length, as cairo's stride and SDL's pitch need not
      // agree.
      auto* in = reinterpret_cast<const uint32_t*>(from + y * fromStride);
      auto* out = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(icon->pixels) + y * icon->pitch);
      for (int x = 0; x < size; ++x) {
        uint32_t p = in[x], a = p >> 24;
        // Dividing by alpha undoes the premultiplying, and adding a / 2 rounds to nearest: red 64
        // at alpha 128 gives (64 * 255 + 64) / 128 = 128. Alpha 0 is answered apart to avoid
        // dividing by zero.
        auto straight = [&](int shift) { return a ? ((p >> shift & 0xFF) * 255 + a / 2) / a : 0; };
        out[x] = a << 24 | straight(16) << 16 | straight(8) << 8 | straight(0);
      }
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
  }
  cairo_surface_destroy(art);
}

// Shows the hand over whatever would take a click. With the pointer outside the window its last
// position means nothing, so the arrow is used.
void Window::showCursor(const clips::Stage& stage) {
  if (!arrow_ || !hand_) return;
  bool hand = false;
  if (pointerIn_) {
    double x, y;
    toStage(pointerX_, pointerY_, x, y);
    hand = stage.takesClick(x, y);
  }
  SDL_Cursor* want = hand ? hand_ : arrow_;
  if (SDL_GetCursor() != want) SDL_SetCursor(want);
}

Window::Cursor Window::cursor() const {
  SDL_Cursor* now = SDL_GetCursor();
  // The test on `now` keeps a null current cursor from matching a hand_ that could not be created.
  if (now && now == hand_) return Cursor::Hand;
  if (now && now == arrow_) return Cursor::Arrow;
  return Cursor::Other;
}

// Brings texture, surface, scale and offsets in line with the drawable. It does little when
// nothing has changed, so present() can call it for each frame.
void Window::fit() {
  if (!window_) return;
  int dw = 0, dh = 0;
  SDL_GetWindowSize(window_, &winW_, &winH_);
  // The drawable can have more pixels than the window has units; the window size stands in when
  // SDL cannot tell.
  if (SDL_GetRendererOutputSize(sdl_, &dw, &dh) != 0) {
    dw = winW_;
    dh = winH_;
  }
  // A minimised window keeps its last frame and its rasters.
  if (dw <= 0 || dh <= 0 || (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED)) {
    // Without a texture yet, as when the window opens minimised, a size of at least 1 by 1 is used
    // so that open() still gets its frame buffer.
    if (texture_) return;
    dw = std::max(dw, 1);
    dh = std::max(dh, 1);
  }
  if (dw != drawW_ || dh != drawH_ || !texture_) {
    drawW_ = dw;
    drawH_ = dh;
    if (texture_) SDL_DestroyTexture(texture_);
    if (surface_) cairo_surface_destroy(surface_);
    // cairo's RGB24 is SDL's RGB888: 32 bits, native order, top byte unused.
    texture_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, dw, dh);
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, dw, dh);
    // The new surface and texture hold no picture, so the next present() must draw even if the
    // tree is unchanged.
    fresh_ = true;
  }
  // The smaller ratio lets the whole stage fit: a 960 by 640 stage in a 1920 by 1600 drawable gets
  // scale 2, and the 320 rows left over are split into an offsetY_ of 160.
  double s = std::min(drawW_ / stageW_, drawH_ / stageH_);
  // Called only for a new scale, because setDisplayScale() throws away the cached rasters.
  if (s != scale_) renderer_.art().setDisplayScale(s);
  scale_ = s;
  // Whole pixels, so that art lands on the pixel grid.
  offsetX_ = std::floor((drawW_ - stageW_ * scale_) / 2);
  offsetY_ = std::floor((drawH_ - stageH_ * scale_) / 2);
}

void Window::toStage(double wx, double wy, double& sx, double& sy) const {
  // Mouse events come in window units, which a high-density display scales.
  double px = winW_ > 0 ? wx * drawW_ / winW_ : wx;
  double py = winH_ > 0 ? wy * drawH_ / winH_ : wy;
  sx = (px - offsetX_) / scale_;
  sy = (py - offsetY_) / scale_;
}

bool Window::pump(clips::Stage& stage) {
  // Start of the interval that present() measures for the frame log.
  inputAt_ = std::chrono::steady_clock::now();
  // A changed stage size must be fitted before any event is read, or the pointer would be mapped
  // with the old scale.
  if (stage.options().width != stageW_ || stage.options().height != stageH_) {
    stageW_ = stage.options().width;
    stageH_ = stage.options().height;
    fit();
  }
  bool quit = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    double x, y;
    switch (e.type) {
      // Only noted, so that the events still queued reach the stage before pump() returns false.
      case SDL_QUIT: quit = true; break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED: fit(); break;
          case SDL_WINDOWEVENT_FOCUS_LOST: stage.deactivate(); break;
          case SDL_WINDOWEVENT_LEAVE:
            // Nothing is under a pointer that left the window.
            pointerIn_ = false;
            // A point far off the stage lets it drop any hover state through its normal pointer
            // path.
            stage.pointerMove(-1e6, -1e6);
            break;
          default: break;
        }
        break;
      case SDL_MOUSEMOTION:
        pointerIn_ = true;
        pointerX_ = e.motion.x;
        pointerY_ = e.motion.y;
        toStage(e.motion.x, e.motion.y, x, y);
        stage.pointerMove(x, y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        toStage(e.button.x, e.button.y, x, y);
        if (e.type == SDL_MOUSEBUTTONDOWN)
          stage.pointerDown(x, y);
        else
          stage.pointerUp(x, y);
        break;
      case SDL_TEXTINPUT: stage.textInput(e.text.text); break;
      case SDL_KEYDOWN: {
        Uint16 mod = e.key.keysym.mod;
        bool shift = mod & KMOD_SHIFT;
        // Ctrl or the GUI key counts, but not together with Alt, since some keyboard layouts
        // report AltGr as Ctrl+Alt and use it to type characters.
        bool command = (mod & (KMOD_CTRL | KMOD_GUI)) && !(mod & KMOD_ALT);
        using K = clips::KeyName;
        switch (e.key.keysym.sym) {
          case SDLK_RETURN:
          case SDLK_KP_ENTER: stage.key(K::Enter, shift); break;
          case SDLK_BACKSPACE: stage.key(K::Backspace, shift); break;
          case SDLK_DELETE: stage.key(K::Delete, shift); break;
          case SDLK_LEFT: stage.key(K::Left, shift); break;
          case SDLK_RIGHT: stage.key(K::Right, shift); break;
          case SDLK_UP: stage.key(K::Up, shift); break;
          case SDLK_DOWN: stage.key(K::Down, shift); break;
          case SDLK_HOME: stage.key(K::Home, shift); break;
          case SDLK_END: stage.key(K::End, shift); break;
          case SDLK_TAB: stage.key(K::Tab, shift); break;
          // Without the command key the letter is left alone here, as it arrives as text through
          // SDL_TEXTINPUT.
          case SDLK_c: if (command) stage.key(K::Copy); break;
          case SDLK_x: if (command) stage.key(K::Cut); break;
          case SDLK_v: if (command) stage.key(K::Paste); break;
          case SDLK_a: if (command) stage.key(K::SelectAll); break;
          default: break;
        }
        break;
      }
      default: break;
    }
  }
  showCursor(stage);
  return !quit;
}

void Window::present(const clips::Clip& root) {
  if (!window_ || !texture_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED)) return;
  const auto& opt = root.stage().options();
  if (opt.width != stageW_ || opt.height != stageH_) {
    stageW_ = opt.width;
    stageH_ = opt.height;
  }
  // Runs before the scale and offsets are used below, so a size change that no event has reported
  // yet still gives a matching frame.
  fit();
  // What lies under a still pointer changes as the game plays.
  showCursor(root.stage());
  // A frame like the last one is shown again as it is.
  bool changed = renderer_.changed(root, scale_, offsetX_, offsetY_);
  // changed() has been called by now even when fresh_ alone would force the drawing, so its record
  // of the last frame stays up to date.
  if (changed || fresh_) {
    cairo_t* cr = cairo_create(surface_);
    renderer_.draw(cr, root, scale_, offsetX_, offsetY_);
    cairo_destroy(cr);
    // cairo must finish its pending drawing before the pixels are read directly.
    cairo_surface_flush(surface_);
    SDL_UpdateTexture(texture_, nullptr, cairo_image_surface_get_data(surface_), cairo_image_surface_get_stride(surface_));
    fresh_ = false;
  }
  // Done for unchanged frames too, from the texture uploaded earlier.
  SDL_RenderCopy(sdl_, texture_, nullptr, nullptr);
  SDL_RenderPresent(sdl_);
  if (!frameLog_.empty() && inputAt_ != std::chrono::steady_clock::time_point{}) {
    frameMs_.push_back(std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - inputAt_).count());
    // Cleared so that a second present() without a pump() between them adds no further reading.
    inputAt_ = {};
  }
}

bool Window::screenshot(const clips::Clip& root, const std::string& path) {
  // Draws the tree anew at the window's scale instead of reading the window back, so the letterbox
  // is not in the picture.
  return writePng(renderer_, root, path, scale_);
}

}  // namespace platform
