#pragma once

#include "client/exercise_mode/exercise_mode.h"
#include "client/exercise_page/exercise_page_window.h"

#include <optional>

// The lesson exercise window: the lesson's "exercise.xml" through the page
// template "exercise/index.html", which asks the questions and scores them.
// The side page's buttons finish and restart the exercise; while the window
// is open the tools bar is hidden.
class wf_exercise : public exercise_page_window {
    Q_OBJECT
  public:
    wf_exercise();

    // Tells a loaded page that answering is finished ("AnswerFinished();"). 1.
    int of_donewith();
    // Loads the page for the lesson folder again, so the exercise starts over.
    void of_restart();

  protected:
    void open() override;
    bool closequery() override;

  private:
    std::optional<study_tools_hidden> m_tools_hidden;
};
