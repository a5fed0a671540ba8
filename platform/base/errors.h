// Turning a failed POSIX call into the base services' return codes.
#pragma once

#include "platform/dos.h"

namespace base {

// The return code for errno value err; never 0. Anything without a closer match is
// reported as ERROR_ACCESS_DENIED.
APIRET errorFromErrno(int err);

}  // namespace base
