/*
 * Puts blocking calls over the desktop's keychain, whose jobs finish asynchronously. Each call
 * builds a job on its own stack, names the entry by the service name and the key, and waits in
 * `run_job` before it reads the job's error and data. One process-wide slot owns the store in use;
 * swapping it hands the old store to the caller, so a reference from `secret_store` lives no
 * longer than that returned pointer.
 */
#include "platform/widgets/secret_store.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace platform {

namespace {

constexpr char service_name[] = "morivanta";

// Runs a keychain job to its end. The jobs report through signals, so the
// caller's thread handles events meanwhile, but no user input.
void run_job(QKeychain::Job& job) {
    // The job lives on the caller's stack, so it must not delete itself when finished; the caller
    // also reads its result after that.
    job.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

class DesktopSecretStore final : public SecretStore {
  public:
    std::optional<QString> read(const QString& key) override {
        QKeychain::ReadPasswordJob job(service_name);
        job.setKey(key);
        run_job(job);
        if (job.error() != QKeychain::NoError)
            return std::nullopt;
        return job.textData();
    }

    bool write(const QString& key, const QString& secret) override {
        QKeychain::WritePasswordJob job(service_name);
        job.setKey(key);
        job.setTextData(secret);
        run_job(job);
        return job.error() == QKeychain::NoError;
    }

    bool remove(const QString& key) override {
        QKeychain::DeletePasswordJob job(service_name);
        job.setKey(key);
        run_job(job);
        // A missing entry counts as success, so removing a key twice gives true both times.
        return job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound;
    }
};

std::unique_ptr<SecretStore>& installed() {
    // Never destroyed: it holds no state of its own.
    static auto& store = *new std::unique_ptr<SecretStore>(std::make_unique<DesktopSecretStore>());
    return store;
}

} // namespace

SecretStore& secret_store() {
    return *installed();
}

std::unique_ptr<SecretStore> set_secret_store(std::unique_ptr<SecretStore> store) {
    std::unique_ptr<SecretStore> previous = std::move(installed());
    // The move above left the slot empty; it is filled again here because `secret_store`
    // dereferences it unchecked.
    installed() = store ? std::move(store) : std::make_unique<DesktopSecretStore>();
    return previous;
}

} // namespace platform
