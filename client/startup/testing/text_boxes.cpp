// The client's text fields on the X display in $DISPLAY, pasted into by
// every route (`probe_pastes`): the text tools bar's two boxes, the new-word
// card's translation and word, the material information's name and the
// options' sample sentence, in an application folder of their own.
#include "client/app/globals.h"
#include "client/library/w_materialinfo.h"
#include "client/newwords/wsdy_newword.h"
#include "client/options/w_option.h"
#include "client/texttools/uo_temp_tool.h"
#include "platform/core/shutdown.h"
#include "platform/testing/paste_probe.h"
#include "platform/widgets/text_box.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const platform::ProgramParts parts;
    const QTemporaryDir folder;
    g_currentdir = folder.path() + u'/';
    uo_temp_tool bar(nullptr);
    wsdy_newword card;
    w_materialinfo information;
    w_option options;
    return probe_pastes({{QStringLiteral("uo_temp_tool.mle_2"), bar.mle_2},
                         {QStringLiteral("uo_temp_tool.mle_1"), bar.mle_1},
                         {QStringLiteral("wsdy_newword.mle_1"), card.mle_1},
                         {QStringLiteral("wsdy_newword.sle_1"), card.sle_1},
                         {QStringLiteral("w_materialinfo.mle_2"), information.mle_2},
                         {QStringLiteral("w_option.mle_2"), options.mle_2}});
}
