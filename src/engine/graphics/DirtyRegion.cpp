#include "engine/graphics/DirtyRegion.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

using Request = DrawList::Request;

bool Draws(DrawList::Kind kind) {
  return kind == DrawList::Kind::Image || kind == DrawList::Kind::Text || kind == DrawList::Kind::Polyline;
}

void Drawing(const DrawList& list, std::vector<uint32_t>& indices) {
  indices.clear();
  const std::vector<Request>& requests = list.Requests();
  for (size_t i = 0; i < requests.size(); ++i)
    if (Draws(requests[i].kind)) indices.push_back(static_cast<uint32_t>(i));
}

bool Partners(const Request& a, const Request& b) { return a.kind == b.kind && a.source == b.source; }

// The same pixels, wherever either list keeps its names, texts and points.
bool SameDrawing(const DrawList& a, const Request& x, const DrawList& b, const Request& y) {
  if (x.kind != y.kind || !(x.world == y.world) || !(x.color == y.color)) return false;
  switch (x.kind) {
    case DrawList::Kind::Image:
      return x.image == y.image && a.SpriteOf(x) == b.SpriteOf(y);
    case DrawList::Kind::Text:
      return x.text == y.text && a.TextOf(x) == b.TextOf(y);
    case DrawList::Kind::Polyline: {
      const std::span<const Vector2> was = a.PointsOf(x), is = b.PointsOf(y);
      return x.thickness == y.thickness && std::equal(was.begin(), was.end(), is.begin(), is.end());
    }
    default:
      return true;
  }
}

int64_t Waste(const PixelBox& a, const PixelBox& b) { return a.Union(b).Area() - a.Area() - b.Area(); }

// Areas that overlap are joined first, whatever it costs: a painter may then draw each request
// into each of its areas in turn and no pixel is painted twice.
int64_t Overlap(const PixelBox& a, const PixelBox& b) {
  return a.Intersects(b) ? std::numeric_limits<int64_t>::min() : Waste(a, b);
}

}  // namespace

const std::vector<PixelBox>& DirtyRegion::Find(const DrawList& before, std::span<const PixelBox> beforeBoxes,
                                               const DrawList& after, std::span<const PixelBox> afterBoxes,
                                               PixelBox output) {
  areas_.clear();
  Drawing(before, before_);
  Drawing(after, after_);
  const std::vector<Request>& was = before.Requests();
  const std::vector<Request>& is = after.Requests();
  auto oldBox = [&](size_t i) { return before_[i] < beforeBoxes.size() ? beforeBoxes[before_[i]] : output; };
  auto newBox = [&](size_t j) { return after_[j] < afterBoxes.size() ? afterBoxes[after_[j]] : output; };

  // Pairs are found in order, so what is left unmarked is painted in the same order in both frames.
  size_t i = 0, j = 0;
  while (i < before_.size() && j < after_.size()) {
    const Request& x = was[before_[i]];
    const Request& y = is[after_[j]];
    if (Partners(x, y)) {
      if (!SameDrawing(before, x, after, y) || !(oldBox(i) == newBox(j))) {
        Mark(oldBox(i));
        Mark(newBox(j));
      }
      ++i;
      ++j;
      continue;
    }
    // One of them has no partner here: the nearer partner ahead says which list gained or lost requests.
    size_t gained = std::numeric_limits<size_t>::max(), lost = gained;
    for (size_t k = j + 1; k < std::min(after_.size(), j + kLookAhead) && gained > after_.size(); ++k)
      if (Partners(x, is[after_[k]])) gained = k;
    for (size_t k = i + 1; k < std::min(before_.size(), i + kLookAhead) && lost > before_.size(); ++k)
      if (Partners(was[before_[k]], y)) lost = k;
    if (gained - j <= lost - i && gained <= after_.size()) {
      for (; j < gained; ++j) Mark(newBox(j));
    } else if (lost <= before_.size()) {
      for (; i < lost; ++i) Mark(oldBox(i));
    } else {
      Mark(oldBox(i++));
      Mark(newBox(j++));
    }
  }
  for (; i < before_.size(); ++i) Mark(oldBox(i));
  for (; j < after_.size(); ++j) Mark(newBox(j));

  for (PixelBox& area : areas_) area = area.Intersect(output);
  std::erase_if(areas_, [](const PixelBox& area) { return area.Empty(); });
  if (areas_.size() > kMostMarks) {
    areas_.assign(1, output);
    return areas_;
  }
  Merge();
  int64_t painted = 0;
  for (const PixelBox& area : areas_) painted += area.Area();
  if (painted * 2 > output.Area()) areas_.assign(1, output);
  return areas_;
}

void DirtyRegion::Mark(PixelBox box) {
  if (box.Empty()) return;
  for (PixelBox& area : areas_) {
    if (Waste(area, box) <= kSlack) {
      area = area.Union(box);
      return;
    }
  }
  areas_.push_back(box);
}

void DirtyRegion::Merge() {
  // A grown area may now reach others; the cheapest pairs are joined until few areas are left,
  // none of them overlapping.
  for (;;) {
    size_t bestA = 0, bestB = 0;
    int64_t best = std::numeric_limits<int64_t>::max();
    for (size_t a = 0; a < areas_.size(); ++a)
      for (size_t b = a + 1; b < areas_.size(); ++b)
        if (const int64_t waste = Overlap(areas_[a], areas_[b]); waste < best) {
          best = waste;
          bestA = a;
          bestB = b;
        }
    if (best == std::numeric_limits<int64_t>::max() || (best > kSlack && areas_.size() <= kMostAreas)) return;
    areas_[bestA] = areas_[bestA].Union(areas_[bestB]);
    areas_.erase(areas_.begin() + static_cast<std::ptrdiff_t>(bestB));
  }
}

}  // namespace engine
