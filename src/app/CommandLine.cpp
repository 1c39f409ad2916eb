/*
 * Turns the argument list into a CommandLine and prints the help from one shared table, so an
 * option added to Options() is both parsed and documented. Parse finds the entry by name, settles
 * its value and hands it to the entry's apply, which checks and stores it. The first mistake ends
 * parsing with a message in error; what was stored up to then stays in the returned object, so a
 * caller must look at error first.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <functional>
#include <limits>

namespace {

struct Option {
  const char* name;
  const char* argument;  // null for a flag
  const char* help;
  // Stores the value and returns false to refuse it. A flag gets an empty string and must return
  // true, because the refusal message in Parse appends argument, which is null for a flag.
  std::function<bool(CommandLine&, const std::string&)> apply;
};

// Accepts text only when the whole of it is a number that fits T and is at least minimum.
// from_chars stops at the first character it cannot use, so "12x" leaves end short of the text's
// end and is refused, as are an empty text, "+5" and an overflowing number. On failure out keeps
// its old value.
template <class T>
bool ParseNumber(const std::string& text, T& out, T minimum = 0) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < minimum) return false;
  out = value;
  return true;
}

// The table is built on the first call and lives until exit, so the entry pointer that Parse holds
// stays valid.
const std::vector<Option>& Options() {
  static const std::vector<Option> options = {
      {"--help", nullptr, "show this help and exit", [](CommandLine& c, const std::string&) { return c.help = true; }},
      {"--headless", nullptr, "run without a window, with a fixed frame time of 1/60 s",
       [](CommandLine& c, const std::string&) { return c.headless = true; }},
      {"--frames", "N", "run N frames, then exit",
       [](CommandLine& c, const std::string& v) {
         uint64_t n = 0;
         if (!ParseNumber<uint64_t>(v, n)) return false;
         c.frames = n;
         return true;
       }},
      {"--data-dir", "DIR", "the player's data folder (default $XDG_DATA_HOME/tavro, else ~/.local/share/tavro)",
       [](CommandLine& c, const std::string& v) { return !(c.dataDir = v)->empty(); }},
      {"--assets", "DIR", "read the game's assets from DIR",
       [](CommandLine& c, const std::string& v) { return !(c.assetsDir = v)->empty(); }},
      {"--screenshot", "FILE", "write a PNG of the last drawn frame before exiting",
       [](CommandLine& c, const std::string& v) { return !(c.screenshot = v)->empty(); }},
      {"--config-server", "URL", "address of the configuration server",
       [](CommandLine& c, const std::string& v) { return !(c.configServer = v)->empty(); }},
      {"--seed", "N", "seed the random generator, for repeatable runs",
       [](CommandLine& c, const std::string& v) {
         uint32_t n = 0;
         if (!ParseNumber<uint32_t>(v, n)) return false;
         c.seed = n;
         return true;
       }},
      {"--autoplay", "N",
       "with --headless: play N levels from the player's current level through the interface, print one line "
       "per level and exit",
       [](CommandLine& c, const std::string& v) {
         int32_t n = 0;
         if (!ParseNumber<int32_t>(v, n, 1)) return false;
         c.autoplay = n;
         return true;
       }},
      {"--window", "WxH", "initial window size in pixels (default 540x960)",
       [](CommandLine& c, const std::string& v) {
         const auto x = v.find('x');
         if (x == std::string::npos) return false;
         int w = 0, h = 0;
         // "800x600" splits at index 3 into "800" and "600"; "800x600x2" fails because "600x2" is
         // not a whole number. Both sides must parse before either is stored, so a bad height does
         // not leave a new width behind.
         if (!ParseNumber<int>(v.substr(0, x), w, 1) || !ParseNumber<int>(v.substr(x + 1), h, 1)) return false;
         c.windowWidth = w;
         c.windowHeight = h;
         return true;
       }},
      {"--renderer", "NAME",
       "the window's renderer: software, accelerated, or auto (default: software when the graphics driver is a "
       "software one)",
       [](CommandLine& c, const std::string& v) {
         if (v != "auto" && v != "software" && v != "accelerated") return false;
         c.renderer = v;
         return true;
       }},
      {"--mark-first-frame", nullptr, "print \"first frame\" on stdout once the first frame is drawn (for timing)",
       [](CommandLine& c, const std::string&) { return c.markFirstFrame = true; }},
  };
  return options;
}

}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& arguments, std::string& error) {
  CommandLine parsed;
  error.clear();
  for (size_t i = 0; i < arguments.size(); ++i) {
    std::string name = arguments[i];
    std::optional<std::string> inlineValue;
    // Only the first '=' splits, so "--data-dir=a=b" gives the value "a=b". An argument without
    // the leading "--" is kept whole and ends as an unknown option.
    if (const auto eq = name.find('='); eq != std::string::npos && name.rfind("--", 0) == 0) {
      inlineValue = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    const Option* option = nullptr;
    for (const auto& candidate : Options())
      if (name == candidate.name) option = &candidate;
    if (!option) {
      error = "unknown option '" + arguments[i] + "' (see --help)";
      return parsed;
    }
    std::string value;
    if (option->argument) {
      if (inlineValue) {
        value = *inlineValue;
      } else if (i + 1 < arguments.size()) {
        // Advancing i consumes the value, so the loop does not read it as an option. It is taken
        // whatever it looks like: in "--frames --headless" the second word becomes the value and
        // is refused as a number.
        value = arguments[++i];
      } else {
        error = std::string("option ") + option->name + " needs " + option->argument;
        return parsed;
      }
    } else if (inlineValue) {
      error = std::string("option ") + option->name + " takes no value";
      return parsed;
    }
    if (!option->apply(parsed, value)) {
      error = std::string("bad value '") + value + "' for " + option->name + " " + option->argument;
      return parsed;
    }
  }
  return parsed;
}

std::string CommandLine::Usage() {
  std::string text = "usage: tavro [options]\n\nTavro, a Persian word puzzle.\n\noptions:\n";
  for (const auto& option : Options()) {
    std::string left = std::string("  ") + option.name + (option.argument ? std::string(" ") + option.argument : "");
    // Pads the left part to 24 characters so the help texts line up; a longer one would keep its
    // length and still get the single space below.
    if (left.size() < 24) left.resize(24, ' ');
    text += left + " " + option.help + "\n";
  }
  return text;
}
