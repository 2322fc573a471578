#pragma once

class QWidget;

namespace platform {

// A view's tag is the integer dynamic property "tag"; 0 means untagged.
void setTag(QWidget* view, int tag);
int tag(const QWidget* view);

// The root itself when it carries the tag, else the first descendant in depth-first order
// (children in stacking order, bottom first), or nullptr.
QWidget* viewWithTag(QWidget* root, int tag);

} // namespace platform
