/*
 * Turns anchors, pivot, size and local rotation and scale into world matrices, computed on demand
 * and cached. Setters change the local values and call Invalidate, which marks the subtree stale;
 * the next read of a size or matrix runs Refresh, which pulls the parent up to date first. World
 * setters convert their value into the parent's space and store it through the local ones.
 */
#include "engine/core/Transform.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

Transform* Transform::Parent() const {
  SceneObject* parent = owner_.Parent();
  return parent ? &parent->GetTransform() : nullptr;
}

Vector2 Transform::ParentSize() const {
  const Transform* parent = Parent();
  return parent ? parent->Size() : Vector2{};
}

Vector2 Transform::ParentPivot() const {
  const Transform* parent = Parent();
  return parent ? parent->Pivot() : Vector2{};
}

// The scene is touched even when this transform is already stale; only the walk down is skipped.
// The flag is cleared before descending.
void Transform::Invalidate() {
  Scene::Touch();
  if (!clean_) return;
  clean_ = inverseClean_ = false;
  for (size_t i = 0; i < owner_.ChildCount(); ++i) owner_.Child(i)->GetTransform().Invalidate();
}

// Reading the parent's size and matrix refreshes stale ancestors, so none is stale once this one
// is marked clean. With anchors 0 to 1, a parent 1080 wide and sizeDelta -40, the width is 1040.
void Transform::Refresh() const {
  const Transform* parent = Parent();
  size_ = Vector2::Scale(anchorMax_ - anchorMin_, ParentSize()) + sizeDelta_;
  const Matrix4x4 local = LocalMatrix();
  world_ = parent ? parent->LocalToWorldMatrix() * local : local;
  clean_ = true;
  inverseClean_ = false;
}

const Vector2& Transform::Size() const {
  if (!clean_) Refresh();
  return size_;
}

// Measured from the parent's pivot: for a parent 1080 wide with pivot 0.5, anchors 0 and 1 give
// -540 and 540, and an own pivot of 0.25 gives -270.
Vector2 Transform::AnchorReference() const {
  const Vector2 parentSize = ParentSize();
  const Vector2 parentPivot = ParentPivot();
  const Vector2 minPoint = Vector2::Scale(anchorMin_ - parentPivot, parentSize);
  const Vector2 maxPoint = Vector2::Scale(anchorMax_ - parentPivot, parentSize);
  return minPoint + Vector2::Scale(maxPoint - minPoint, pivot_);
}

Vector3 Transform::LocalPosition() const {
  const Vector2 p = AnchorReference() + anchoredPosition_;
  return {p.x, p.y, localZ_};
}

void Transform::SetLocalPosition(Vector3 position) {
  anchoredPosition_ = position.XY() - AnchorReference();
  localZ_ = position.z;
  Invalidate();
}

Matrix4x4 Transform::LocalMatrix() const { return Matrix4x4::TRS(LocalPosition(), localRotation_, localScale_); }

const Matrix4x4& Transform::LocalToWorldMatrix() const {
  if (!clean_) Refresh();
  return world_;
}

const Matrix4x4& Transform::WorldToLocalMatrix() const {
  if (!clean_) Refresh();
  // The inverse is computed only when asked for, then kept until the next Refresh or Invalidate.
  if (!inverseClean_) {
    worldInverse_ = world_.InverseAffine();
    inverseClean_ = true;
  }
  return worldInverse_;
}

// Goes through the parent's matrix alone, since an object's own rotation and scale leave its pivot
// in place.
Vector3 Transform::Position() const {
  const Transform* parent = Parent();
  return parent ? parent->TransformPoint(LocalPosition()) : LocalPosition();
}

void Transform::SetPosition(Vector3 position) {
  const Transform* parent = Parent();
  SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const {
  const Transform* parent = Parent();
  return parent ? parent->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& rotation) {
  const Transform* parent = Parent();
  // Undoes the parent's rotation on the left, matching the order in Rotation(); normalizing keeps
  // rounding errors from building up.
  SetLocalRotation(parent ? (parent->Rotation().Inverse() * rotation).Normalized() : rotation);
}

// Multiplies scales axis by axis and ignores rotations, so under a rotated, unevenly scaled parent
// it can differ from the matrix.
Vector3 Transform::LossyScale() const {
  const Transform* parent = Parent();
  return parent ? Vector3::Scale(parent->LossyScale(), localScale_) : localScale_;
}

std::array<Vector3, 4> Transform::WorldCorners() const {
  const Matrix4x4 world = LocalToWorldMatrix();
  const Vector2 lo = RectMin(), hi = RectMax();
  return {world.MultiplyPoint({lo.x, lo.y, 0}), world.MultiplyPoint({lo.x, hi.y, 0}),
          world.MultiplyPoint({hi.x, hi.y, 0}), world.MultiplyPoint({hi.x, lo.y, 0})};
}

// Tests in local space, so rotation and scale count; the edges are inside, and local z is ignored.
bool Transform::ContainsWorldPoint(Vector2 world) const {
  const Vector3 local = InverseTransformPoint({world.x, world.y, 0});
  const Vector2 lo = RectMin(), hi = RectMax();
  return local.x >= lo.x && local.x <= hi.x && local.y >= lo.y && local.y <= hi.y;
}

int Transform::SiblingIndex() const { return owner_.SiblingIndex(); }
void Transform::SetSiblingIndex(int index) { owner_.SetSiblingIndex(index); }
void Transform::SetAsLastSibling() { owner_.SetSiblingIndex(-1); }
size_t Transform::ChildCount() const { return owner_.ChildCount(); }
Transform* Transform::Child(size_t index) const {
  SceneObject* child = owner_.Child(index);
  return child ? &child->GetTransform() : nullptr;
}

}  // namespace engine
