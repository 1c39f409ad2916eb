/*
 * Turns a picture into PNG bytes and then Base64 text for the preference store, and undoes the two
 * steps in reverse order on loading.
 */
#include "toolkit/Texture2DHelper.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/graphics/Texture2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/serialization/Base64.h"
#include "engine/serialization/SerializationError.h"

namespace ZintarEngine {

bool Texture2DHelper::Save(const engine::Texture2D& tex, std::string_view key) {
  const std::vector<std::uint8_t> png = tex.EncodeToPNG();
  if (png.empty()) return false;
  return engine::PlayerPrefs::SetString(key, engine::Base64::Encode(png));
}

bool Texture2DHelper::Load(engine::Texture2D& tex, std::string_view key) {
  // A missing key is an ordinary answer, so this returns before anything is logged.
  if (!engine::PlayerPrefs::HasKey(key)) return false;
  const std::string where = "Texture2DHelper: the picture under \"" + std::string(key) + "\"";
  std::vector<std::uint8_t> png;
  try {
    // Decoding fills a local buffer, so text that is not Base64 fails before tex has been touched.
    png = engine::Base64::Decode(engine::PlayerPrefs::GetString(key));
  } catch (const engine::SerializationError& e) {
    engine::Log::Error(where + " is not Base64 text (" + e.what() + "); the texture is unchanged");
    return false;
  }
  if (!tex.LoadImage(png)) {
    engine::Log::Error(where + " could not be loaded");
    return false;
  }
  return true;
}

}  // namespace ZintarEngine
