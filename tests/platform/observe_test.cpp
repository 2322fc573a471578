/*
 * Checks how platform::observe delivers a property's change signal, using a small object whose
 * setter emits on every write. The tests cover delivery inside the setter, a handler that writes
 * the property again during its own call, and the end of delivery once the observer object is
 * destroyed.
 */
#include "platform/Observe.h"

#include <QObject>
#include <QVariant>
#include <gtest/gtest.h>

namespace {

// A chooser reporting through an observed text whose idle value is "Default".
class Chooser : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString state READ state WRITE setState NOTIFY stateChanged)
public:
    QString state() const { return state_; }
    void setState(const QString& state)
    {
        // The value is stored before the signal goes out, so a handler that reads state() sees the
        // new text. There is no comparison with the old value, which is why equal writes notify
        // too.
        state_ = state;
        emit stateChanged(state_);
    }

signals:
    void stateChanged(const QString& state);

private:
    QString state_ = QStringLiteral("Default");
};

TEST(ObservedProperty, EverySetNotifiesSynchronouslyWithTheNewValue)
{
    Chooser chooser;
    QObject observer;
    QStringList seen;
    platform::observe(&chooser, &Chooser::stateChanged, &observer,
                      [&](const QString& value) { seen << value + QLatin1Char('/') + chooser.state(); });

    chooser.setState(QStringLiteral("1000"));
    EXPECT_EQ(seen, QStringList{QStringLiteral("1000/1000")}); // before the setter returned
    chooser.setState(QStringLiteral("1000")); // unchanged still notifies
    // Setting by name goes through the property's WRITE function, so it takes the same path as a
    // direct call.
    chooser.setProperty("state", QVariant(QStringLiteral("1000"))); // and so does a set by name
    EXPECT_EQ(seen.size(), 3);
}

TEST(ObservedProperty, ObserverResettingToIdleNotifiesOnceMore)
{
    Chooser chooser;
    QObject observer;
    QStringList seen;
    int handled = 0;
    platform::observe(&chooser, &Chooser::stateChanged, &observer, [&](const QString& value) {
        seen << value;
        // This ends the recursion. The reset below calls the handler again before the outer call
        // has returned; that inner call records "Default" and stops here, so two values are seen
        // but only one is handled.
        if (value == QStringLiteral("Default"))
            return;
        ++handled;
        chooser.setState(QStringLiteral("Default"));
    });

    chooser.setState(QStringLiteral("陕西"));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("陕西"), QStringLiteral("Default")}));
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(chooser.state(), QStringLiteral("Default"));
}

TEST(ObservedProperty, ObservingEndsWithTheObserver)
{
    Chooser chooser;
    int calls = 0;
    {
        // The inner scope destroys the observer before the second write, while the chooser lives
        // on.
        QObject observer;
        platform::observe(&chooser, &Chooser::stateChanged, &observer, [&](const QString&) { ++calls; });
        chooser.setState(QStringLiteral("1"));
    }
    chooser.setState(QStringLiteral("2"));
    EXPECT_EQ(calls, 1);
}

} // namespace

#include "observe_test.moc"
