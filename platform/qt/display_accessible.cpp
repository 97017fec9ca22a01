// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/display_accessible.h"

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

void platform::AnnounceReading(QWidget* display, const DisplayReading& before, const DisplayReading& now)
{
    if (!QAccessible::isActive())
        return;
    if (!(now.name == before.name)) {
        QAccessibleEvent event(display, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    if (!(now.headline == before.headline)) {
        QAccessibleEvent event(display, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}
