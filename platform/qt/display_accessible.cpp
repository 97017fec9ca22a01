// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/display_accessible.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

#include "platform/qt/client_area_widget.h"
#include "platform/window/display_reading.h"

platform::DisplayAccessible::DisplayAccessible(ClientAreaWidget* display)
    : QAccessibleWidget(display, QAccessible::Dial)
{
}

const DisplayReading& platform::DisplayAccessible::Reading() const
{
    return static_cast<const ClientAreaWidget*>(widget())->Reading();
}

QString platform::DisplayAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return QString::fromStdString(Reading().name.Utf8());
    case QAccessible::Description:
        return QString::fromStdString(Reading().description.Utf8());
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State platform::DisplayAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    return state;
}

void* platform::DisplayAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QVariant platform::DisplayAccessible::currentValue() const
{
    return Reading().value;
}

void platform::DisplayAccessible::setCurrentValue(const QVariant&)
{
    // The display shows what the window measured; nobody sets it.
}

QVariant platform::DisplayAccessible::maximumValue() const
{
    return Reading().maximum;
}

QVariant platform::DisplayAccessible::minimumValue() const
{
    return Reading().minimum;
}

QVariant platform::DisplayAccessible::minimumStepSize() const
{
    return 0.0;
}

namespace {

// Where Qt's bridge to the AT-SPI bus serves the accessible objects, and the
// name of its connection to that bus.
constexpr const char* kObjectPath = "/org/a11y/atspi/accessible";
constexpr const char* kBridgeConnection = "a11y";

// Tells listeners that the display's name or description is now `text`.
// Screen readers speak the text the event carries; Qt 6.4's bridge (Debian
// 12's) sends a reference to the object in its place, and Orca says nothing
// but "bad content" in its log. So the event goes out here, with the text, on the
// bridge's own connection and with the object's path there, so that it
// comes from the object the reader knows. Where the bridge is not found,
// Qt sends its own event.
void TellChange(QWidget* display, QAccessible::Event type, const char* property, const QString& text)
{
    QAccessibleInterface* object = QAccessible::queryAccessibleInterface(display);
    QDBusConnection bus(QString::fromLatin1(kBridgeConnection));
    if (object != nullptr && bus.isConnected() && bus.objectRegisteredAt(QString::fromLatin1(kObjectPath)) != nullptr) {
        const QString path = QString::fromLatin1(kObjectPath) + '/' + QString::number(QAccessible::uniqueId(object));
        QDBusMessage event = QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"),
                                                        QStringLiteral("PropertyChange"));
        event << QString::fromLatin1(property) << 0 << 0 << QVariant::fromValue(QDBusVariant(text))
              << QVariantMap();
        if (bus.send(event))
            return;
    }
    QAccessibleEvent event(display, type);
    QAccessible::updateAccessibility(&event);
}

} // namespace

void platform::AnnounceReading(QWidget* display, const DisplayReading& before, const DisplayReading& now)
{
    if (!QAccessible::isActive())
        return;
    if (!(now.name == before.name))
        TellChange(display, QAccessible::NameChanged, "accessible-name", QString::fromStdString(now.name.Utf8()));
    if (!(now.headline == before.headline))
        TellChange(display, QAccessible::DescriptionChanged, "accessible-description",
                   QString::fromStdString(now.description.Utf8()));
}
