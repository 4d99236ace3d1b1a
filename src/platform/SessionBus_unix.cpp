// The desktop's buses on a Unix desktop: each is asked over its socket before Qt is given it.

#include "platform/Desktop.h"

#include "core/BusAddress.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace hookelab::platform {

namespace {

// A local bus answers the opening of a connection at once; a loaded machine is given this long.
constexpr std::chrono::milliseconds kAnswerTime{2000};

// Closes the socket however the probe ends.
class Socket {
public:
    Socket() : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)) {}
    ~Socket() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// Waits for `events` on the socket until the deadline.
bool waitFor(int fd, short events, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd watched{fd, events, 0};
        const int ready = ::poll(&watched, 1, int(left.count()));
        if (ready > 0)
            return (watched.revents & events) != 0;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

// Whether a D-Bus server listens on the socket and answers the first line of the authentication
// in time. The connection is then dropped before it is a connection to the bus; Qt makes its own.
bool answers(const LocalBusSocket& bus) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t room = sizeof(address.sun_path) - (bus.abstract ? 1 : 0);
    if (bus.path.size() >= room)
        return false;
    char* name = address.sun_path + (bus.abstract ? 1 : 0); // an abstract name starts with a 0
    std::memcpy(name, bus.path.data(), bus.path.size());
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + (bus.abstract ? 1 : 0) +
                                  bus.path.size() + (bus.abstract ? 0 : 1));
    const Socket socket;
    if (socket.fd() < 0)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + kAnswerTime;
    if (::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        if (errno != EINPROGRESS && errno != EAGAIN)
            return false;
        if (!waitFor(socket.fd(), POLLOUT, deadline))
            return false;
        int error = 0;
        socklen_t size = sizeof error;
        if (::getsockopt(socket.fd(), SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
            return false;
    }
    // The credentials byte, then the EXTERNAL mechanism with the user id in hex digits.
    std::string hexUid;
    for (const char digit : std::to_string(::getuid())) {
        static const char digits[] = "0123456789abcdef";
        hexUid += digits[static_cast<unsigned char>(digit) >> 4];
        hexUid += digits[static_cast<unsigned char>(digit) & 15];
    }
    const std::string opening = std::string(1, '\0') + "AUTH EXTERNAL " + hexUid + "\r\n";
    std::size_t sent = 0;
    while (sent < opening.size()) {
        const ssize_t n =
            ::send(socket.fd(), opening.data() + sent, opening.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += std::size_t(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!waitFor(socket.fd(), POLLOUT, deadline))
                return false;
        } else {
            return false;
        }
    }
    // Any answer (OK, REJECTED, ERROR) is a server that answers; a closed socket is none.
    while (waitFor(socket.fd(), POLLIN, deadline)) {
        char reply[64];
        const ssize_t n = ::recv(socket.fd(), reply, sizeof reply, 0);
        if (n > 0)
            return true;
        if (n == 0 || (errno != EAGAIN && errno != EINTR))
            return false;
    }
    return false;
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The first of the sockets that answers.
std::optional<LocalBusSocket> firstAnswering(const std::vector<LocalBusSocket>& sockets) {
    for (const LocalBusSocket& socket : sockets) {
        if (answers(socket))
            return socket;
    }
    return {};
}

} // namespace

void chooseDesktopBuses() {
    const std::string runtimeDir = environment("XDG_RUNTIME_DIR");
    const DisplayBuses display = busesOnDisplay();

    std::vector<LocalBusSocket> session;
    if (const std::string address = environment("DBUS_SESSION_BUS_ADDRESS"); !address.empty()) {
        session = localBusSockets(address, runtimeDir);
    } else {
        if (!runtimeDir.empty()) {
            const std::string socket = runtimeDir + "/bus";
            struct stat status {};
            if (::stat(socket.c_str(), &status) == 0 && S_ISSOCK(status.st_mode))
                session.push_back({socket, false, unixPathAddress(socket)});
        }
        for (LocalBusSocket& socket : localBusSockets(display.autolaunchedSession, runtimeDir))
            session.push_back(std::move(socket));
    }
    // An address of no known transport: every connection fails at once, without a program
    // started or a socket made.
    const std::optional<LocalBusSocket> sessionBus = firstAnswering(session);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", sessionBus ? sessionBus->address.c_str() : "disabled:", 1);

    // Qt connects to the accessibility bus AT_SPI_BUS_ADDRESS names, and without it to the one
    // named on the display as well as to the one the session bus names. One that answers is left
    // to Qt as it is; without AT_SPI_BUS_ADDRESS Qt also follows the session bus's accessibility
    // status, which a screen reader turned on later needs.
    const std::string named = environment("AT_SPI_BUS_ADDRESS");
    if (!named.empty() && !firstAnswering(localBusSockets(named, runtimeDir)))
        ::unsetenv("AT_SPI_BUS_ADDRESS");
    if (environment("AT_SPI_BUS_ADDRESS").empty() && !display.accessibility.empty() &&
        !firstAnswering(localBusSockets(display.accessibility, runtimeDir)))
        ::setenv("AT_SPI_BUS_ADDRESS", "disabled:", 1); // taken instead of the display's
}

} // namespace hookelab::platform
