/*
 * Measures texts against a message label whose size and style come from a JSON template. Read
 * finds the label's object by its path and builds a MessageLabel from it, or returns null with the
 * reason in error. RowFits and Overflow then rasterise a text in that style and compare the pixels
 * with the label's size: the first tests the width of one row, the second both dimensions of a
 * whole text.
 */
#include "MessageLabel.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Utf.h"

namespace ContentBuilder {
namespace {

// The object at a path of names below the template's root.
const nlohmann::json* FindObject(const nlohmann::json& root, std::string_view path) {
  // Takes one name off the path per round: "A/B" looks for A below the root, then for B below A.
  // The root's own name is never compared, and an empty path gives the root itself. The result
  // points into root, so it is valid only as long as root is.
  const nlohmann::json* node = &root;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    // The last name has no slash after it. Without this case npos + 1 would wrap to 0 and the same
    // name would be sought again one level deeper.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const nlohmann::json* next = nullptr;
    if (node->contains("children") && (*node)["children"].is_array())
      for (const auto& child : (*node)["children"])
        if (child.is_object() && child.value("name", "") == name) next = &child;
    if (!next) return nullptr;
    node = next;
  }
  return node;
}

}  // namespace

MessageLabel::MessageLabel(float width, float height, engine::sdl::TextStyle style)
    : width_(width), height_(height), style_(style) {}

std::unique_ptr<MessageLabel> MessageLabel::Read(const std::filesystem::path& assetsDir, std::string& error) {
  const std::filesystem::path file = assetsDir / TemplateFile;
  std::ifstream in(file, std::ios::binary);
  // With exceptions turned off, a missing file or broken JSON gives a discarded value, which is
  // not an object, so both end in the error below.
  const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
  const nlohmann::json* object = root.is_object() ? FindObject(root, LabelPath) : nullptr;
  const nlohmann::json* label = nullptr;
  if (object && object->contains("components") && (*object)["components"].is_array())
    for (const auto& component : (*object)["components"])
      if (component.is_object() && component.value("type", "") == "TextLabel") label = &component;
  const nlohmann::json size = object ? object->value("sizeDelta", nlohmann::json()) : nlohmann::json();
  if (!label || !size.is_array() || size.size() != 2 || !size[0].is_number() || !size[1].is_number()) {
    error = file.string() + " has no text label with a size at " + LabelPath;
    return nullptr;
  }
  engine::sdl::TextStyle style;
  style.pixelSize = static_cast<int32_t>(std::lround(label->value("fontSize", 32.0)));
  style.bold = label->value("bold", false);
  style.lineSpacing = label->value("lineSpacing", 1.0f);
  return std::unique_ptr<MessageLabel>(new MessageLabel(size[0].get<float>(), size[1].get<float>(), style));
}

bool MessageLabel::RowFits(std::u16string_view row) {
  return static_cast<float>(text_.Rasterize(row, style_).width) <= width_;
}

std::optional<std::string> MessageLabel::Overflow(std::u16string_view text) {
  const engine::sdl::PixelImage drawn = text_.Rasterize(text, style_);
  // A width of zero would pass the size test below as a fit, so it is reported first.
  if (drawn.width == 0) return "cannot be measured: no font";
  // The comparison uses the exact size and only the message rounds it: a text 300 wide overflows a
  // label of 299.6, yet both are printed as 300.
  if (static_cast<float>(drawn.width) > width_ || static_cast<float>(drawn.height) > height_) {
    return "is " + std::to_string(drawn.width) + " x " + std::to_string(drawn.height) + " in a label of " +
           std::to_string(std::lround(width_)) + " x " + std::to_string(std::lround(height_));
  }
  return std::nullopt;
}

}  // namespace ContentBuilder
