/*
 * Turns a D-Bus address list into the local sockets it names, and builds address entries and
 * selection names. localBusSockets cuts the list at ';' and gives each entry to localSocket, which
 * cuts it at ',' into key=value pairs, decodes the values and accepts or drops the entry as a
 * whole. A dropped entry does not stop the ones after it. The work is on text alone: no socket is
 * opened and no file is looked up.
 */
#include "BusAddress.h"

#include <algorithm>
#include <optional>

namespace hookelab {

namespace {

// Bytes the D-Bus address syntax leaves unescaped.
bool isPlain(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' ||
           c == '_' || c == '/' || c == '.' || c == '\\' || c == '*';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::string> unescaped(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            out += value[i];
            continue;
        }
        // Both hex digits must be there: "%2f" gives 2 * 16 + 15 = 47, which is '/', while a value
        // ending in "%2" fails as a whole.
        if (i + 2 >= value.size())
            return {};
        const int high = hexValue(value[i + 1]);
        const int low = hexValue(value[i + 2]);
        if (high < 0 || low < 0)
            return {};
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// '%' is not plain, so it becomes "%25" and unescaped gets the original text back.
std::string escaped(std::string_view value) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (const char c : value) {
        if (isPlain(c)) {
            out += c;
        } else {
            // Where char is signed, a byte such as 0xD0 would shift to a negative index into
            // digits; as unsigned it gives "%d0".
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += digits[byte >> 4];
            out += digits[byte & 15];
        }
    }
    return out;
}

// The parts are views into text, which must outlive them. Empty parts are kept: "a;;b" gives three
// parts, and empty text gives one.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::optional<LocalBusSocket> localSocket(std::string_view entry, std::string_view runtimeDir) {
    constexpr std::string_view kUnix = "unix:";
    if (entry.substr(0, kUnix.size()) != kUnix)
        return {};
    std::optional<std::string> path;
    std::optional<std::string> abstract;
    bool runtime = false;
    // Counts each place key, repeats included, so "path=/a,path=/b" reaches 2 and is rejected.
    // Keys not tested below, such as guid, are ignored.
    int places = 0;
    for (const std::string_view pair : split(entry.substr(kUnix.size()), ',')) {
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos || equals == 0)
            return {};
        const std::string_view key = pair.substr(0, equals);
        const std::optional<std::string> value = unescaped(pair.substr(equals + 1));
        if (!value)
            return {};
        if (key == "path") {
            path = value;
            ++places;
        } else if (key == "abstract") {
            abstract = value;
            ++places;
        } else if (key == "runtime") {
            if (*value != "yes")
                return {};
            runtime = true;
            ++places;
        } else if (key == "dir" || key == "tmpdir") {
            return {}; // where a server makes its socket; nothing to connect to
        }
    }
    // Exactly one place, and not empty.
    if (places != 1)
        return {};
    if (path && !path->empty())
        return LocalBusSocket{*path, false, std::string(entry)};
    if (abstract && !abstract->empty())
        return LocalBusSocket{*abstract, true, std::string(entry)};
    if (runtime && !runtimeDir.empty()) {
        // A runtimeDir of "/run/user/1000" gives "/run/user/1000/bus". The address is rebuilt from
        // this path instead of copying the entry, so both fields name the same socket.
        const std::string socket = std::string(runtimeDir) + "/bus";
        return LocalBusSocket{socket, false, unixPathAddress(socket)};
    }
    return {};
}

} // namespace

std::vector<LocalBusSocket> localBusSockets(std::string_view addresses,
                                            std::string_view runtimeDir) {
    std::vector<LocalBusSocket> sockets;
    for (const std::string_view entry : split(addresses, ';')) {
        if (std::optional<LocalBusSocket> socket = localSocket(entry, runtimeDir))
            sockets.push_back(std::move(*socket));
    }
    return sockets;
}

std::string unixPathAddress(std::string_view path) {
    return "unix:path=" + escaped(path);
}

std::string autolaunchSelectionName(std::string_view user, std::string_view machineId) {
    return "_DBUS_SESSION_BUS_SELECTION_" + std::string(user) + "_" + std::string(machineId);
}

} // namespace hookelab
