/*
 * Keeps a table from places to getters and uses it to hide one page and show the next. Page
 * classes fill the table through Register, and opening, closing and CurrentPageInstance all go
 * through PageOf. A getter may build its page, so any of these can throw PageError.
 */
#include "frame/PageChanger.h"

#include <map>
#include <string>

#include "engine/base/Log.h"
#include "frame/PageBehaviour.h"

namespace TavroWordGame {
namespace {

// A local static is constructed on first use, so page classes can register from static
// initializers in other source files, whatever order those run in.
std::map<PagesEnum, PageChanger::PageGetter>& Places() {
  static std::map<PagesEnum, PageChanger::PageGetter> places;
  return places;
}

bool IsPlace(PagesEnum page) {
  switch (page) {
    case PagesEnum::Home:
    case PagesEnum::Shop:
    case PagesEnum::Game:
    case PagesEnum::Map:
    case PagesEnum::Splash:
      return true;
    default:
      return false;
  }
}

}  // namespace

const char* PageName(PagesEnum page) {
  switch (page) {
    case PagesEnum::None:
      return "None";
    case PagesEnum::Home:
      return "Home";
    case PagesEnum::Shop:
      return "Shop";
    case PagesEnum::WheelOfFortune:
      return "WheelOfFortune";
    case PagesEnum::Game:
      return "Game";
    case PagesEnum::Map:
      return "Map";
    case PagesEnum::SelectLevel:
      return "SelectLevel";
    case PagesEnum::Splash:
      return "Splash";
  }
  return "PagesEnum(?)";
}

PageChanger::PageGetter PageChanger::Register(PagesEnum place, PageGetter getter) {
  if (!IsPlace(place)) {
    engine::Log::Error(std::string("PageChanger: ") + PageName(place) + " is not a place a page can stand for");
    return {};
  }
  auto& slot = Places()[place];
  // The old getter is handed back so that a caller can put it back later; it is empty for a first
  // registration.
  PageGetter previous = std::move(slot);
  slot = std::move(getter);
  return previous;
}

PageBehaviour* PageChanger::PageOf(PagesEnum page) {
  if (!IsPlace(page)) return nullptr;
  const auto it = Places().find(page);
  if (it == Places().end() || !it->second) {
    engine::Log::Warning(std::string("PageChanger: no page is registered for ") + PageName(page));
    return nullptr;
  }
  return it->second();
}

// CurrentPage changes between the two calls, so code run by the new page's Show already sees it as
// current. If building the new page throws, the old one is already hidden and CurrentPage names
// the new place.
void PageChanger::ChangePage(PagesEnum page) {
  ClosePage(CurrentPage);
  CurrentPage = page;
  OpenChange(CurrentPage);
}

void PageChanger::OpenChange(PagesEnum page) {
  if (PageBehaviour* shown = PageOf(page)) shown->Show();
}

void PageChanger::ClosePage(PagesEnum page) {
  if (PageBehaviour* hidden = PageOf(page)) hidden->Hide();
}

}  // namespace TavroWordGame
