/*
 * Runs a save on behalf of a screen and pops that screen once the result is "YES" or the user
 * gives up the edits.
 */
#include "profile/MCSaveOnLeave.h"

#include "common/MCNavBaseViewController.h"
#include "common/MCStringDefine.h"
#include "platform/AlertView.h"
#include "platform/NavigationController.h"

#include <QPointer>

const QString MCSaveOnLeave::kBusyText = QStringLiteral("正在保存...");
const QString MCSaveOnLeave::kKeepEditing = QStringLiteral("继续编辑");
const QString MCSaveOnLeave::kDiscard = QStringLiteral("放弃修改");

void MCSaveOnLeave::save(MCNavBaseViewController* screen, const std::function<void(Completion)>& send,
                         const std::function<void()>& saved)
{
    screen->showHUDWithState(kBusyText);
    // The answer may come after the screen is gone, so both callbacks hold it weakly and check it
    // first.
    const QPointer<MCNavBaseViewController> self(screen);
    send([self, saved](const QString& result) {
        if (!self)
            return;
        self->hideHUD(true, 0);
        if (result == QLatin1String("YES")) {
            // The default for saved is an empty function, and calling an empty std::function
            // throws.
            if (saved)
                saved();
            close(self);
            return;
        }
        auto* alert = new platform::AlertView(MCTextTip, result + QStringLiteral("\n修改尚未保存"), nullptr,
                                              kKeepEditing, {kDiscard});
        // Index 1 is the discard button; any other index leaves the screen open with its edits.
        alert->setClickedHandler([self](int index) {
            if (self && index == 1)
                close(self);
        });
        alert->show();
    });
}

void MCSaveOnLeave::close(MCNavBaseViewController* screen)
{
    if (platform::NavigationController* nav = screen->navigationController())
        nav->popViewControllerAnimated(true);
}
