#pragma once
#include <cstddef>
#include <string>

#include "Canvas.h"

namespace sprite_maker {

// Whether a season of that name (as the content stores it, shaped for the labels) has a picture of
// its own.
bool HasPictureOfItsOwn(const std::u16string& seasonName);

// The map's picture of a season: a round medal that shows the season's theme, found by its name
// (dawn, rain, a castle, a peacock...). A season whose name has no picture yet borrows one by its
// index on a rim of another colour, so that every icon name the content uses has its file.
NamedSprite MakeSeasonIcon(const std::string& iconName, const std::u16string& seasonName, size_t season);

}  // namespace sprite_maker
