/*
 * Registers the promo-code notes page and gives the shared notes page its title and text, read
 * from ":/text/youhuima.txt".
 */
#include "wallet/MCYHMViewController.h"

#include "common/ScreenRegistry.h"

namespace {

[[maybe_unused]] const bool registered = ScreenRegistry::add<MCYHMViewController>("MCYHMViewController");

} // namespace

MCYHMViewController::MCYHMViewController(QObject* parent)
    : MCWalletNoteViewController(QStringLiteral("优惠码说明"), QStringLiteral("youhuima"), parent)
{
}
