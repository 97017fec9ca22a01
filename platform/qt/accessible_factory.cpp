// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/accessible_factory.h"

#include <QAccessibleWidget>

#include "platform/qt/client_area_widget.h"
#include "platform/qt/display_accessible.h"
#include "platform/qt/menu_widgets.h"
#include "platform/qt/qt_window_host.h"

namespace {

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
        return new platform::DisplayAccessible(client);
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
