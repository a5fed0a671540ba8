// The Prf* calls: open profiles live in memory, keyed by handle, and reach the disk at
// open and close only.
#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/base/errors.h"
#include "platform/base/handle_table.h"
#include "platform/base/install_layout.h"
#include "platform/dos.h"
#include "platform/profile.h"
#include "platform/profile/file_store.h"
#include "platform/profile/image.h"

namespace {

struct OpenProfile {
  std::string path;
  profile::Applications applications;
  bool changed = false;
  bool notAProfile = false;  // the file holds something else, kept as a backup at the first write
};

// An open profile has no lock of its own: it is read and changed with the table locked.
using ProfileTable = base::HandleTable<HINI, OpenProfile>;

ProfileTable& profiles() {
  static auto* instance = new ProfileTable;  // outlives every static destructor
  return *instance;
}

// The NUL-separated list that a query without application or key delivers.
profile::Value nameList(const profile::Applications& applications, PCSZ application) {
  profile::Value list;
  auto add = [&list](const std::string& name) {
    list.insert(list.end(), name.begin(), name.end());
    list.push_back(0);
  };
  if (!application) {
    for (const auto& entry : applications) add(entry.first);
  } else if (auto it = applications.find(application); it != applications.end()) {
    for (const auto& entry : it->second) add(entry.first);
  }
  list.push_back(0);
  return list;
}

// What a query delivers: a value, a list of names, or nothing (false).
bool lookUp(const OpenProfile& profile, PCSZ application, PCSZ key, profile::Value& result) {
  if (!application || !key) {
    if (application && !profile.applications.count(application)) return false;
    result = nameList(profile.applications, application);
    return true;
  }
  auto app = profile.applications.find(application);
  if (app == profile.applications.end()) return false;
  auto value = app->second.find(key);
  if (value == app->second.end()) return false;
  result = value->second;
  return true;
}

bool removeKey(OpenProfile& profile, PCSZ application, PCSZ key) {
  auto app = profile.applications.find(application);
  if (app == profile.applications.end()) return false;
  if (!key) {
    profile.applications.erase(app);
    return true;
  }
  if (app->second.erase(key) == 0) return false;
  if (app->second.empty()) profile.applications.erase(app);
  return true;
}

std::atomic<ULONG> lastError{0};

}  // namespace

HINI PrfOpenProfile(HAB, PCSZ pszFileName) {
  lastError = ERROR_INVALID_NAME;
  if (!pszFileName || !*pszFileName) return NULLHANDLE;
  auto profile = std::make_shared<OpenProfile>();
  // A bare name is the program's own file: in the current directory, or in the user's config
  // folder for an installed program.
  profile->path = profile::absolutePath(base::ownFilePath(pszFileName).c_str());
  profile::removeStrayTemporaries(profile->path);
  std::vector<BYTE> bytes;
  profile::ReadResult result = profile::readWholeFile(profile->path, bytes);
  lastError = result == profile::ReadResult::unreadable ? ERROR_ACCESS_DENIED : NO_ERROR;
  if (result == profile::ReadResult::unreadable) return NULLHANDLE;
  if (result == profile::ReadResult::read) {
    // A damaged image leaves the profile empty; the next close with changes replaces it.
    bool sound = profile::readProfileImage(bytes.data(), bytes.size(), profile->applications);
    profile->notAProfile = !sound && !bytes.empty();
  }
  if (result == profile::ReadResult::tooLarge) profile->notAProfile = true;
  return profiles().add(std::move(profile));
}

BOOL PrfQueryProfileSize(HINI hini, PCSZ pszApp, PCSZ pszKey, ULONG* pulReqLen) {
  if (!pulReqLen) return FALSE;
  profile::Value value;
  bool found = false;
  profiles().withObject(hini, [&](OpenProfile& profile) { found = lookUp(profile, pszApp, pszKey, value); });
  if (!found) return FALSE;
  *pulReqLen = ULONG(value.size());
  return TRUE;
}

BOOL PrfQueryProfileData(HINI hini, PCSZ pszApp, PCSZ pszKey, void* pBuffer, ULONG* pulBufferLength) {
  if (!pulBufferLength || (!pBuffer && *pulBufferLength > 0)) return FALSE;
  profile::Value value;
  bool found = false;
  profiles().withObject(hini, [&](OpenProfile& profile) { found = lookUp(profile, pszApp, pszKey, value); });
  if (!found) return FALSE;
  ULONG count = value.size() < *pulBufferLength ? ULONG(value.size()) : *pulBufferLength;
  if (count > 0) std::memcpy(pBuffer, value.data(), count);
  *pulBufferLength = count;
  return TRUE;
}

BOOL PrfWriteProfileData(HINI hini, PCSZ pszApp, PCSZ pszKey, const void* pBuffer, ULONG cbBufferLen) {
  if (!pszApp || !*pszApp || (pszKey && !*pszKey)) return FALSE;
  const bool open = profiles().withObject(hini, [&](OpenProfile& profile) {
    if (!pszKey || !pBuffer) {
      if (removeKey(profile, pszApp, pszKey)) profile.changed = true;
      return;
    }
    const BYTE* bytes = static_cast<const BYTE*>(pBuffer);
    profile.applications[pszApp][pszKey] = profile::Value(bytes, bytes + cbBufferLen);
    profile.changed = true;
  });
  return open ? TRUE : FALSE;
}

BOOL PrfCloseProfile(HINI hini) {
  // Out of the table first: no other call reaches it while it is written.
  std::shared_ptr<OpenProfile> profile = profiles().remove(hini);
  if (!profile) {
    if (hini != NULLHANDLE) lastError = ERROR_INVALID_HANDLE;  // a failed open keeps its own reason
    return FALSE;
  }
  lastError = NO_ERROR;
  if (!profile->changed) return TRUE;
  int err = profile::replaceFile(profile->path, profile::writeProfileImage(profile->applications), profile->notAProfile);
  if (err == 0) return TRUE;
  lastError = err == EIO ? ERROR_WRITE_FAULT : base::errorFromErrno(err);
  return FALSE;
}

ULONG PrfQueryLastError() { return lastError; }
