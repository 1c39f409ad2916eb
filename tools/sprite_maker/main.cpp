// Draws the board's sprites, each season's board artwork and each season's picture on the map as PNG
// files.
// Usage: tavro_sprite_maker [SPRITES_FOLDER]   (default: assets/Sprites of the source tree)
// The season artwork takes its names from the seasons of assets/content.
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "SeasonIcons.h"
#include "Sprites.h"
#include "content/ContentLoader.h"

int main(int argc, char** argv) {
  using namespace sprite_maker;
  if (argc > 2) {
    std::cerr << "usage: tavro_sprite_maker [SPRITES_FOLDER]\n";
    return 2;
  }
  const std::filesystem::path folder = argc == 2 ? argv[1] : TAVRO_SPRITES_DIR;
  const auto seasons = TavroWordGame::ContentLoader::LoadSeasons(std::filesystem::path(TAVRO_CONTENT_DIR) /
                                                                 TavroWordGame::ContentLoader::SeasonsFileName);
  if (!seasons.Ok()) {
    std::cerr << seasons.Error().Describe() << "\n";
    return EXIT_FAILURE;
  }
  std::vector<NamedSprite> sprites = MakeBoardSprites();
  for (size_t i = 0; i < seasons.Value().size(); ++i) {
    const auto& assets = seasons.Value()[i].Assets;
    for (NamedSprite& sprite : MakeSeasonSprites(assets.deckSpr.name, assets.answerBGSpr.name, i))
      sprites.push_back(std::move(sprite));
    const auto& season = seasons.Value()[i];
    if (season.icon.name.empty()) continue;
    sprites.push_back(MakeSeasonIcon(season.icon.name, season.name, i));
    if (!HasPictureOfItsOwn(season.name))
      std::cout << season.icon.name << ": no picture drawn for this season's name yet; it borrows one\n";
  }
  return WriteSprites(folder, sprites) ? EXIT_SUCCESS : EXIT_FAILURE;
}
