#include "platform/ViewTag.h"

#include <QWidget>
#include <gtest/gtest.h>

using platform::setTag;
using platform::tag;
using platform::viewWithTag;

namespace {

TEST(ViewTag, StoredAsTheIntegerPropertyTag)
{
    QWidget view;
    EXPECT_EQ(tag(&view), 0);
    setTag(&view, 1000);
    EXPECT_EQ(tag(&view), 1000);
    EXPECT_EQ(view.property("tag"), QVariant(1000));
}

TEST(ViewTag, ViewWithTagSearchesDepthFirstFromTheRoot)
{
    // root ─┬─ first ── nested (7)
    //       └─ second (7) ── deeper (9)
    QWidget root;
    auto* first = new QWidget(&root);
    auto* nested = new QWidget(first);
    auto* second = new QWidget(&root);
    auto* deeper = new QWidget(second);
    setTag(nested, 7);
    setTag(second, 7);
    setTag(deeper, 9);

    EXPECT_EQ(viewWithTag(&root, 7), nested); // depth-first, not breadth-first
    EXPECT_EQ(viewWithTag(&root, 9), deeper);
    EXPECT_EQ(viewWithTag(&root, 8), nullptr);
    EXPECT_EQ(viewWithTag(second, 7), second); // the root itself counts
    EXPECT_EQ(viewWithTag(first, 9), nullptr); // only below the root
    EXPECT_EQ(viewWithTag(nullptr, 7), nullptr);

    // Children are searched in stacking order, bottom first.
    first->raise();
    EXPECT_EQ(viewWithTag(&root, 7), second);
}

} // namespace
