#pragma once
#include <string>
#include <vector>

#include "Canvas.h"

namespace sprite_maker {

// The board's own sprites: letter disc, cells, panel, buttons and their icons, the background.
std::vector<NamedSprite> MakeBoardSprites();
// The board artwork of one season (deckSpr and answerBGSpr), coloured by its index.
std::vector<NamedSprite> MakeSeasonSprites(const std::string& deckName, const std::string& answerBgName, size_t season);

}  // namespace sprite_maker
