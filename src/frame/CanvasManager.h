#pragma once
#include <cstdint>

#include "engine/base/WeakRef.h"
#include "engine/core/Component.h"

namespace engine {
class Transform;
}

// The one canvas that every page lives on, made from its template on first use. Its five roots are
// drawn in the order of RootsEnum: background, pages, overlay, pop-ups, overlay pages.
class CanvasManager : public engine::Component {
 public:
  enum class RootsEnum : int32_t { Background = 0, Pages = 1, Overlay = 2, PopUps = 3, OverlayPages = 4 };

  static constexpr const char* PrefabAddress = "Pages/Canvas";

  // Null (and logged) only when the canvas template cannot be built.
  static CanvasManager* Instance();
  // The rectangle that pages of that root are parented to; the pages root for a value outside
  // RootsEnum. Null when the template leaves that root out.
  engine::Transform* GetRoot(RootsEnum type) const;

  void Author(engine::Fields& f) override;

  engine::Transform* backgroundRoot = nullptr;
  engine::Transform* pagesRoot = nullptr;
  engine::Transform* overlayPagesRoot = nullptr;
  engine::Transform* popupsRoot = nullptr;
  engine::Transform* overlayPopUpsRoot = nullptr;

 private:
  static inline engine::WeakRef<CanvasManager> instance;
};
