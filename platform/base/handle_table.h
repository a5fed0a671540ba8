// A table of handles to objects, for every kind of handle the platform hands out (files,
// profiles, presentation spaces, bitmaps, pointers). Handles count up from the first one and
// are not handed out again while the count goes round, so a stale handle is refused rather
// than reaching an object made later. Any thread; the table's lock is a leaf (nothing else is
// taken under it, window/state.h: the lock rules).
#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace base {

template <typename Handle, typename Object>
class HandleTable {
 public:
  explicit HandleTable(Handle first = 1) : first(first), next(first) {}
  HandleTable(const HandleTable&) = delete;
  HandleTable& operator=(const HandleTable&) = delete;

  // The object's new handle; 0 only when every handle is taken.
  Handle add(std::shared_ptr<Object> object) {
    std::lock_guard<std::mutex> guard(lock);
    // Once the count has gone round, the handles still in use are stepped over.
    for (size_t stepped = 0; objects.count(next); ++stepped) {
      if (stepped == objects.size()) return 0;
      advance();
    }
    const Handle handle = next;
    advance();
    objects.emplace(handle, std::move(object));
    return handle;
  }

  // The object, kept alive for the caller as long as it holds it; null for an unknown handle.
  std::shared_ptr<Object> find(Handle handle) const {
    std::lock_guard<std::mutex> guard(lock);
    auto it = objects.find(handle);
    return it == objects.end() ? nullptr : it->second;
  }

  // Takes the object out; null for an unknown handle. The caller lets it go, outside the lock.
  std::shared_ptr<Object> remove(Handle handle) {
    std::lock_guard<std::mutex> guard(lock);
    auto it = objects.find(handle);
    if (it == objects.end()) return nullptr;
    std::shared_ptr<Object> object = std::move(it->second);
    objects.erase(it);
    return object;
  }

  // Runs work(Object&) with the table locked, for objects that have no lock of their own;
  // false for an unknown handle.
  template <typename Work>
  bool withObject(Handle handle, Work&& work) {
    std::lock_guard<std::mutex> guard(lock);
    auto it = objects.find(handle);
    if (it == objects.end()) return false;
    work(*it->second);
    return true;
  }

 private:
  void advance() { next = next == std::numeric_limits<Handle>::max() ? first : static_cast<Handle>(next + 1); }

  mutable std::mutex lock;
  std::unordered_map<Handle, std::shared_ptr<Object>> objects;
  const Handle first;
  Handle next;
};

}  // namespace base
