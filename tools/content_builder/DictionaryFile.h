#pragma once
#include <filesystem>

namespace ContentBuilder {

// Compiles the text lists of a pack folder into the folder's compiled dictionary, the file the
// game maps. False, with the reason on stderr, if the lists cannot be read or the file written.
bool WriteCompiledDictionary(const std::filesystem::path& packFolder);

}  // namespace ContentBuilder
