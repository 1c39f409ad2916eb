/*
 * Turns the JSON of an animation controller into checked states and tracks, and samples a track at
 * a given time. Load fetches the document through Templates and keeps the parsed result by path;
 * Parse walks the document down through ReadState, ReadTrack and ReadValue. Each level extends the
 * where text, so an error raised deep inside names its place. Problems found in the data are
 * thrown by Fail, and Load logs them and returns null. Sample relies on what ReadTrack enforces:
 * at least one key, ascending times and one value per time.
 */
#include "engine/animation/AnimationController.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Templates.h"

namespace engine {
namespace {

struct PropertyName {
  const char* name;
  AnimatedProperty property;
};
// ReadTrack looks names up here. A new property needs a row, a case in ReadValue and a mention in
// ReadTrack's "unknown property" message.
constexpr PropertyName kProperties[] = {
    {"scale", AnimatedProperty::Scale}, {"offset", AnimatedProperty::Offset}, {"rotation", AnimatedProperty::Rotation},
    {"color", AnimatedProperty::Color}, {"alpha", AnimatedProperty::Alpha},   {"active", AnimatedProperty::Active},
};

// Being noreturn, it lets callers use a value straight after the check that guards it.
[[noreturn]] void Fail(const std::string& where, const std::string& problem) {
  throw std::runtime_error(where + ": " + problem);
}

// Gives 0 to 15, or -1 for any other character, which the caller must test before combining
// digits.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// [a, b, …] of between minimum and count numbers into out; the rest of out is left as it is.
void ReadNumbers(const nlohmann::json& j, AnimationTrack::Value& out, size_t minimum, size_t count,
                 const std::string& where, const char* expected) {
  // This size check is the sole bound on the writes below, so count must not exceed the four
  // elements of a Value.
  if (!j.is_array() || j.size() < minimum || j.size() > count) Fail(where, std::string("expected ") + expected);
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) Fail(where, std::string("expected ") + expected);
    out[i] = j[i].get<float>();
  }
}

AnimationTrack::Value ReadColor(const nlohmann::json& j, const std::string& where) {
  // Alpha stays 1 when the text or the array gives just three channels.
  AnimationTrack::Value v{1, 1, 1, 1};
  if (j.is_string()) {
    const auto& text = j.get_ref<const std::string&>();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') Fail(where, "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
    // Takes two digits per channel after the '#': three rounds for 7 characters, four for 9.
    // "#FF8000" gives 255, 128 and 0, so v becomes about {1, 0.502, 0, 1}.
    for (size_t c = 0; c * 2 + 1 < text.size(); ++c) {
      const int hi = HexDigit(text[1 + c * 2]), lo = HexDigit(text[2 + c * 2]);
      if (hi < 0 || lo < 0) Fail(where, "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
      v[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return v;
  }
  ReadNumbers(j, v, 3, 4, where, "a colour [r, g, b, a]");
  return v;
}

// Packs each kind of value into the same four floats, so that Sample can blend them without
// knowing the property. Elements that a property does not use keep the defaults set here.
AnimationTrack::Value ReadValue(const nlohmann::json& j, AnimatedProperty property, const std::string& where) {
  AnimationTrack::Value v{0, 0, 0, 0};
  switch (property) {
    case AnimatedProperty::Scale:
      // The z scale defaults to 1, not 0, so a key of [2, 3] becomes {2, 3, 1, 0} and does not
      // flatten the object.
      v = {1, 1, 1, 0};
      ReadNumbers(j, v, 2, 3, where, "a scale [x, y] or [x, y, z]");
      break;
    case AnimatedProperty::Offset:
      ReadNumbers(j, v, 2, 2, where, "an offset [x, y]");
      break;
    case AnimatedProperty::Rotation:
    case AnimatedProperty::Alpha:
      if (!j.is_number()) Fail(where, "expected a number");
      v[0] = j.get<float>();
      break;
    case AnimatedProperty::Color:
      v = ReadColor(j, where);
      break;
    case AnimatedProperty::Active:
      if (!j.is_boolean()) Fail(where, "expected true or false");
      // Stored as 1 or 0; Animator::ApplyTrack turns it back into a flag by comparing with 0.5.
      v[0] = j.get<bool>() ? 1.0f : 0.0f;
      break;
  }
  return v;
}

// The property has to be known before the keys are read, because it decides which form each key's
// value must have.
AnimationTrack ReadTrack(const nlohmann::json& j, const std::string& where) {
  if (!j.is_object()) Fail(where, "a track must be an object");
  AnimationTrack track;
  for (const auto& [key, value] : j.items())
    if (key != "target" && key != "property" && key != "keys") Fail(where, "unknown key \"" + key + "\"");
  if (auto it = j.find("target"); it != j.end()) {
    if (!it->is_string()) Fail(where, "\"target\" must be a path");
    track.target = it->get<std::string>();
  }
  const auto property = j.find("property");
  if (property == j.end() || !property->is_string()) Fail(where, "a track needs a \"property\"");
  const auto known = std::find_if(std::begin(kProperties), std::end(kProperties),
                                  [&](const PropertyName& p) { return *property == p.name; });
  if (known == std::end(kProperties))
    Fail(where,
         "unknown property \"" + property->get<std::string>() + "\" (scale, offset, rotation, color, alpha or active)");
  track.property = known->property;

  const auto keys = j.find("keys");
  if (keys == j.end() || !keys->is_array() || keys->empty()) Fail(where, "a track needs a non-empty \"keys\" array");
  for (size_t i = 0; i < keys->size(); ++i) {
    const auto& key = (*keys)[i];
    const std::string at = where + ".keys[" + std::to_string(i) + "]";
    if (!key.is_array() || key.size() != 2 || !key[0].is_number()) Fail(at, "expected [time, value]");
    const float time = key[0].get<float>();
    // Equal neighbouring times are allowed and make a jump: with keys at 0, 0.2, 0.2 and 0.4,
    // Sample at 0.2 returns the third key's value.
    if (time < 0 || (!track.times.empty() && time < track.times.back()))
      Fail(at, "key times must be zero or more and ascending");
    track.times.push_back(time);
    track.values.push_back(ReadValue(key[1], track.property, at));
  }
  return track;
}

// Whether a duration was given is remembered in a flag rather than read from the value, so an
// explicit 0 is kept and not replaced by the last key's time.
AnimationState ReadState(const std::string& name, const nlohmann::json& j, const std::string& where) {
  if (!j.is_object()) Fail(where, "a state must be an object");
  AnimationState state;
  state.name = name;
  bool hasDuration = false;
  for (const auto& [key, value] : j.items()) {
    if (key == "duration") {
      if (!value.is_number() || value.get<float>() < 0) Fail(where, "\"duration\" must be a number of seconds");
      state.duration = value.get<float>();
      hasDuration = true;
    } else if (key == "loop") {
      if (!value.is_boolean()) Fail(where, "\"loop\" must be true or false");
      state.loop = value.get<bool>();
    } else if (key == "tracks") {
      if (!value.is_array()) Fail(where, "\"tracks\" must be an array");
      for (size_t i = 0; i < value.size(); ++i)
        state.tracks.push_back(ReadTrack(value[i], where + ".tracks[" + std::to_string(i) + "]"));
    } else {
      Fail(where, "unknown key \"" + key + "\"");
    }
  }
  // Runs after the loop because the tracks must all have been read. Tracks ending at 0.3 and 0.5
  // give a duration of 0.5; back() is valid because ReadTrack rejects empty keys.
  if (!hasDuration)
    for (const auto& track : state.tracks) state.duration = std::max(state.duration, track.times.back());
  // Animator::Update wraps the time with fmod by the duration, which would yield NaN for 0.
  if (state.loop && state.duration <= 0) Fail(where, "a looping state needs a duration above 0");
  return state;
}

struct CacheEntry {
  std::weak_ptr<const nlohmann::json> source;  // the loaded file this was parsed from
  // Null when that source failed to parse.
  std::shared_ptr<const AnimationController> controller;
};

}  // namespace

// Needs at least one key. The two early returns hold the end values and also guarantee that the
// search below finds a key on either side of time.
AnimationTrack::Value AnimationTrack::Sample(float time) const {
  if (time <= times.front()) return values.front();
  if (time >= times.back()) return values.back();
  // The first key strictly later than time. It is neither index 0 nor past the end, since time
  // lies strictly between the first and last keys.
  const auto next = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin());
  const size_t previous = next - 1;
  if (property == AnimatedProperty::Active) return values[previous];
  const float span = times[next] - times[previous];
  // The fraction of the way to the next key. For keys at 0 and 0.4 with values 0.8 and 1, time 0.1
  // gives t = 0.25 and a result of 0.85.
  const float t = span > 0 ? (time - times[previous]) / span : 1.0f;
  Value v{};
  for (size_t c = 0; c < v.size(); ++c) v[c] = values[previous][c] + (values[next][c] - values[previous][c]) * t;
  return v;
}

AnimationController AnimationController::Parse(const nlohmann::json& source, const std::string& where) {
  if (!source.is_object()) Fail(where, "an animation controller must be a JSON object");
  AnimationController controller;
  for (const auto& [key, value] : source.items()) {
    if (key == "updateMode") {
      if (value == "scaled")
        controller.updateMode_ = AnimatorUpdateMode::Scaled;
      else if (value == "unscaled")
        controller.updateMode_ = AnimatorUpdateMode::Unscaled;
      else
        Fail(where, "\"updateMode\" must be \"scaled\" or \"unscaled\"");
    } else if (key == "defaultState") {
      if (!value.is_string()) Fail(where, "\"defaultState\" must be a state name");
      controller.defaultState_ = value.get<std::string>();
    } else if (key == "states") {
      if (!value.is_object()) Fail(where, "\"states\" must be an object of named states");
      for (const auto& [name, state] : value.items())
        controller.states_.push_back(ReadState(name, state, where + ": state \"" + name + "\""));
    } else {
      Fail(where, "unknown key \"" + key + "\"");
    }
  }
  // Checked once the whole object is read, since the states may come after the default's name. An
  // empty name means no default and passes.
  if (!controller.defaultState_.empty() && !controller.FindState(controller.defaultState_))
    Fail(where, "the default state \"" + controller.defaultState_ + "\" is not among the states");
  return controller;
}

std::shared_ptr<const AnimationController> AnimationController::Load(const std::string& resourcePath) {
  static std::map<std::string, CacheEntry> cache;
  // The key includes the assets folder, so the same resource path under another folder gets its
  // own entry.
  const std::string key = (Paths::AssetsDir() / resourcePath).string();
  std::shared_ptr<const nlohmann::json> source;
  try {
    source = Templates::Load(resourcePath);
  } catch (const std::exception& error) {
    Log::Error(std::string("animation controller ") + resourcePath + ": " + error.what());
    return nullptr;
  }
  auto& entry = cache[key];
  // Compares the identity of the loaded document, not its text. An expired source locks to null
  // and so cannot match a newly loaded document, even one placed at the same address.
  if (entry.source.lock() == source) return entry.controller;
  // Recorded before parsing, so a malformed document is remembered with its null controller and is
  // not parsed and logged again while it stays loaded.
  entry.source = source;
  try {
    entry.controller = std::make_shared<const AnimationController>(Parse(*source, resourcePath));
  } catch (const std::exception& error) {
    Log::Error(std::string("animation controller ") + error.what());
    entry.controller = nullptr;
  }
  return entry.controller;
}

// The pointer refers into states_, so it is good only as long as this controller lives.
const AnimationState* AnimationController::FindState(std::string_view name) const {
  for (const auto& state : states_)
    if (state.name == name) return &state;
  return nullptr;
}

}  // namespace engine
