// The floor the window benchmark measures against: a bare SDL2 program on
// the game's own window path (a renderer, a streaming RGB888 texture
// uploaded whole each frame, present, no vsync), with the same synthetic
// pointer input the game gets.
//
//   veilcrest_floor SCALE FRAMES
//
// Prints "presented" after the first present, then "frames" and each
// frame's milliseconds from input to present.
#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  int scale = argc > 1 ? std::atoi(argv[1]) : 1;
  int frames = argc > 2 ? std::atoi(argv[2]) : 300;
  if (scale < 1 || frames < 1) return 2;
  int w = 960 * scale, h = 640 * scale;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!sdl) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!window || !sdl) {
    std::fprintf(stderr, "floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GetRendererOutputSize(sdl, &w, &h);
  SDL_Texture* texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h);
  std::vector<Uint32> pixels(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels[static_cast<size_t>(y) * w + x] = (x & 0xff) << 16 | (y & 0xff) << 8 | 0x40;

  using clock = std::chrono::steady_clock;
  auto frame = [&](int i) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = static_cast<int>((480 + 400 * std::sin(i * 0.05)) * scale);
    motion.motion.y = static_cast<int>((320 + 260 * std::sin(i * 0.037)) * scale);
    SDL_PushEvent(&motion);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
    SDL_RenderCopy(sdl, texture, nullptr, nullptr);
    SDL_RenderPresent(sdl);
  };
  frame(0);
  std::printf("presented\n");
  std::fflush(stdout);
  std::printf("frames");
  for (int i = 1; i <= frames; ++i) {
    auto t0 = clock::now();
    frame(i);
    std::printf(" %.3f", std::chrono::duration<double, std::milli>(clock::now() - t0).count());
  }
  std::printf("\n");
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(sdl);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
