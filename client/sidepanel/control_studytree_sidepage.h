#pragma once

#include "platform/widgets/control.h"
#include "platform/widgets/runtime_color.h"

// The blue of the exercises' own side pages.
constexpr long sidepage_color = rgb_color(147, 182, 219);

// The side page of an exercise, as far as the panel uses it: shown in place
// of the study page while the exercise window is open, and put back to its
// start each time it is shown. Each exercise's page derives from it.
class control_studytree_sidepage : public platform::Control {
    Q_OBJECT
  public:
    explicit control_studytree_sidepage(QWidget* parent);

    // Puts the page's switches and buttons back to their start values.
    virtual void of_reset() { emit reset(); }
    virtual void languagechanged() {}
    virtual void interfacechanged() {}

  signals:
    // The page has been put back to its start.
    void reset();
};
