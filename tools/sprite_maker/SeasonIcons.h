#pragma once
#include <cstddef>
#include <string>

#include "Canvas.h"

namespace sprite_maker {

// The number of seasons that have a picture of their own.
size_t SeasonPictureCount();

// The map's picture of a season: a round medal with the season's theme, from dawn (the first
// season) to the open sky (the last). A season past the themed ones gets the picture of the season
// that many places earlier on a medal of another colour, so that every icon name has its file.
NamedSprite MakeSeasonIcon(const std::string& iconName, size_t season);

}  // namespace sprite_maker
