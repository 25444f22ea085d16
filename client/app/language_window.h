#pragma once

// A window that shows interface texts. The language list tells the open ones
// to take their texts again when the learner picks another language.
class language_window {
  public:
    virtual void languagechanged() = 0;

  protected:
    ~language_window() = default;
};
