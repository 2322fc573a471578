/*
 * Walks the argument list once and fills a LaunchOptions object that the getters then only read.
 * takeValue() recognises both spellings of an option with a value and moves the index, while
 * parse() judges the value. The first bad value sets the error text, which ends the loop and
 * leaves later arguments unread.
 */
#include "app/LaunchOptions.h"

#include "platform/Screen.h"

namespace {

// The value of "--name value" or "--name=value" at position i; advances i past it.
bool takeValue(const QStringList& arguments, qsizetype& i, const QString& name, QString* value, bool* missing)
{
    const QString& argument = arguments.at(i);
    // The "=" is part of the comparison, so "--screenshot-after=3" is not mistaken for
    // "--screenshot".
    if (argument.startsWith(name + QLatin1Char('='))) {
        *value = argument.mid(name.size() + 1);
        return true;
    }
    if (argument != name)
        return false;
    if (i + 1 >= arguments.size()) {
        *missing = true;
        // Still true, because the option was recognised; the missing flag lets parse() report the
        // error.
        return true;
    }
    *value = arguments.at(++i);
    // Steps onto the value, and the loop's own increment then passes it. The next argument is
    // taken as it is, even if it starts with "--".
    return true;
}

} // namespace

LaunchOptions LaunchOptions::parse(const QStringList& arguments)
{
    LaunchOptions options;
    // Index 0 is the program name.
    for (qsizetype i = 1; i < arguments.size() && options.m_error.isEmpty(); ++i) {
        QString value;
        bool missing = false;
        if (arguments.at(i) == QLatin1String("--report-first-frame")) {
            options.m_reportFirstFrame = true;
        } else if (takeValue(arguments, i, QStringLiteral("--screen"), &value, &missing)) {
            if (missing || !platform::Screen::screenClasses().contains(value))
                options.m_error = QStringLiteral("--screen takes one of: %1")
                                      .arg(platform::Screen::screenClasses().join(QStringLiteral(", ")));
            else
                options.m_screenClass = value;
        } else if (takeValue(arguments, i, QStringLiteral("--screenshot-after"), &value, &missing)) {
            bool ok = false;
            const double seconds = value.toDouble(&ok);
            // An empty value, as in "--screenshot-after=", fails the conversion and is reported
            // here; 0 is accepted.
            if (missing || !ok || seconds < 0)
                options.m_error = QStringLiteral("--screenshot-after takes a number of seconds");
            else
                options.m_screenshotAfter = seconds;
        } else if (takeValue(arguments, i, QStringLiteral("--screenshot"), &value, &missing)) {
            if (missing || value.isEmpty())
                options.m_error = QStringLiteral("--screenshot takes a file path");
            else
                options.m_screenshotPath = value;
        }
    }
    return options;
}

QString LaunchOptions::error() const
{
    return m_error;
}

QString LaunchOptions::screenClass() const
{
    return m_screenClass;
}

QString LaunchOptions::screenshotPath() const
{
    return m_screenshotPath;
}

double LaunchOptions::screenshotAfterSeconds() const
{
    return m_screenshotAfter;
}

bool LaunchOptions::reportFirstFrame() const
{
    return m_reportFirstFrame;
}
