#pragma once

#include "client/controls/testing/skinned_test.h"
#include "client/sidepanel/control_studytree_calls.h"
#include "platform/testing/test_support.h"

// The study window's side of the panel's calls, recorded as one line each,
// and the dictionary the test gives.
class RecordedStudyCalls {
  public:
    RecordedStudyCalls()
        : previous_(set_studytree_calls({
              .action_functions = [this](const QString& f) { calls << "action_functions " + f; },
              .setcontentstate =
                  [this](const QString& t, const QString& s) {
                      calls << "setcontentstate " + t + " " + s;
                  },
              .of_open_onlinechat = [this] { calls << "of_open_onlinechat"; },
              .open_write = [this] { calls << "open w_write"; },
              .open_syntaxlibrary = [this] { calls << "open wf_syntaxlibrary"; },
              .dictionary = [this] { return dictionary; },
              .play_movie = [this](const QString& text) { calls << "play_movie " + text; },
          })) {}
    ~RecordedStudyCalls() { set_studytree_calls(std::move(previous_)); }

    QStringList calls;
    // What the panel's dictionary search looks in.
    const lookup_table* dictionary = nullptr;

  private:
    studytree_calls previous_;
};

using testing_support::HandTimings;

// A skinned host window tall enough for the whole panel, with the panel's
// calls recorded and its timings ticked by hand.
class StudyPanelTest : public SkinnedTest {
  protected:
    StudyPanelTest() { host.resize(400, 600); }

    RecordedStudyCalls recorded;
    HandTimings hand_timings;
};
