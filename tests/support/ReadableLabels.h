#pragma once

#include <QString>
#include <gtest/gtest.h>

class QWidget;

// What a person can read of a screen, for any screen: every label shown in the widget's tree is
// looked at. A label of any number of lines (setNumberOfLines(0) or setWordWrap(true)) must show
// its whole text: no line left out or ended in "…", and nothing it lies in cuts its lines off (a
// scrolling area does not count: its content can be brought into view). A one-line label, or one
// held to a few lines, may end a long text in "…": that is how it shows one. No two labels paint
// their texts over one another where they can be seen.
class ReadableLabels
{
public:
    static ::testing::AssertionResult check(const QWidget* root);
    // A text a person needs whole (a time, a price, a name): the shown label that reads it, plain or
    // rich, shows all of it, one line or many, and neither its frame nor what it lies in cuts it off.
    static ::testing::AssertionResult showsWhole(const QWidget* root, const QString& text);
};
