// SPDX-License-Identifier: GPL-3.0-or-later
// How assistive technology reads the layer's windows: each as a dialog, the
// drawn client area of a window without controls as its display, the
// commands of its menus, and the paragraphs of its static texts.

#include <QAccessibleWidget>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

#include "platform/window/frame.h"

namespace {

// A drawn display as assistive technology reads it: a read-only dial named
// and described as the window's last reading says, whose value is the
// reading's value on the reading's scale.
class DisplayAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit DisplayAccessible(platform::ClientAreaWidget* display);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    const DisplayReading& Reading() const;
};

DisplayAccessible::DisplayAccessible(platform::ClientAreaWidget* display)
    : QAccessibleWidget(display, QAccessible::Dial)
{
}

const DisplayReading& DisplayAccessible::Reading() const
{
    return static_cast<const platform::ClientAreaWidget*>(widget())->Reading();
}

QString DisplayAccessible::text(QAccessible::Text t) const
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

QAccessible::State DisplayAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    return state;
}

void* DisplayAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QVariant DisplayAccessible::currentValue() const
{
    return Reading().value;
}

void DisplayAccessible::setCurrentValue(const QVariant&)
{
    // The display shows what the window measured; nobody sets it.
}

QVariant DisplayAccessible::maximumValue() const
{
    return Reading().maximum;
}

QVariant DisplayAccessible::minimumValue() const
{
    return Reading().minimum;
}

QVariant DisplayAccessible::minimumStepSize() const
{
    return 0.0;
}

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

constexpr const char* kContinuedLine = "continuedLine";

// A line that continues the paragraph above it: no name of its own.
class ContinuedLineAccessible final : public QAccessibleWidget {
public:
    explicit ContinuedLineAccessible(QWidget* line) : QAccessibleWidget(line, QAccessible::StaticText) {}
};

// The classes of the layer declare no meta-object of their own, so the
// class name says only "QWidget": the object's own type decides.
QAccessibleInterface* WindowLayerInterface(const QString&, QObject* object)
{
    if (auto* client = dynamic_cast<platform::ClientAreaWidget*>(object); client != nullptr && client->HasNoControls())
        return new DisplayAccessible(client);
    if (auto* host = dynamic_cast<platform::QtWindowHost*>(object))
        return new QAccessibleWidget(host, QAccessible::Dialog);
    // Its own name is empty: the paragraph's first line reads it.
    if (QAccessibleInterface* item = platform::MenuItemInterface(object))
        return item;
    if (object->isWidgetType() && object->property(kContinuedLine).toBool())
        return new ContinuedLineAccessible(static_cast<QWidget*>(object));
    return nullptr;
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

void platform::InstallAccessibleFactory()
{
    static const bool installed = (QAccessible::installFactory(WindowLayerInterface), true);
    (void)installed;
}

void platform::MarkContinuedLine(QWidget* line)
{
    line->setProperty(kContinuedLine, true);
    // While a screen reader listens, Qt has made the line's interface as the
    // line was made: it is made again, through the factory.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(line);
    if (made != nullptr && dynamic_cast<ContinuedLineAccessible*>(made) == nullptr)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}
