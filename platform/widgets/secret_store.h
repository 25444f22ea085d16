#pragma once

#include <QString>
#include <memory>
#include <optional>

namespace platform {

// The desktop's store of secrets (passwords), by key. Where the desktop has
// no store, every call fails: nothing is read and nothing is kept.
class SecretStore {
  public:
    virtual ~SecretStore() = default;
    // The secret kept under `key`; nothing when there is none or no store.
    virtual std::optional<QString> read(const QString& key) = 0;
    // True when the store now keeps `secret` under `key`.
    virtual bool write(const QString& key, const QString& secret) = 0;
    // True when the store keeps nothing under `key` afterwards.
    virtual bool remove(const QString& key) = 0;
};

// The store in use: the desktop's Secret Service unless a test put another
// in place.
SecretStore& secret_store();

// Installs `store` (nullptr restores the desktop's) and returns the old one.
std::unique_ptr<SecretStore> set_secret_store(std::unique_ptr<SecretStore> store);

} // namespace platform
