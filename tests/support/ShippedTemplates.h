#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// The resource paths of every object template the game ships ("Pages/Game"), sorted. Object templates
// are the JSON files with a tree in them; animations and level content are other formats.
inline std::vector<std::string> ShippedTemplates() {
  namespace fs = std::filesystem;
  auto isObjectTemplate = [](const fs::path& file) {
    std::ifstream in(file);
    const nlohmann::json body = nlohmann::json::parse(in, nullptr, false);
    return body.is_object() && !body.contains("states") &&
           (body.contains("components") || body.contains("children") || body.contains("template"));
  };
  const fs::path root = TAVRO_SOURCE_ASSETS;
  std::vector<std::string> paths;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const fs::path relative = entry.path().lexically_relative(root);
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    if (*relative.begin() == "content" || !isObjectTemplate(entry.path())) continue;
    paths.push_back((relative.parent_path() / relative.stem()).generic_string());
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

// The pages and the parts they are made of: the templates under "Pages/".
inline std::vector<std::string> ShippedPageTemplates() {
  std::vector<std::string> pages = ShippedTemplates();
  std::erase_if(pages, [](const std::string& path) { return path.rfind("Pages/", 0) != 0; });
  return pages;
}

// A template's resource path as a test name: "Pages/Game" is Pages_Game.
inline std::string TemplateTestName(std::string path) {
  std::replace(path.begin(), path.end(), '/', '_');
  return path;
}
