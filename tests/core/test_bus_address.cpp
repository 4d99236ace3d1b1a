// The local sockets a D-Bus address names, which the program asks before Qt connects.

#include "core/BusAddress.h"

#include <QTest>

using namespace hookelab;

// Checks how a D-Bus address string is turned into the local sockets it names, and how a path is
// turned back into an address. The parsing cases are table-driven: each row pairs an address with
// the exact list expected, and one slot runs once per row. The metatype declaration lets that list
// travel through QTest's data table as a column.
Q_DECLARE_METATYPE(std::vector<LocalBusSocket>)

namespace {
LocalBusSocket file(const char* path, const char* address) {
    return {path, false, address};
}
LocalBusSocket abstractName(const char* name, const char* address) {
    return {name, true, address};
}
} // namespace

class BusAddress : public QObject {
    Q_OBJECT
private slots:
    void sockets_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<std::vector<LocalBusSocket>>("sockets");
        using List = std::vector<LocalBusSocket>;
        QTest::newRow("a socket file")
            << "unix:path=/run/user/1000/bus"
            << List{file("/run/user/1000/bus", "unix:path=/run/user/1000/bus")};
        // The guid is not part of the path, but the socket's address keeps it.
        QTest::newRow("with the bus's guid")
            << "unix:path=/tmp/dbus-x,guid=0f3c"
            << List{file("/tmp/dbus-x", "unix:path=/tmp/dbus-x,guid=0f3c")};
        QTest::newRow("an abstract name")
            << "unix:abstract=/tmp/dbus-Ab,guid=1"
            << List{abstractName("/tmp/dbus-Ab", "unix:abstract=/tmp/dbus-Ab,guid=1")};
        // %20 becomes a space and %2c a comma in the path only; the address stays escaped.
        QTest::newRow("escaped bytes")
            << "unix:path=/tmp/a%20b%2c" << List{file("/tmp/a b,", "unix:path=/tmp/a%20b%2c")};
        // The directory passed by the test slot gains "/bus", and the address is rewritten in its
        // path form.
        QTest::newRow("the runtime directory's socket")
            << "unix:runtime=yes" << List{file("/run/user/7/bus", "unix:path=/run/user/7/bus")};
        // Of four entries the two naming a unix socket remain, each carrying its own entry rather
        // than the whole list.
        QTest::newRow("in the list's order, other transports left out")
            << "tcp:host=localhost,port=1;unix:abstract=b;autolaunch:;unix:path=/a"
            << List{abstractName("b", "unix:abstract=b"), file("/a", "unix:path=/a")};
        QTest::newRow("where a server makes its socket")
            << "unix:tmpdir=/tmp;unix:dir=/tmp" << List{};
        QTest::newRow("the transport of no bus") << "disabled:" << List{};
        QTest::newRow("empty") << "" << List{};
        // An entry naming both a path and an abstract socket yields neither.
        QTest::newRow("two places in one entry") << "unix:path=/a,abstract=b" << List{};
        QTest::newRow("an empty path") << "unix:path=" << List{};
        // An escape takes two hex digits; here the text ends after one.
        QTest::newRow("a broken escape") << "unix:path=/a%2" << List{};
        QTest::newRow("a key without a value") << "unix:path" << List{};
        QTest::newRow("runtime other than yes") << "unix:runtime=no" << List{};
    }
    void sockets() {
        QFETCH(QString, address);
        QFETCH(std::vector<LocalBusSocket>, sockets);
        QVERIFY(localBusSockets(address.toStdString(), "/run/user/7") == sockets);
    }

    void runtimeSocketNeedsTheDirectory() {
        // With no directory the result is empty, not a socket at "/bus".
        QVERIFY(localBusSockets("unix:runtime=yes", "").empty());
    }

    void pathAddressEscapes() {
        QCOMPARE(unixPathAddress("/run/user/1000/bus"),
                 std::string("unix:path=/run/user/1000/bus"));
        // A raw comma would start another key and a raw semicolon another entry, so both are
        // escaped, while slashes stay.
        QCOMPARE(unixPathAddress("/tmp/a b,c;d"), std::string("unix:path=/tmp/a%20b%2cc%3bd"));
        // What is escaped comes back as it was.
        const std::string odd = "/tmp/ü=%,;";
        QVERIFY(localBusSockets(unixPathAddress(odd), "") ==
                std::vector<LocalBusSocket>{file(odd.c_str(), unixPathAddress(odd).c_str())});
    }

    void selectionName() {
        QCOMPARE(
            autolaunchSelectionName("student", "3d1219c7c4c5404aaa1f6d2a48adfda4"),
            std::string("_DBUS_SESSION_BUS_SELECTION_student_3d1219c7c4c5404aaa1f6d2a48adfda4"));
    }
};

QTEST_APPLESS_MAIN(BusAddress)
#include "test_bus_address.moc"
