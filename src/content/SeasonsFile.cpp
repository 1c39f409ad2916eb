/*
 * Binds the season list to its key as a required field.
 */
#include "content/SeasonsFile.h"

#include "engine/core/Fields.h"

namespace TavroWordGame {

void SeasonsFile::Author(engine::Fields& f) { f("Seasons", Seasons, engine::FieldRule::Required); }

}  // namespace TavroWordGame
