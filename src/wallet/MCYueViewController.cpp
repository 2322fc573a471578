/*
 * Registers the balance questions page and gives the shared notes page its title and text, from
 * ":/text/yue.txt".
 */
#include "wallet/MCYueViewController.h"

#include "common/ScreenRegistry.h"

namespace {

[[maybe_unused]] const bool registered = ScreenRegistry::add<MCYueViewController>("MCYueViewController");

} // namespace

MCYueViewController::MCYueViewController(QObject* parent)
    : MCWalletNoteViewController(QStringLiteral("常见问题"), QStringLiteral("yue"), parent)
{
}
