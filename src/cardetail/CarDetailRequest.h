#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>

class QObject;
class QWidget;
class TRQHttpApi;

// The car detail screens' posts to the main server through a screen's own client: the reply on
// success, else words a person can read (the reply code's message, or what went wrong with the
// connection). Nothing runs once the context is gone.
class CarDetailRequest
{
public:
    using Success = std::function<void(const QVariantMap& reply)>;
    using Failure = std::function<void(const QString& text)>;

    static void post(TRQHttpApi& api, const QVariantMap& params, QObject* context, Success success, Failure failure);

    // The dimmed busy toast with the text over a screen's view, its navigation bar kept above it so
    // that the user can always go back.
    static void showBusy(const QString& text, QWidget* view, QWidget* navigationBar);
    static void hideBusy(QWidget* view);

    // The session keys as most services send them: "checkCode" and "clientGUID".
    static QString checkCode();
    static QString clientGUID();
};
