#pragma once
#include <array>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class SceneObject;

// Position, rotation and scale of a scene object, with its layout rectangle. Every object has one.
// World space is the canvas: 1080 x 1920 reference units, origin bottom-left, y up.
//
// The layout follows the usual anchored-rectangle rules: the anchors pick a reference rectangle in the
// parent's rectangle, sizeDelta adds to its size, and the pivot stands anchoredPosition away from the
// point of the reference rectangle at the pivot's proportions. localPosition is that pivot point in
// the parent's space; setting it moves anchoredPosition.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& Owner() const { return owner_; }
  Transform* Parent() const;

  // Local space.
  Vector3 LocalPosition() const;
  void SetLocalPosition(Vector3 position);
  const Quaternion& LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& rotation) {
    localRotation_ = rotation;
    Invalidate();
  }
  Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 scale) {
    localScale_ = scale;
    Invalidate();
  }

  // World space.
  Vector3 Position() const;
  void SetPosition(Vector3 position);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& rotation);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  Vector3 LossyScale() const;

  Matrix4x4 LocalMatrix() const;
  const Matrix4x4& LocalToWorldMatrix() const;
  const Matrix4x4& WorldToLocalMatrix() const;
  Vector3 TransformPoint(Vector3 local) const { return LocalToWorldMatrix().MultiplyPoint(local); }
  Vector3 InverseTransformPoint(Vector3 world) const { return WorldToLocalMatrix().MultiplyPoint(world); }

  // Layout rectangle.
  Vector2 AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 value) { Set(anchorMin_, value); }
  Vector2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 value) { Set(anchorMax_, value); }
  Vector2 AnchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 value) { Set(anchoredPosition_, value); }
  Vector2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 value) { Set(sizeDelta_, value); }
  Vector2 Pivot() const { return pivot_; }
  void SetPivot(Vector2 value) { Set(pivot_, value); }

  // The rectangle's lower-left and upper-right corners relative to the corners of its anchor
  // rectangle: for an object stretched over its parent, how far each edge stands out of it.
  Vector2 OffsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }
  Vector2 OffsetMax() const { return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2{1, 1} - pivot_); }

  // The rectangle's size, and its corners relative to the pivot in local space.
  const Vector2& Size() const;
  Vector2 RectMin() const { return Vector2::Scale(pivot_, Size()) * -1.0f; }
  Vector2 RectMax() const { return RectMin() + Size(); }
  // Bottom-left, top-left, top-right, bottom-right, in world space.
  std::array<Vector3, 4> WorldCorners() const;
  bool ContainsWorldPoint(Vector2 world) const;

  // Hierarchy shortcuts.
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  size_t ChildCount() const;
  Transform* Child(size_t index) const;

  // Forgets the cached world matrices and sizes of this transform and everything under it; every
  // setter calls it, and so does a change of parent.
  void Invalidate();

 private:
  void Set(Vector2& field, Vector2 value) {
    field = value;
    Invalidate();
  }
  void Refresh() const;
  Vector2 ParentSize() const;
  Vector2 ParentPivot() const;
  Vector2 AnchorReference() const;  // the point that anchoredPosition is measured from

  SceneObject& owner_;
  Quaternion localRotation_;
  Vector3 localScale_{1, 1, 1};
  float localZ_ = 0;
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100, 100};
  Vector2 pivot_{0.5f, 0.5f};

  // Valid while clean_. A transform that is not clean has no clean descendant, so Invalidate
  // stops at the first one that is already invalid.
  mutable Matrix4x4 world_;
  mutable Matrix4x4 worldInverse_;
  mutable Vector2 size_;
  mutable bool clean_ = false;
  mutable bool inverseClean_ = false;
};

}  // namespace engine
