#pragma once
// The game window over SDL2: input mapped to stage units, frames drawn by
// the Renderer into a software surface and shown through a streaming
// texture. The stage keeps its shape; the rest of the window is letterbox.
#include <cairo.h>

#include <chrono>
#include <string>
#include <vector>

#include "clips/Stage.h"
#include "platform/Renderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Cursor;

namespace platform {

class Window {
 public:
  explicit Window(Renderer& renderer);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // A resizable window of w x h (960 x 640 when not given).
  bool open(const std::string& title, int w, int h, std::string& error);
  // Hands every pending event to the stage; false once the user quits.
  bool pump(clips::Stage& stage);
  void present(const clips::Clip& root);
  // Device pixels per stage unit.
  double scale() const { return scale_; }
  // What the window shows of the stage, at the window's scale.
  bool screenshot(const clips::Clip& root, const std::string& path);
  // The pointer SDL shows now: the hand over what would take a click.
  enum class Cursor { Arrow, Hand, Other };
  Cursor cursor() const;
  SDL_Window* handle() const { return window_; }

 private:
  void fit();  // follows the window's size
  void toStage(double wx, double wy, double& sx, double& sy) const;
  void setIcon();
  void showCursor(const clips::Stage& stage);

  Renderer& renderer_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  cairo_surface_t* surface_ = nullptr;
  SDL_Cursor* arrow_ = nullptr;
  SDL_Cursor* hand_ = nullptr;
  bool pointerIn_ = false;
  int pointerX_ = 0, pointerY_ = 0;  // window units
  bool videoStarted_ = false;
  int winW_ = 0, winH_ = 0;    // window size in the units of mouse events
  int drawW_ = 0, drawH_ = 0;  // the drawable in pixels
  double stageW_ = 960, stageH_ = 640;
  double scale_ = 1, offsetX_ = 0, offsetY_ = 0;
  bool fresh_ = true;  // the frame buffer holds no frame yet
  // With VEILCREST_FRAME_LOG set, each frame's time from input to present
  // goes to that file when the window closes (the benchmark reads it).
  std::string frameLog_;
  std::chrono::steady_clock::time_point inputAt_{};
  std::vector<float> frameMs_;
};

}  // namespace platform
