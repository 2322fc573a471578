/*
 * Passes the caller's title and a fixed text name to the base screen.
 */
#include "profile/MCGNIntrController.h"

MCGNIntrController::MCGNIntrController(const QString& titleStr, QObject* parent)
    : MCWalletNoteViewController(titleStr, QStringLiteral("tiankuan"), parent)
{
}
