/*
 * Registers the points notes page and gives the shared notes page its title and text, read from
 * ":/text/wodejifen.txt".
 */
#include "wallet/MCWodeJFViewController.h"

#include "common/ScreenRegistry.h"

namespace {

[[maybe_unused]] const bool registered = ScreenRegistry::add<MCWodeJFViewController>("MCWodeJFViewController");

} // namespace

MCWodeJFViewController::MCWodeJFViewController(QObject* parent)
    : MCWalletNoteViewController(QStringLiteral("积分说明"), QStringLiteral("wodejifen"), parent)
{
}
