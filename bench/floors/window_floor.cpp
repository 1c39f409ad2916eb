// The least a window start can cost here: SDL2 opens a 540 x 960 window with the renderer the game
// would use, SDL2_ttf draws one shaped Persian line with the game's font, and the frame is
// presented. Takes the game's options (the ones it does not need are ignored) and prints
// "first frame" as the game does, so bench_startup times both alike.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  std::string renderer = "software";
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--renderer") == 0) renderer = argv[i + 1];
  if (renderer == "software") {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "window floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, 0);
  SDL_Renderer* render = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  TTF_Font* font = TTF_OpenFont(TAVRO_FLOOR_FONT, 48);
  if (!render || !font) {
    std::fprintf(stderr, "window floor: %s\n", SDL_GetError());
    return 1;
  }
  TTF_SetFontDirection(font, TTF_DIRECTION_RTL);
  TTF_SetFontScriptName(font, "Arab");
  SDL_Surface* line =
      TTF_RenderUTF8_Blended(font, "بازی با کلمه‌های فارسی", SDL_Color{255, 255, 255, 255});
  SDL_Texture* text = line ? SDL_CreateTextureFromSurface(render, line) : nullptr;
  if (!text) {
    std::fprintf(stderr, "window floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetRenderDrawColor(render, 40, 60, 90, 255);
  SDL_RenderClear(render);
  const SDL_Rect place{(540 - line->w) / 2, 400, line->w, line->h};
  SDL_RenderCopy(render, text, nullptr, &place);
  SDL_RenderPresent(render);
  std::puts("first frame");
  std::fflush(stdout);
  SDL_DestroyTexture(text);
  SDL_FreeSurface(line);
  TTF_CloseFont(font);
  TTF_Quit();
  SDL_DestroyRenderer(render);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
