#include "AtSpiRoles.h"

#if HOOKELAB_HAVE_ATSPI_BRIDGE
#include <QCoreApplication>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/private/qspi_constant_mappings_p.h>
#include <QtGui/private/qspiaccessiblebridge_p.h>
#include <qpa/qplatformintegration.h>

#include <cstring>
#endif

namespace hookelab {

void presentGroupingsAsGroupings() {
#if HOOKELAB_HAVE_ATSPI_BRIDGE
    // The bridge's table is laid out as the Qt of the build lays it out; another Qt may differ.
    static const bool sameQt = std::strcmp(qVersion(), QT_VERSION_STR) == 0;
    if (!sameQt)
        return;
    QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
    // Platforms without the bridge (offscreen, Windows) answer with a plain accessibility object.
    auto* bridge =
        integration ? dynamic_cast<QSpiAccessibleBridge*>(integration->accessibility()) : nullptr;
    if (!bridge)
        return;
    // The bridge fills its table only once a screen reader turns it on, and asks an object's
    // role before each look-up in it, so the entry is right before it is first read.
    auto& roles = const_cast<QSpiAccessibleBridge::SpiRoleMapping&>(bridge->spiRoleNames());
    const auto found = roles.find(QAccessible::Grouping);
    if (found == roles.end() || found->spiRole() != ATSPI_ROLE_PANEL)
        return;
    *found = RoleNames(ATSPI_ROLE_GROUPING, QStringLiteral("grouping"),
                       QCoreApplication::translate("QSpiAccessibleBridge", "grouping"));
#endif
}

} // namespace hookelab
