#pragma once
#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <vector>

namespace ZintarEngine {

// Array editing that leaves its input alone and returns a new array. An array that may be missing
// (null) is a std::optional; the operations that accept one give null back for null.
class ArrayHelper {
 public:
  template <class T>
  using Array = std::optional<std::vector<T>>;
  // True: treat the element as null.
  template <class T>
  using IsNullAction = std::function<bool(const T&)>;

  template <class T>
  static std::vector<T> AddNewItemAtFirst(const std::vector<T>& array, T newItem) {
    std::vector<T> result;
    result.reserve(array.size() + 1);
    result.push_back(std::move(newItem));
    result.insert(result.end(), array.begin(), array.end());
    return result;
  }
  template <class T>
  static std::vector<T> AddNewItemAtLast(const std::vector<T>& array, T newItem) {
    std::vector<T> result = array;
    result.push_back(std::move(newItem));
    return result;
  }
  template <class T>
  static Array<T> RemoveItemAtFirst(const Array<T>& array) {
    if (!array || array->empty()) return array;
    return std::vector<T>(array->begin() + 1, array->end());
  }
  template <class T>
  static Array<T> RemoveItemAtLast(const Array<T>& array) {
    if (!array || array->empty()) return array;
    return std::vector<T>(array->begin(), array->end() - 1);
  }
  // All but the element at index; the same array when index is outside it.
  template <class T>
  static Array<T> RemoveItemAtLast(const Array<T>& array, int index) {
    if (!array || array->empty() || index < 0 || static_cast<size_t>(index) >= array->size()) return array;
    if (index == 0) return RemoveItemAtFirst(array);
    if (static_cast<size_t>(index) == array->size() - 1) return RemoveItemAtLast(array);
    std::vector<T> result = *array;
    result.erase(result.begin() + index);
    return result;
  }
  // A uniformly chosen element at a time out of a working copy, with a new generator of the
  // standard library's default seed each call.
  template <class T>
  static std::vector<T> ShuffleArray(const std::vector<T>& inputArray) {
    std::mt19937 generator;
    std::vector<T> working = inputArray;
    std::vector<T> result;
    result.reserve(working.size());
    while (!working.empty()) {
      std::uniform_int_distribution<size_t> pick(0, working.size() - 1);
      const size_t at = pick(generator);
      result.push_back(std::move(working[at]));
      working.erase(working.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return result;
  }
  // The elements that are not null (pointers and other types that compare with nullptr).
  template <class T>
  static std::vector<T> RemoveNulls(const std::vector<T>& inputArray) {
    return RemoveNulls<T>(inputArray, [](const T& item) { return item == nullptr; });
  }
  template <class T>
  static std::vector<T> RemoveNulls(const std::vector<T>& inputArray, const IsNullAction<T>& isNullAction) {
    std::vector<T> result;
    std::copy_if(inputArray.begin(), inputArray.end(), std::back_inserter(result),
                 [&](const T& item) { return !isNullAction(item); });
    return result;
  }
  // The index of the first element that is the same object as item (pointers compare by address).
  template <class T>
  static int GetIndex(const std::vector<T>& inputArray, const T& item) {
    const auto it = std::find(inputArray.begin(), inputArray.end(), item);
    return it == inputArray.end() ? -1 : static_cast<int>(it - inputArray.begin());
  }
};

}  // namespace ZintarEngine
