#include "platform/base/handles.h"

#include <unistd.h>

#include <map>
#include <mutex>

namespace base {
namespace {

struct HandleTable {
  std::mutex lock;
  std::map<HFILE, std::shared_ptr<OpenFile>> files;
  HFILE nextHandle = 1;
};

HandleTable& table() {
  static HandleTable* instance = new HandleTable;  // outlives every static destructor
  return *instance;
}

}  // namespace

OpenFile::~OpenFile() { ::close(descriptor); }

HFILE addOpenFile(int fd) {
  auto file = std::make_shared<OpenFile>(fd);
  HandleTable& t = table();
  std::lock_guard<std::mutex> guard(t.lock);
  HFILE handle = t.nextHandle++;
  if (t.nextHandle == 0) t.nextHandle = 1;
  t.files.emplace(handle, std::move(file));
  return handle;
}

std::shared_ptr<OpenFile> findOpenFile(HFILE handle) {
  HandleTable& t = table();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.files.find(handle);
  return it == t.files.end() ? nullptr : it->second;
}

bool removeOpenFile(HFILE handle) {
  std::shared_ptr<OpenFile> file;  // released after the lock, closing the descriptor there
  HandleTable& t = table();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.files.find(handle);
  if (it == t.files.end()) return false;
  file = std::move(it->second);
  t.files.erase(it);
  return true;
}

}  // namespace base
