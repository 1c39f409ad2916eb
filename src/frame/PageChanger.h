#pragma once
#include <functional>

#include "frame/PagesEnum.h"

namespace TavroWordGame {

class PageBehaviour;

// The switch between the five places of the game: Home, Shop, Game, Map and Splash. Each of those
// page classes registers itself for its place (RegisterPage); the other values show and hide nothing.
class PageChanger {
 public:
  static inline PagesEnum CurrentPage = PagesEnum::None;

  // Hides the current page, makes page current and shows it.
  static void ChangePage(PagesEnum page);
  static void OpenChange(PagesEnum page);  // shows the page that page stands for
  static void ClosePage(PagesEnum page);   // hides it (making it first if it was never made)
  // The page of the current place; null for none.
  static PageBehaviour* CurrentPageInstance() { return PageOf(CurrentPage); }

  // How to reach the page of a place: its class's Instance(). Returns the one it replaces.
  using PageGetter = std::function<PageBehaviour*()>;
  static PageGetter Register(PagesEnum place, PageGetter getter);
  // In the page's source: `static const bool registered =
  // PageChanger::RegisterPage<MapPageController>(PagesEnum::Map);`
  template <class T>
  static bool RegisterPage(PagesEnum place) {
    Register(place, [] { return static_cast<PageBehaviour*>(T::Instance()); });
    return true;
  }

 private:
  static PageBehaviour* PageOf(PagesEnum page);
};

}  // namespace TavroWordGame
