/*
 * Finds a function by name in a shared library, which is loaded at first use and then kept in a
 * map for later calls. One mutex is held through both the loading and the symbol lookup, so
 * threads asking for the same library do not load it twice.
 */
#include "platform/declared_function.h"

#include "platform/files.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QMutex>
#include <map>
#include <memory>

namespace platform {

namespace {

QMutex libraries_mutex;
std::map<QString, std::unique_ptr<QLibrary>> loaded_libraries;

QLibrary* load_library(const QString& library) {
    // This creates an empty slot for a new name. It stays empty when loading fails, so the next
    // call searches again.
    auto& slot = loaded_libraries[library];
    if (slot && slot->isLoaded())
        return slot.get();
    const QString file_name = QStringLiteral("lib%1.so").arg(library);
    // The current directory comes first; the program's own folder is known only once an
    // application object exists.
    QStringList folders{current_directory()};
    if (QCoreApplication::instance())
        folders << QCoreApplication::applicationDirPath() + u'/';
    for (const QString& folder : folders) {
        if (!file_exists(folder + file_name))
            continue;
        auto candidate = std::make_unique<QLibrary>(folder + file_name);
        // A file that exists but does not load does not end the search; the next folder is tried.
        if (candidate->load()) {
            slot = std::move(candidate);
            return slot.get();
        }
    }
    return nullptr;
}

} // namespace

void* resolve_declared_function(const QString& library, const char* symbol) {
    QMutexLocker lock(&libraries_mutex);
    QLibrary* loaded = load_library(library);
    if (!loaded)
        raise_runtime_error(QStringLiteral("Error opening DLL library %1 for external function %2")
                                .arg(library, QString::fromLatin1(symbol)));
    void* address = reinterpret_cast<void*>(loaded->resolve(symbol));
    if (!address)
        raise_runtime_error(QStringLiteral("Error calling external function %1 of %2")
                                .arg(QString::fromLatin1(symbol), library));
    return address;
}

} // namespace platform
