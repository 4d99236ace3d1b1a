/*
 * Answers Qt's requests for accessible interfaces from a table of class names and roles.
 * setAccessibleRole fills the table and installs roleFactory on its first call; the factory
 * returns null for a class not in the table, which leaves the object to Qt's further look-up.
 */
#include "AccessibleRoles.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QWidget>

namespace hookelab {

namespace {

QHash<QString, QAccessible::Role>& roles() {
    static QHash<QString, QAccessible::Role> byClass;
    return byClass;
}

// A picture: an image whose description is the text it shows.
class AccessiblePicture : public QAccessibleWidget, public QAccessibleImageInterface {
public:
    explicit AccessiblePicture(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast selects the image base before the pointer turns into void*; a plain `this`
        // would point at the start of the object, which is the other base.
        if (type == QAccessible::ImageInterface)
            return static_cast<QAccessibleImageInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString imageDescription() const override { return widget()->accessibleDescription(); }
    QSize imageSize() const override { return widget()->size(); }
    QPoint imagePosition() const override { return rect().topLeft(); }
};

// Asked for each class of an object from its own up to QObject; ours come before Qt's.
QAccessibleInterface* roleFactory(const QString& className, QObject* object) {
    const auto found = roles().constFind(className);
    if (found == roles().constEnd() || !object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (*found == QAccessible::Graphic)
        return new AccessiblePicture(widget);
    return new QAccessibleWidget(widget, *found);
}

} // namespace

void setAccessibleRole(const QMetaObject& type, QAccessible::Role role) {
    // The static's initializer runs once, so the factory is installed once however many
    // constructors call this.
    static const bool installed = [] {
        QAccessible::installFactory(roleFactory);
        return true;
    }();
    Q_UNUSED(installed);
    // Inserting again replaces the class's entry, so repeated calls do not pile up.
    roles().insert(QString::fromLatin1(type.className()), role);
}

} // namespace hookelab
