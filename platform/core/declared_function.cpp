#include "platform/core/declared_function.h"

#include "platform/core/files.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QMutex>
#include <map>
#include <memory>

namespace platform {

namespace {

// Never destroyed, nor the libraries unloaded: a library's code may still
// run on one of its threads after main.
QMutex& libraries_mutex = *new QMutex;
auto& loaded_libraries = *new std::map<QString, std::unique_ptr<QLibrary>>;

// Only the program's own folder is searched. The current folder is the
// application folder, which may hold files the program did not bring, and
// loading a library runs its code.
QLibrary* load_library(const QString& library) {
    auto& slot = loaded_libraries[library];
    if (slot && slot->isLoaded())
        return slot.get();
    if (!QCoreApplication::instance())
        return nullptr;
    const QString path =
        QCoreApplication::applicationDirPath() + QStringLiteral("/lib%1.so").arg(library);
    if (!file_exists(path))
        return nullptr;
    auto candidate = std::make_unique<QLibrary>(path);
    if (!candidate->load())
        return nullptr;
    slot = std::move(candidate);
    return slot.get();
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
