#pragma once
#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a track animates on its target object.
enum class AnimatedProperty {
  Scale,     // local scale
  Offset,    // added to the anchored position the object had when the animator first moved it
  Rotation,  // z angle in degrees
  Color,     // the colour of the object's graphic
  Alpha,     // the alpha of the object's canvas group, or else of its graphic's colour
  Active,    // the object's active flag (held from one key to the next, never blended)
};

// One keyframed property of one object. Values are linear between keys and held before the first
// key and after the last.
struct AnimationTrack {
  using Value = std::array<float, 4>;

  std::string target;  // path from the animator's object; "" is that object itself
  AnimatedProperty property = AnimatedProperty::Scale;
  std::vector<float> times;  // ascending
  std::vector<Value> values;

  Value Sample(float time) const;
};

struct AnimationState {
  std::string name;
  float duration = 0;
  bool loop = false;
  std::vector<AnimationTrack> tracks;
};

enum class AnimatorUpdateMode { Scaled, Unscaled };

// The named states of one animation controller file, assets/Animations/<name>.json:
//   { "updateMode": "scaled" | "unscaled", "defaultState": "Idle",
//     "states": { "Show": { "duration": 0.4, "loop": false,
//                           "tracks": [ { "target": "Panel", "property": "scale",
//                                         "keys": [[0, [0.8, 0.8]], [0.4, [1, 1]]] } ] } } }
// Key values: scale [x, y] or [x, y, z]; offset [x, y]; rotation and alpha a number; color
// [r, g, b(, a)] or "#RRGGBB(AA)"; active true or false. A state's duration defaults to its last key.
class AnimationController {
 public:
  // The controller at a resource path ("Animations/Page"); parsed once per loaded file. Null, after
  // logging what is wrong, when the file is missing or malformed.
  static std::shared_ptr<const AnimationController> Load(const std::string& resourcePath);
  // Throws std::runtime_error naming the state, track and key that is wrong.
  static AnimationController Parse(const nlohmann::json& source, const std::string& where);

  const AnimationState* FindState(std::string_view name) const;
  AnimatorUpdateMode UpdateMode() const { return updateMode_; }
  const std::string& DefaultState() const { return defaultState_; }

 private:
  std::vector<AnimationState> states_;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Scaled;
  std::string defaultState_;
};

}  // namespace engine
