/*
 * Runs argument lists through LaunchOptions::parse and compares the error, screen class,
 * screenshot path and delay with the expected row.
 */
#include "app/LaunchOptions.h"

#include <gtest/gtest.h>

namespace {

TEST(LaunchOptionsTest, ReadsItsOwnOptionsAndLeavesOthers)
{
    struct Row
    {
        QStringList arguments;
        QString error;
        QString screen;
        QString shot;
        // Stays at 2 seconds when the option is absent or its value is refused.
        double after;
    };
    const QString screens = QStringLiteral("--screen takes one of: 3.5, 4, 4.7, 5.5");
    // Values may follow a space or an equals sign, and foreign options such as --host cause no
    // error. A refused value leaves its field at the default: "6" yields the error and an empty
    // screen class, and "-1" fails like the non-number "soon".
    const Row rows[] = {
        {{"app"}, {}, {}, {}, 2},
        {{"app", "--screen", "5.5"}, {}, "5.5", {}, 2},
        {{"app", "--screen=3.5", "--host", "10.0.0.1", "--port=1"}, {}, "3.5", {}, 2},
        {{"app", "--screenshot", "/tmp/a.png", "--screenshot-after", "0.5"}, {}, {}, "/tmp/a.png", 0.5},
        {{"app", "--screenshot-after=3", "--screenshot=x.png"}, {}, {}, "x.png", 3},
        {{"app", "--screen", "6"}, screens, {}, {}, 2},
        {{"app", "--screen"}, screens, {}, {}, 2},
        {{"app", "--screenshot-after", "soon"}, "--screenshot-after takes a number of seconds", {}, {}, 2},
        {{"app", "--screenshot-after", "-1"}, "--screenshot-after takes a number of seconds", {}, {}, 2},
        {{"app", "--screenshot"}, "--screenshot takes a file path", {}, {}, 2},
    };
    for (const Row& row : rows) {
        const LaunchOptions options = LaunchOptions::parse(row.arguments);
        const std::string context = row.arguments.join(' ').toStdString();
        EXPECT_EQ(options.error(), row.error) << context;
        EXPECT_EQ(options.screenClass(), row.screen) << context;
        EXPECT_EQ(options.screenshotPath(), row.shot) << context;
        EXPECT_DOUBLE_EQ(options.screenshotAfterSeconds(), row.after) << context;
    }
}

} // namespace
