#pragma once

#include "client/study/w_study.h"
#include "platform/testing/event_wait.h"

#include <QPointer>

// Closes the open study window, if any; whether it has gone, not only
// closed: its tools bar reads the dictionary on a thread that ends with it.
[[nodiscard]] inline bool close_study_window() {
    const QPointer<w_study> study = global_window<w_study>();
    if (!study)
        return true;
    study->close();
    return testing_support::wait_for([&] { return study.isNull(); });
}
