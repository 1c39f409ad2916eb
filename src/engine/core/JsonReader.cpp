#include "engine/core/JsonReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>
#include <utility>
#include <version>

namespace engine {
namespace {

// Recursion stops here and hands the text to nlohmann's parser, which keeps its own stack.
constexpr int kMaxDepth = 256;

// Reads the common subset of JSON; any byte it does not take stops it with ok_ false.
class Reader {
 public:
  explicit Reader(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

  bool Document(nlohmann::json& out) {
    SkipSpace();
    if (!Value(out, 0)) return false;
    SkipSpace();
    return at_ == end_;
  }

 private:
  void SkipSpace() {
    while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
  }
  bool Take(char c) {
    if (at_ == end_ || *at_ != c) return false;
    ++at_;
    return true;
  }
  bool Word(std::string_view word) {
    if (static_cast<size_t>(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  bool Value(nlohmann::json& out, int depth) {
    if (at_ == end_) return false;
    switch (*at_) {
      case '{':
        return depth < kMaxDepth && Object(out, depth + 1);
      case '[':
        return depth < kMaxDepth && Array(out, depth + 1);
      case '"': {
        std::string text;
        if (!String(text)) return false;
        out = std::move(text);
        return true;
      }
      case 't':
        out = true;
        return Word("true");
      case 'f':
        out = false;
        return Word("false");
      case 'n':
        out = nullptr;
        return Word("null");
      default:
        return Number(out);
    }
  }

  bool Object(nlohmann::json& out, int depth) {
    ++at_;  // '{'
    out = nlohmann::json::object();
    auto& members = out.get_ref<nlohmann::json::object_t&>();
    SkipSpace();
    if (Take('}')) return true;
    for (;;) {
      std::string key;
      if (!String(key)) return false;
      SkipSpace();
      if (!Take(':')) return false;
      SkipSpace();
      nlohmann::json value;
      if (!Value(value, depth)) return false;
      // nlohmann keeps the last of equal keys; leave that case to it.
      if (!members.emplace(std::move(key), std::move(value)).second) return false;
      SkipSpace();
      if (Take('}')) return true;
      if (!Take(',')) return false;
      SkipSpace();
    }
  }

  bool Array(nlohmann::json& out, int depth) {
    ++at_;  // '['
    out = nlohmann::json::array();
    auto& items = out.get_ref<nlohmann::json::array_t&>();
    items.reserve(4);  // most are vectors and colours: one allocation instead of three
    SkipSpace();
    if (Take(']')) return true;
    for (;;) {
      if (!Value(items.emplace_back(), depth)) return false;
      SkipSpace();
      if (Take(']')) return true;
      if (!Take(',')) return false;
      SkipSpace();
    }
  }

  // A string of plain characters, the short escapes and well-formed UTF-8; a \u escape is left
  // to nlohmann.
  bool String(std::string& out) {
    if (!Take('"')) return false;
    const char* run = at_;  // characters copied as they stand
    while (at_ != end_) {
      const auto c = static_cast<unsigned char>(*at_);
      if (c == '"') {
        out.append(run, at_);
        ++at_;
        return true;
      }
      if (c < 0x20) return false;
      if (c == '\\') {
        out.append(run, at_);
        if (++at_ == end_) return false;
        switch (*at_) {
          case '"':
            out += '"';
            break;
          case '\\':
            out += '\\';
            break;
          case '/':
            out += '/';
            break;
          case 'b':
            out += '\b';
            break;
          case 'f':
            out += '\f';
            break;
          case 'n':
            out += '\n';
            break;
          case 'r':
            out += '\r';
            break;
          case 't':
            out += '\t';
            break;
          default:
            return false;
        }
        run = ++at_;
      } else if (c < 0x80) {
        ++at_;
      } else if (!Utf8Sequence()) {
        return false;
      }
    }
    return false;
  }

  // One well-formed UTF-8 sequence (no overlong forms, surrogates or code points past U+10FFFF).
  bool Utf8Sequence() {
    const auto lead = static_cast<unsigned char>(*at_);
    int continuation = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
      continuation = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      continuation = 2;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      continuation = 3;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (end_ - at_ <= continuation) return false;
    for (int i = 1; i <= continuation; ++i) {
      const auto byte = static_cast<unsigned char>(at_[i]);
      if (byte < (i == 1 ? low : 0x80) || byte > (i == 1 ? high : 0xBF)) return false;
    }
    at_ += continuation + 1;
    return true;
  }

  // A number as JSON writes it: a whole number of up to 18 digits becomes an unsigned value (a
  // signed one with a minus), as nlohmann stores them; one with a fraction or an exponent a double.
  bool Number(nlohmann::json& out) {
    const char* start = at_;
    const bool negative = Take('-');
    const char* digits = at_;
    if (at_ == end_ || !IsDigit(*at_)) return false;
    if (*at_ == '0')
      ++at_;
    else
      while (at_ != end_ && IsDigit(*at_)) ++at_;
    const auto wholeDigits = at_ - digits;
    bool whole = true;
    if (at_ != end_ && *at_ == '.') {
      whole = false;
      ++at_;
      if (!Digits()) return false;
    }
    if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
      whole = false;
      ++at_;
      if (at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
      if (!Digits()) return false;
    }
    if (whole) {
      if (wholeDigits > 18) return false;
      uint64_t value = 0;
      std::from_chars(digits, at_, value);
      if (negative)
        out = -static_cast<int64_t>(value);
      else
        out = value;
      return true;
    }
#if defined(__cpp_lib_to_chars)
    double value = 0;
    const auto [stop, error] = std::from_chars(start, at_, value);
    if (error != std::errc() || stop != at_ || !std::isfinite(value)) return false;
    out = value;
    return true;
#else
    // The browser's C++ library reads no floating-point numbers with from_chars: nlohmann's parser does.
    static_cast<void>(start);
    return false;
#endif
  }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  bool Digits() {
    const char* first = at_;
    while (at_ != end_ && IsDigit(*at_)) ++at_;
    return at_ != first;
  }

  const char* at_;
  const char* end_;
};

}  // namespace

nlohmann::json JsonReader::Parse(std::string_view text) {
  nlohmann::json parsed;
  if (Reader(text).Document(parsed)) return parsed;
  return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace engine
