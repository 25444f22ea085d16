#pragma once

#include "platform/widgets/secret_store.h"

#include <QMap>
#include <QString>
#include <memory>

namespace testing_support {

// Keeps secrets in memory instead of the desktop's store, for its lifetime.
// Made unavailable, it fails every call as a desktop without a store does.
class MemorySecrets {
  public:
    enum class Store { Available, Missing };
    explicit MemorySecrets(Store store = Store::Available);
    ~MemorySecrets();

    const QMap<QString, QString>& kept() const { return *kept_; }
    void keep(const QString& key, const QString& secret) { kept_->insert(key, secret); }

  private:
    std::shared_ptr<QMap<QString, QString>> kept_;
    std::unique_ptr<platform::SecretStore> previous_;
};

} // namespace testing_support
