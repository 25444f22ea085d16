#pragma once

#include <memory>

class QWidget;
class LearnerClaim;

// One client per learner, so that one downloader drains the learner's
// queue.

// The current learner's claim, now this program's; none when another client
// holds it, which was then asked to come to the front (or, where it named
// no window, the learner was told that it runs).
std::unique_ptr<LearnerClaim> claim_current_learner();

// `main_window` keeps the claim until it goes and comes to the front when
// another client of the learner asks.
void keep_claim(QWidget* main_window, std::unique_ptr<LearnerClaim> claim);
