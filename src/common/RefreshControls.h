#pragma once

#include "platform/RefreshViewDelegate.h"
#include "platform/ScrollView.h"

#include <QPointer>

// The bookkeeping the paged lists share for their pull-to-refresh controls.
class RefreshControls
{
public:
    // Wanted: a new control in the slot, with the delegate, attached to the view; the one held before
    // is detached and goes (later, since its own callback may be running). Not wanted: the held one
    // is detached and stays in the slot.
    template <class Control>
    static void set(QPointer<Control>& slot, bool wanted, platform::ScrollView* view,
                    platform::RefreshViewDelegate* delegate, Qt::Orientation orientation)
    {
        if (slot) {
            slot->free();
            if (wanted)
                slot->deleteLater();
        }
        if (!wanted)
            return;
        slot = new Control(view, orientation);
        slot->setDelegate(delegate);
    }

    template <class Control>
    static void free(const QPointer<Control>& slot)
    {
        if (slot)
            slot->free();
    }
};
