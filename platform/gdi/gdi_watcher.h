// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one hook of the drawing services: a watcher, when one is installed,
// hears of every pen, brush and font made and deleted and of every device
// context opened and closed, and may refuse a creation as if the system had
// run out of resources. Tests count objects and inject failures with it;
// the program installs none.
namespace platform::gdi {

enum class ObjectKind { Pen, Brush, Font };

class Watcher {
public:
    virtual ~Watcher() = default;
    // Before a pen, brush or font is made: false makes the creation fail.
    virtual bool MayCreate(ObjectKind kind) = 0;
    virtual void Created() = 0;
    virtual void Deleted() = 0;
    // DeleteObject of an object still selected into a context; it stays.
    virtual void DeleteRefused() = 0;
    virtual void ContextOpened() = 0;
    // `ownObjectSelected`: a pen, brush or font other than a stock object
    // was still selected into the context.
    virtual void ContextClosed(bool ownObjectSelected) = 0;
};

// Installs `watcher` (null: none).
void SetWatcher(Watcher* watcher);
// The watcher installed, or null.
Watcher* CurrentWatcher();

} // namespace platform::gdi
