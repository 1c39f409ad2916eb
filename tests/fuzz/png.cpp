// A stored picture: PNG bytes, from the preference store. Bad bytes are refused with a reason and
// never crash; whatever decodes has the pixels its size says, and encodes and decodes back the same.
#include <cstdint>
#include <span>
#include <string>

#include "FuzzSupport.h"
#include "engine/graphics/PngCodec.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto image = engine::PngCodec::Decode({data, size}, &error);
  if (!image) {
    fuzz::Expect(!error.empty(), "a refused PNG says why");
    return 0;
  }
  fuzz::Expect(image->width > 0 && image->height > 0 && image->width <= engine::PngCodec::kMaxSide &&
                   image->height <= engine::PngCodec::kMaxSide,
               "a decoded picture has a size within the limit");
  fuzz::Expect(image->rgba.size() == static_cast<std::size_t>(image->width) * image->height * 4,
               "a decoded picture has four bytes a pixel");
  const auto again = engine::PngCodec::Decode(engine::PngCodec::Encode(image->width, image->height, image->rgba));
  fuzz::Expect(again && again->width == image->width && again->height == image->height && again->rgba == image->rgba,
               "decoded pixels encode and decode back the same");
  return 0;
}
