#pragma once

#include <QObject>

// Process-wide session news from the request client. The application delegate listens for
// loginRequired and puts a fresh login screen in front.
class SessionEvents : public QObject
{
    Q_OBJECT
public:
    static SessionEvents* instance();

signals:
    // A reply said the user is not logged in (code 100004); sent after the request's own
    // failure block has run.
    void loginRequired();

private:
    explicit SessionEvents(QObject* parent);
};
