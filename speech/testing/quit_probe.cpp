// Reads a sentence aloud through the speech library, loaded by name as the
// client loads it, then quits as the client does: while the sentence plays
// ("during") or once it has been heard ("after"). Its exit status is the
// program's.
#include "platform/core/shutdown.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>
#include <cstdint>
#include <dlfcn.h>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const platform::ProgramParts parts;
    QDir::setCurrent(QStringLiteral(MORIVANTA_APP_DIR));
    void* library = dlopen(VOCALITH_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL);
    using Speak = std::int32_t (*)(const char16_t*);
    const auto speak = library ? reinterpret_cast<Speak>(dlsym(library, "NS_SpeakText")) : nullptr;
    if (!speak)
        return 2;
    // Some seconds long, so that it is heard before the quit during it, even
    // at a sink that mixes far ahead.
    speak(u"我们每天早上七点起床。我们每天早上七点起床。我们每天早上七点起床。");
    const bool during = QCoreApplication::arguments().value(1) == QStringLiteral("during");
    QTimer::singleShot(during ? 3000 : 15000, &application, &QCoreApplication::quit);
    return QCoreApplication::exec();
}
