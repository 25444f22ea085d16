/*
 * Plays two clients of one learner inside a single process, from the first claim to its release.
 * The second is refused, finds no window at first, and reaches the first client's window once that
 * has been named.
 */
#include "platform/core/learner_claim.h"

#include "platform/testing/test_support.h"

#include <QCoreApplication>
#include <QObject>
#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(LearnerClaim, OneClientHoldsALearnerAndAnotherBringsItToTheFront) {
    testing_support::ScratchFolder folder;
    const QString user = folder.file("users/u1/");
    folder.write("users/u1/user.vxdb", "");
    auto first = std::make_unique<LearnerClaim>(user);
    ASSERT_TRUE(first->held());

    // Refused even within the same process, because flock treats each open of the file as a
    // separate holder.
    LearnerClaim second(user);
    EXPECT_FALSE(second.held());
    EXPECT_FALSE(second.bring_holder_to_front()); // no window named yet

    QObject owner;
    std::vector<unsigned> received;
    platform::WindowPort port(&owner, [&](unsigned message, std::uintptr_t, std::intptr_t) {
        received.push_back(message);
        return 1L;
    });
    port.accept_messages_with("token");
    ASSERT_TRUE(first->name_window(port.handle(), "token"));
    // Fails since second holds no claim, and leaves the file as it was; the next line still needs
    // the right token from it.
    EXPECT_FALSE(second.name_window(port.handle(), "other"));
    EXPECT_TRUE(second.bring_holder_to_front());
    QCoreApplication::processEvents();
    EXPECT_EQ(received, std::vector<unsigned>{LearnerClaim::to_front_message});

    // The claim goes with its holder.
    first.reset();
    // The file is still there, but closing its descriptor released the lock.
    EXPECT_TRUE(LearnerClaim(user).held());
}

} // namespace
