// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

struct DisplayReading;

namespace platform {

class ClientAreaWidget;

// A drawn display as assistive technology reads it: a read-only dial named
// and described as the window's last reading says, whose value is the
// reading's value on the reading's scale.
class DisplayAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit DisplayAccessible(ClientAreaWidget* display);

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

// Tells listeners of the display's new reading what they need to hear: the
// name when it has changed, the description when its headline has. Nothing
// when no assistive technology listens.
void AnnounceReading(QWidget* display, const DisplayReading& before, const DisplayReading& now);

} // namespace platform
