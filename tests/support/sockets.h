#pragma once
// The few socket calls the hand-made loopback servers use, with one spelling
// for POSIX sockets and for Winsock.

#if defined(_WIN32)
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <type_traits>

#include "support/native_socket.h"

namespace mirvola::test_support {

#if defined(_WIN32)
static_assert(std::is_same_v<NativeSocket, SOCKET>);
inline constexpr NativeSocket kNoSocket = INVALID_SOCKET;
inline constexpr int kSendFlags = 0;  // Winsock never raises SIGPIPE
inline constexpr int kShutBoth = SD_BOTH;
inline int close_socket(NativeSocket socket) { return ::closesocket(socket); }
inline int poll_sockets(pollfd *sockets, unsigned count, int timeout_ms) {
  return ::WSAPoll(sockets, count, timeout_ms);
}
// Winsock counts its users; one more for the process's whole life.
inline bool start_sockets() {
  static const bool started = [] {
    WSADATA data;
    return ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  return started;
}
#else
inline constexpr NativeSocket kNoSocket = -1;
inline constexpr int kSendFlags = MSG_NOSIGNAL;  // a closed peer is an error, not a signal
inline constexpr int kShutBoth = SHUT_RDWR;
inline int close_socket(NativeSocket socket) { return ::close(socket); }
inline int poll_sockets(pollfd *sockets, unsigned count, int timeout_ms) {
  return ::poll(sockets, count, timeout_ms);
}
inline bool start_sockets() { return true; }
#endif

// A TCP socket that child processes do not inherit.
inline NativeSocket open_tcp_socket() {
  if (!start_sockets()) return kNoSocket;
#if defined(_WIN32)
  return ::WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
#else
  return ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
#endif
}

inline NativeSocket accept_connection(NativeSocket listener) {
#if defined(_WIN32)
  return ::accept(listener, nullptr, nullptr);  // inherits the listener's no-inherit flag
#else
  return ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
#endif
}

// A loopback address with the given port (0: any free one).
inline sockaddr_in loopback_address(unsigned short port = 0) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  return address;
}

}  // namespace mirvola::test_support
