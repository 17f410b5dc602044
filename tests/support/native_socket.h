#pragma once
// The type of a socket, without the system's socket headers (Winsock's drag
// in all of <windows.h>).

#include <cstdint>

namespace mirvola::test_support {

#if defined(_WIN32)
using NativeSocket = std::uintptr_t;  // Winsock's SOCKET
#else
using NativeSocket = int;  // a file descriptor
#endif

}  // namespace mirvola::test_support
