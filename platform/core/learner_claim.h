#pragma once

#include "platform/core/window_messages.h"

#include <QByteArray>
#include <QString>

// One client per learner. The first client of a learner claims the
// learner's folder for as long as it runs (a lock the system lets go with
// the program, in the file `user_folder_names::client_claim`) and names there
// a window of its own; a second client of the same learner asks that window
// to come to the front instead of running beside it, since both would start
// a downloader on the same queue.
class LearnerClaim {
  public:
    // The message the named window gets when another client asks it to
    // come to the front.
    static constexpr unsigned to_front_message = wm_user + 77;

    // Claims the user's folder `user_folder`.
    explicit LearnerClaim(const QString& user_folder);
    ~LearnerClaim();
    LearnerClaim(const LearnerClaim&) = delete;
    LearnerClaim& operator=(const LearnerClaim&) = delete;

    // Whether this program holds the claim.
    bool held() const { return fd_ >= 0; }
    // Where held: names the window `handle`, which takes other programs'
    // messages with `token`; false when the file could not be written.
    bool name_window(WindowHandle handle, const QByteArray& token);
    // Where not held: asks the holder's window to come to the front; false
    // when it named none or it is gone.
    bool bring_holder_to_front() const;

  private:
    const QString file_;
    int fd_ = -1;
};
