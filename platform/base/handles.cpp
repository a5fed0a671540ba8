#include "platform/base/handles.h"

#include <unistd.h>

#include "platform/base/handle_table.h"

namespace base {
namespace {

HandleTable<HFILE, OpenFile>& table() {
  static auto* instance = new HandleTable<HFILE, OpenFile>;  // outlives every static destructor
  return *instance;
}

}  // namespace

OpenFile::~OpenFile() { ::close(descriptor); }

HFILE addOpenFile(int fd) { return table().add(std::make_shared<OpenFile>(fd)); }

std::shared_ptr<OpenFile> findOpenFile(HFILE handle) { return table().find(handle); }

// The descriptor closes when the last reference goes, outside the table's lock.
bool removeOpenFile(HFILE handle) { return table().remove(handle) != nullptr; }

}  // namespace base
