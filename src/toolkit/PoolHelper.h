#pragma once
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/WeakRef.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"

namespace ZintarEngine {

class PoolHelper {
 public:
  // Objects made from one object template under one parent and reused: an element whose object
  // has been deactivated is handed out again before a new one is made. It never destroys them.
  // T is the component of the template's root that the pool hands out.
  template <class T>
  class PoolManager {
   public:
    virtual ~PoolManager() = default;

    void Author(engine::Fields& f) { f("template", templatePath)("parent", parent); }

    // The first element whose object is inactive (still inactive), else a new one from the
    // template (active or not as the template is); null, logged, when the template gives none.
    virtual T* Get() {
      for (const engine::WeakRef<T>& item : items)
        if (item && !item->GameObject().ActiveSelf()) return item.Get();
      engine::SceneObject* object = engine::Templates::Instantiate(templatePath, parent ? &parent->Owner() : nullptr);
      T* item = object ? object->GetComponent<T>() : nullptr;
      if (!item) {
        engine::Log::Error("the pool's template \"" + templatePath + "\" gives no element");
        if (object) engine::SceneObject::Destroy(object);
        return nullptr;
      }
      items.push_back(item);
      return item;
    }
    // Get, with the element's object activated.
    virtual T* GetActive() {
      T* item = Get();
      if (item) item->GameObject().SetActive(true);
      return item;
    }

    // The live elements, in the order they were made.
    std::vector<T*> Items() const {
      std::vector<T*> live;
      for (const engine::WeakRef<T>& item : items)
        if (item) live.push_back(item.Get());
      return live;
    }

    std::string templatePath;  // the resource path of the object template, authored as "template"
    engine::Transform* parent = nullptr;

   private:
    std::vector<engine::WeakRef<T>> items;
  };
};

}  // namespace ZintarEngine
