/*
 * Takes the claim on the current learner's folder and ties it to the main window. A client calls
 * claim_current_learner first and passes only a claim it got to keep_claim, whose port then
 * answers later clients that ask for the window.
 */
#include "client/login/single_client.h"

#include "client/app/settings.h"
#include "client/app/workpaths.h"
#include "platform/core/learner_claim.h"
#include "platform/widgets/message_box.h"

#include <QWidget>

std::unique_ptr<LearnerClaim> claim_current_learner() {
    auto claim = std::make_unique<LearnerClaim>(getworkpath(QStringLiteral("curuser")));
    if (claim->held())
        return claim;
    if (!claim->bring_holder_to_front())
        message_box(getlanguagevalue("WLOGIN", "msgtHint"),
                    getlanguagevalue("WLOGIN", "msgcAlreadyRunning"));
    return nullptr;
}

// The claim must not be null, as it is used without a check.
void keep_claim(QWidget* main_window, std::unique_ptr<LearnerClaim> claim) {
    auto* port = new platform::WindowPort(
        main_window, [main_window](unsigned message, std::uintptr_t, std::intptr_t) -> long {
            if (message != LearnerClaim::to_front_message)
                return 0;
            // Raising and activating do not restore a minimised window, so this comes first.
            main_window->showNormal();
            main_window->raise();
            main_window->activateWindow();
            return 1;
        });
    const QByteArray token = new_message_token();
    // The port knows the token before the claim publishes it with the window's handle.
    port->accept_messages_with(token);
    claim->name_window(port->handle(), token);
    // The claim lasts as long as the window, which the port goes with.
    QObject::connect(port, &QObject::destroyed, [held = claim.release()] { delete held; });
}
