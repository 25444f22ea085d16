/*
 * Replaces the program's secret store with one backed by a map, and puts the previous one back at
 * the end. Store and MemorySecrets share that map, so the program reads what a test keeps and the
 * test sees what the program writes. Nested MemorySecrets must end in reverse order, or the wrong
 * store is left in place.
 */
#include "platform/testing/memory_secret_store.h"

namespace testing_support {

namespace {

class MemoryStore final : public platform::SecretStore {
  public:
    MemoryStore(std::shared_ptr<QMap<QString, QString>> kept, bool available)
        : kept_(std::move(kept)), available_(available) {}

    std::optional<QString> read(const QString& key) override {
        if (!available_ || !kept_->contains(key))
            return std::nullopt;
        return kept_->value(key);
    }
    bool write(const QString& key, const QString& secret) override {
        if (available_)
            kept_->insert(key, secret);
        return available_;
    }
    // Removing a key that is not there still succeeds.
    bool remove(const QString& key) override {
        if (available_)
            kept_->remove(key);
        return available_;
    }

  private:
    std::shared_ptr<QMap<QString, QString>> kept_;
    bool available_;
};

} // namespace

MemorySecrets::MemorySecrets(Store store)
    : kept_(std::make_shared<QMap<QString, QString>>()),
      previous_(platform::set_secret_store(
          std::make_unique<MemoryStore>(kept_, store == Store::Available))) {}

MemorySecrets::~MemorySecrets() {
    platform::set_secret_store(std::move(previous_));
}

} // namespace testing_support
