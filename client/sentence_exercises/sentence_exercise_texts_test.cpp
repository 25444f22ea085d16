#include "client/app/settings.h"
#include "client/app/testing/language_test_fixture.h"
#include "client/sentence_exercises/recording_practice_window.h"
#include "client/sentence_exercises/sentence_lesson.h"
#include "client/sentence_exercises/wf_followread.h"
#include "client/sentence_exercises/wf_fullread.h"
#include "client/sentence_exercises/wf_partact.h"
#include "client/sentence_exercises/wf_stens.h"
#include "client/sidepanel/control_studytree_followread.h"
#include "client/sidepanel/control_studytree_fullread.h"
#include "client/sidepanel/control_studytree_partact.h"
#include "client/sidepanel/control_studytree_stens.h"

namespace {

// The sentence exercises and their side pages read their texts from the
// language section each window names, where the check of literal lookups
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

TEST_P(SentenceExerciseTexts, CaptionEverySwitchAndButtonOfTheSidePages) {
    control_studytree_followread followread(nullptr);
    control_studytree_partact partact(nullptr);
    control_studytree_fullread fullread(nullptr);
    control_studytree_stens stens(nullptr);
    for (control_studytree_reading* page : std::initializer_list<control_studytree_reading*>{
             &followread, &partact, &fullread, &stens}) {
        page->languagechanged();
        const QString where = QString::fromLatin1(page->metaObject()->className()) + u'.';
        for (const control_checkbox* box : page->findChildren<control_checkbox*>())
            EXPECT_FALSE(box->m_text.isEmpty()) << (where + box->objectName()).toStdString();
        for (const control_button* button : page->findChildren<control_button*>())
            EXPECT_FALSE(button->button_text.isEmpty())
                << (where + button->objectName()).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, SentenceExerciseTexts, testing::Values("cn.ini", "en.ini"));

} // namespace
