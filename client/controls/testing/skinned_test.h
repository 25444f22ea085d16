#pragma once

#include "client/app/testing/app_test_fixture.h"
#include "client/controls/control_button.h"
#include "client/controls/control_button2state.h"
#include "client/controls/control_picbutton.h"
#include "client/controls/window_drag.h"
#include "platform/widgets/window.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QWindow>
#include <memory>
#include <vector>

// A window that puts hovered buttons back over its background, as the
// client's windows do.
class host_window : public platform::Window {
  protected:
    void mousemove(const platform::MouseMessage&) override {
        con_clear_button_movefocus();
        con_clear_button2state_movefocus();
        con_clear_picbutton_movefocus();
    }
};

// A fresh application folder holding the built skin, and a shown host window.
class SkinnedTest : public AppFolderTest {
  protected:
    SkinnedTest() {
        const QDir built(QStringLiteral(MORIVANTA_SKIN_DIR));
        QDir().mkpath(folder.file(QStringLiteral("skin")));
        for (const QString& name : built.entryList(QDir::Files))
            QFile::copy(built.filePath(name), folder.file(QStringLiteral("skin/") + name));
        host.resize(400, 300);
        host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    // The file name a picture path ends with.
    static QString file_of(const QString& path) { return path.section(u'/', -1); }

    host_window host;
};

using Drag = std::pair<QWindow*, Qt::Edges>; // a move has no edges

// Records the drags started instead of starting them, while it lives.
class RecordedDrags {
  public:
    RecordedDrags() : previous_(set_system_drags(std::make_unique<Recorder>(started_))) {}
    ~RecordedDrags() { set_system_drags(std::move(previous_)); }
    const std::vector<Drag>& started() const { return *started_; }

  private:
    class Recorder final : public SystemDrags {
      public:
        explicit Recorder(std::shared_ptr<std::vector<Drag>> started) : started_(started) {}
        void move(QWindow& window) override { started_->emplace_back(&window, Qt::Edges()); }
        void resize(QWindow& window, Qt::Edges edges) override {
            started_->emplace_back(&window, edges);
        }

      private:
        std::shared_ptr<std::vector<Drag>> started_;
    };

    std::shared_ptr<std::vector<Drag>> started_ = std::make_shared<std::vector<Drag>>();
    std::unique_ptr<SystemDrags> previous_;
};
