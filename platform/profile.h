// Profiles: small files of settings, byte blocks stored under an application name and a key.
// A profile is read whole when it is opened and written back when it is closed, and only if
// something changed. Included by platform/pm.h.
#pragma once

#include "platform/pmtypes.h"

// Opens the profile file pszFileName (a relative name means the current directory at this
// moment). A missing, empty or damaged file gives a profile without keys; the file is only
// created when something is written and the profile closed. Returns NULLHANDLE when the
// name is empty or the file exists but cannot be read. Temporary files that writes of this
// profile by earlier runs left behind when they were cut off are removed.
HINI PrfOpenProfile(HAB hab, PCSZ pszFileName);

// Copies at most *pulBufferLength bytes of the value into pBuffer and sets *pulBufferLength
// to the number copied. FALSE when the key or the application does not exist. With pszKey
// nullptr the buffer receives the application's key names, with pszApp nullptr the
// application names: each ends with a NUL, and one more NUL ends the list.
BOOL PrfQueryProfileData(HINI hini, PCSZ pszApp, PCSZ pszKey, void* pBuffer, ULONG* pulBufferLength);

// The size of what PrfQueryProfileData would deliver in full.
BOOL PrfQueryProfileSize(HINI hini, PCSZ pszApp, PCSZ pszKey, ULONG* pulReqLen);

// Stores cbBufferLen bytes as the key's value, replacing any earlier one. pBuffer nullptr
// deletes the key; pszKey nullptr deletes the whole application.
BOOL PrfWriteProfileData(HINI hini, PCSZ pszApp, PCSZ pszKey, const void* pBuffer, ULONG cbBufferLen);

// Writes a changed profile to a new file beside the old one and renames it over, so a
// failure (FALSE) leaves the previous file as it was. The handle is gone either way.
BOOL PrfCloseProfile(HINI hini);
// Why the last PrfOpenProfile that gave NULLHANDLE, or the last PrfCloseProfile that gave FALSE,
// failed, as a base-service return code (5 access denied, 112 disk full, ...); 0 when the last
// open or close worked.
ULONG PrfQueryLastError();
