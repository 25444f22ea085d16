#pragma once

#include <QString>
#include <functional>

// What an exercise window asks of the study window around it while it is
// open. The exercise windows reach the study window only through these
// calls, so their library needs no link to the study library: the study
// window installs calls that reach it (and do nothing once it is gone), and
// a test installs its own to see each call. Until then each call does
// nothing and answers false.
struct exercise_mode_calls {
    std::function<bool()> hide_study_tools;
    std::function<void(bool visible)> restore_study_tools;
    std::function<void(const QString& mode)> show_study_side_page;
    std::function<bool(const QString& conid)> study_content_shown;
    std::function<void(const QString& txt)> pass_selected_text;
};

// Installs `calls`, each of which must be set, and returns the previous
// ones for the installer to put back.
exercise_mode_calls set_exercise_mode_calls(exercise_mode_calls calls);

// Hides the study client's tools bar while it lives, for an exercise that
// needs the bar's room, and gives the bar back the visibility it had when it
// goes. A window holds one from its opening to its closing.
class study_tools_hidden {
  public:
    study_tools_hidden();
    ~study_tools_hidden();
    study_tools_hidden(const study_tools_hidden&) = delete;
    study_tools_hidden& operator=(const study_tools_hidden&) = delete;

  private:
    const bool visible_;
};

// Has the side panel show the page of a study mode; the empty text gives the
// study page back.
void show_study_side_page(const QString& mode);
// The study window's content switch that shows traditional characters.
constexpr const char* traditional_switch = "jianfanhuhuan";
// The study modes by the names the study window opens their exercise windows
// with and the side panel shows their pages by.
namespace study_mode {
constexpr const char* fullread = "fullread";
constexpr const char* followread = "followread";
constexpr const char* partact = "partact";
constexpr const char* stens = "stens";
constexpr const char* syntax = "syntax";
constexpr const char* nwordgame = "nwordgame";
constexpr const char* exercise = "exercise";
} // namespace study_mode
// Whether the study window's content switch `conid` is on.
bool study_content_shown(const QString& conid);
// Hands text selected in an exercise page to the study window, whose tools
// bar applies the selection action the learner chose.
void pass_selected_text(const QString& txt);
