#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/sdl/TextRasterizer.h"

namespace ContentBuilder {

// The tutorial message pop-up's label as the game draws it: its rectangle, font size and line
// spacing read from the pop-up's template, its text measured with the game's own fonts. The builder
// lays the messages out in rows that fit it.
class MessageLabel {
 public:
  // Template path, and the label's object path inside it.
  static constexpr const char* TemplateFile = "Pages/TutorialMessagePopUp.json";
  static constexpr const char* LabelPath = "Content/Panel/Message";

  // The label of the template under assetsDir; null (with the reason in error) when it cannot be read.
  static std::unique_ptr<MessageLabel> Read(const std::filesystem::path& assetsDir, std::string& error);

  // Whether one shaped row is no wider than the label.
  bool RowFits(std::u16string_view row);
  // Whether the shaped text, rows and all, fits the label's rectangle; else why not.
  std::optional<std::string> Overflow(std::u16string_view text);

 private:
  MessageLabel(float width, float height, engine::sdl::TextStyle style);

  float width_, height_;
  engine::sdl::TextStyle style_;
  engine::sdl::TextRasterizer text_;
};

}  // namespace ContentBuilder
