/*
 * Keeps an integer on a widget as a dynamic property and finds widgets by it recursively.
 */
#include "platform/ViewTag.h"

#include <QWidget>

namespace platform {

namespace {
constexpr char kTagProperty[] = "tag";
}

void setTag(QWidget* view, int tag)
{
    view->setProperty(kTagProperty, tag);
}

int tag(const QWidget* view)
{
    // An unset property converts to 0, so a search for 0 returns the root itself when that is
    // untagged.
    return view->property(kTagProperty).toInt();
}

QWidget* viewWithTag(QWidget* root, int wanted)
{
    if (!root)
        return nullptr;
    if (tag(root) == wanted)
        return root;
    for (QObject* child : root->children()) {
        if (auto* widget = qobject_cast<QWidget*>(child)) {
            if (QWidget* found = viewWithTag(widget, wanted))
                return found;
        }
    }
    return nullptr;
}

} // namespace platform
