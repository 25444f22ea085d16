#include "client/app/settings.h"
#include "client/app/testing/language_test_fixture.h"
#include "client/sentence_exercises/recording_practice_window.h"
#include "client/sentence_exercises/sentence_lesson.h"
#include "client/sentence_exercises/wf_followread.h"
#include "client/sentence_exercises/wf_fullread.h"
#include "client/sentence_exercises/wf_partact.h"
#include "client/sentence_exercises/wf_stens.h"

namespace {

// The sentence exercises read their texts from the language section each
// window names, where the check of literal lookups
// does not see them: every text is in both delivered languages.
using SentenceExerciseTexts = DeliveredLanguageTest;

TEST_P(SentenceExerciseTexts, AreInEveryWindowsSection) {
    QStringList missing;
    const auto expect_text = [&missing](const char* section, const char* key) {
        if (getlanguagevalue(section, key).isEmpty())
            missing << QStringLiteral("[%1] %2").arg(section, key);
    };
    for (const char* section : {wf_followread::language_section, wf_partact::language_section})
        for (const char* key : recording_practice_window::practice_text_keys)
            expect_text(section, key);
    for (const char* section : {wf_followread::language_section, wf_partact::language_section,
                                wf_fullread::language_section, wf_stens::language_section})
        expect_text(section, page_failure_text_key);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, SentenceExerciseTexts, testing::Values("cn.ini", "en.ini"));

} // namespace
