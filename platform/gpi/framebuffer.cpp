// The desktop's framebuffer: sizing and the pixel moves of window scrolling.
#include <algorithm>
#include <cstring>

#include "platform/gpi/surface.h"

#include "platform/base/verify.h"

namespace gpi {

// Never destroyed: a thread still presenting or drawing while the process exits must not
// find it gone.
Framebuffer& desktop() {
  static Framebuffer* framebuffer = new Framebuffer;
  return *framebuffer;
}

void Framebuffer::resize(LONG width, LONG height) {
  moveTo(std::max<LONG>(width, 0), std::max<LONG>(height, 0));
  damage_.clear();
  copies_.clear();
  largest_ = 0;
  if (cx > 0 && cy > 0) damage(RECTL{0, 0, cx, cy});
}

void Framebuffer::borrowFrom(const PixelLender& lender) {
  lender_ = lender;
  moveTo(cx, cy);
}

// The pixels into fresh memory of the new size, lent where the lender lends it; the old
// memory goes back to whoever lent it once nothing points into it any more.
void Framebuffer::moveTo(LONG width, LONG height) {
  settle();
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  uint32_t* lent = lender_.lend && count > 0 ? lender_.lend(lender_.owner, width, height) : nullptr;
  std::vector<uint32_t> fresh;
  if (lent)
    std::fill_n(lent, count, 0u);
  else
    fresh.assign(count, 0);
  uint32_t* made = lent ? lent : fresh.data();
  // Rows count from the bottom, so the bottom-left part is what still fits.
  const LONG keepCx = std::min(cx, width);
  const LONG keepCy = std::min(cy, height);
  for (LONG y = 0; y < keepCy; ++y)
    std::memcpy(made + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width), row(y),
                static_cast<size_t>(keepCx) * sizeof(uint32_t));
  uint32_t* const old = pixels_;
  const PixelLender oldLender = lentBy_;
  pixels_ = made;
  cx = width;
  cy = height;
  own_.swap(fresh);
  lentBy_ = lent ? lender_ : PixelLender{};
  if (oldLender.takeBack && old) oldLender.takeBack(oldLender.owner, old);
}

namespace {

bool contains(const RECTL& outer, const RECTL& inner) {
  return inner.xLeft >= outer.xLeft && inner.xRight <= outer.xRight && inner.yBottom >= outer.yBottom &&
         inner.yTop <= outer.yTop;
}

LONG area(const RECTL& r) { return (r.xRight - r.xLeft) * (r.yTop - r.yBottom); }

// More than this and the record is folded into its bounds: a present then shows a little
// more than changed rather than the record growing without end.
constexpr size_t mostRecorded = 256;

}  // namespace

void Framebuffer::damage(const RECTL& r) {
  if (rectIsEmpty(r)) return;
  // A rectangle beyond the pixels would have been drawn beyond them too.
  VERIFY(contains(RECTL{0, 0, cx, cy}, r));
  if (!damage_.empty()) {
    RECTL& last = damage_.back();
    if (contains(damage_[largest_], r) || contains(last, r)) return;
    // The next cells of the same text row.
    if (r.yBottom == last.yBottom && r.yTop == last.yTop && r.xLeft <= last.xRight && r.xRight >= last.xLeft) {
      last.xLeft = std::min(last.xLeft, r.xLeft);
      last.xRight = std::max(last.xRight, r.xRight);
      if (area(last) > area(damage_[largest_])) largest_ = damage_.size() - 1;
      return;
    }
  }
  if (damage_.size() >= mostRecorded) {
    Region all;
    for (const RECTL& d : damage_) all.unite(d);
    all.unite(r);
    damage_.assign(1, all.bounds());
    largest_ = 0;
    return;
  }
  damage_.push_back(r);
  if (area(r) > area(damage_[largest_])) largest_ = damage_.size() - 1;
}

// Fills smaller than this are written at once.
constexpr LONG smallestHeldBack = 64 * 64;

bool Framebuffer::deferFill(const RECTL& r, uint32_t rgb) {
  if (pending_.active() && pending_.rgb() == rgb && pending_.holds(r)) return true;  // nothing would change
  if (area(r) < smallestHeldBack) {
    replacing(r);
    return false;
  }
  if (pending_.active()) {
    replacing(r);
    pending_.writeOut(bottom(), rowStep());
  }
  pending_.start(r, rgb);
  return true;
}

std::vector<PixelCopy> Framebuffer::takeCopies() {
  std::vector<PixelCopy> taken;
  taken.swap(copies_);
  return taken;
}

std::vector<RECTL> Framebuffer::takeDamage() {
  for (const PixelCopy& copy : copies_) damage(copy.to);
  copies_.clear();
  settle();
  Region all;
  for (const RECTL& d : damage_) all.unite(d);
  damage_.clear();
  largest_ = 0;
  return all.rectangles();
}

// In place, without a copy of the source: a whole-window scroll moves 2 million pixels, and a
// copy out and back costs three passes over them. Rows are visited away from where the pixels
// go (top down when they move up), so a source row is always read before anything lands on
// it; within one row the pieces are visited the same way and memmove takes care of a piece
// that overlaps itself.
void Framebuffer::moveArea(const RECTL& src, LONG dx, LONG dy, const Region& clip) {
  const RECTL from = rectIntersection(src, RECTL{0, 0, cx, cy});
  if (rectIsEmpty(from)) return;
  const RECTL to = rectIntersection(RECTL{from.xLeft + dx, from.yBottom + dy, from.xRight + dx, from.yTop + dy},
                                    RECTL{0, 0, cx, cy});
  std::vector<RECTL> parts;
  for (const RECTL& part : clip.rectangles()) {
    RECTL r = rectIntersection(part, to);
    if (!rectIsEmpty(r)) parts.push_back(r);
  }
  if (parts.empty()) return;
  settle(from);
  for (const RECTL& r : parts) replacing(r);
  // Pieces of one row never overlap, so ordering by left edge orders them along the row.
  std::sort(parts.begin(), parts.end(), [dx](const RECTL& a, const RECTL& b) {
    return dx > 0 ? a.xLeft > b.xLeft : a.xLeft < b.xLeft;
  });
  const bool upwards = dy > 0;
  for (LONG i = 0, rows = to.yTop - to.yBottom; i < rows; ++i) {
    const LONG y = upwards ? to.yTop - 1 - i : to.yBottom + i;
    for (const RECTL& r : parts) {
      if (y < r.yBottom || y >= r.yTop) continue;
      std::memmove(row(y) + r.xLeft, row(y - dy) + (r.xLeft - dx),
                   static_cast<size_t>(r.xRight - r.xLeft) * sizeof(uint32_t));
    }
  }
  recordMove(parts, dx, dy);
}

namespace {

// More moves than this between two presents (a held arrow key on a slow display) and the
// rest count as damage.
constexpr size_t mostCopies = 16;

RECTL shifted(const RECTL& r, LONG dx, LONG dy) {
  return RECTL{r.xLeft + dx, r.yBottom + dy, r.xRight + dx, r.yTop + dy};
}

}  // namespace

// The pieces moved all at once here; the display moves them one after the other, so the
// first to go are those whose landing no later piece takes its pixels from: ahead along the
// move. That order exists when the move is straight across or up and down, which a window
// scroll is; a slanted move of several pieces counts as damage.
void Framebuffer::recordMove(std::vector<RECTL>& parts, LONG dx, LONG dy) {
  if (dx != 0 && dy != 0 && parts.size() > 1) {
    for (const RECTL& r : parts) damage(r);
    return;
  }
  std::sort(parts.begin(), parts.end(), [dx, dy](const RECTL& a, const RECTL& b) {
    if (dy > 0) return a.yTop > b.yTop;
    if (dy < 0) return a.yBottom < b.yBottom;
    return dx > 0 ? a.xRight > b.xRight : a.xLeft < b.xLeft;
  });
  for (const RECTL& r : parts) recordCopy(r, dx, dy);
}

// The display repeats the move with what it shows, which is not yet what changed in the
// source since the last present: that damage lands where the move takes it.
void Framebuffer::recordCopy(const RECTL& to, LONG dx, LONG dy) {
  const RECTL source = shifted(to, -dx, -dy);
  std::vector<RECTL> travelled;
  for (const RECTL& d : damage_) {
    const RECTL t = rectIntersection(d, source);
    if (!rectIsEmpty(t)) travelled.push_back(shifted(t, dx, dy));
  }
  if (copies_.size() < mostCopies)
    copies_.push_back(PixelCopy{to, dx, dy});
  else
    damage(to);
  for (const RECTL& t : travelled) damage(t);
}

}  // namespace gpi
