/*
 * Drives the wave control through recording, stopping and playing inside a small host window, with
 * a fake microphone and speaker in place of devices. The control's events change the host's label
 * and the waveform's colour, and the test waits on those changes before each next step. Counting
 * pixels of each colour then shows which state was drawn.
 */
#include "wavectl/sonarik.h"

#include "platform/testing/event_wait.h"
#include "platform/testing/fake_microphone.h"
#include "platform/testing/fake_speaker.h"

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>
#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// A spoken-like sound: a tone whose loudness rises and falls in syllables.
QByteArray voice_blocks(int blocks) {
    // A block of 16384 bytes holds 8192 samples, so 20 blocks give 163840 samples, about 3.7
    // seconds.
    const int samples = blocks * Sonarik::block_bytes / 2;
    QByteArray bytes(samples * 2, '\0');
    for (int i = 0; i < samples; ++i) {
        const double t = i / 44100.0;
        // The squared sine peaks 2.5 times a second, first at 0.2 s. The second factor stays
        // between 0.1 and 0.7, so samples stay within 14000 and fit 16 bits.
        const double envelope = std::pow(std::sin(M_PI * t * 2.5), 2) * (0.4 + 0.3 * std::sin(t));
        const auto sample = static_cast<qint16>(20000 * envelope * std::sin(2 * M_PI * 180 * t));
        qToLittleEndian(sample, bytes.data() + 2 * i);
    }
    return bytes;
}

constexpr long rgb(int red, int green, int blue) {
    return red + 256 * green + 65536 * blue;
}

// Counts exact matches only; a pixel blended with the background does not count.
int pixels_in(const QImage& image, QColor color) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == color;
    return count;
}

// A host as the exercise windows are: a status line over the control, whose
// colours follow the skin and whose line shows what runs. The sound shows as
// it is recorded, and again in the playing colour; the picture of both is
// kept for a look.
TEST(SonarikDemo, ShowsTheSoundAsItIsRecordedAndAsItPlaysBack) {
    // The fakes are declared before the host, so they outlive the control, which the host deletes
    // as its child.
    testing_support::FakeSpeaker speaker;
    testing_support::FakeMicrophone microphone;
    QWidget host;
    host.setStyleSheet(QStringLiteral("background: #eef3f7;"));
    auto* layout = new QVBoxLayout(&host);
    auto* status = new QLabel(&host);
    status->setStyleSheet(QStringLiteral("font: bold 12px; color: #27445c;"));
    auto* control = new Sonarik(&host, SonarikDevices{speaker.factory(), microphone.factory()});
    control->setFixedSize(420, 120);
    layout->addWidget(status);
    layout->addWidget(control);
    control->SetBackWearColor(rgb(30, 64, 96), rgb(4, 12, 24));
    QObject::connect(control, &Sonarik::RecStart, [&] {
        status->setText(QStringLiteral("Recording..."));
        control->setlinecolor(rgb(255, 96, 64));
    });
    QObject::connect(control, &Sonarik::RecStop,
                     [&] { status->setText(QStringLiteral("Recorded: press play to listen")); });
    QObject::connect(control, &Sonarik::ReadStart, [&] {
        status->setText(QStringLiteral("Playing your recording"));
        control->setlinecolor(rgb(96, 255, 128));
    });
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));

    control->RECstart();
    // The input may open only after RECstart has returned, so the sound is handed over once it is
    // open.
    ASSERT_TRUE(testing_support::wait_for([&] { return microphone.is_open(); }));
    ASSERT_TRUE(microphone.capture(voice_blocks(20)));
    ASSERT_TRUE(testing_support::wait_for([&] { return control->GetLength() == 20 * 8192; }));
    const QImage recording = host.grab().toImage();
    // More than 210 matching pixels are needed at a width of 420.
    EXPECT_GT(pixels_in(control->grab().toImage(), QColor(255, 96, 64)), control->width() / 2);
    control->RECstop();
    ASSERT_TRUE(testing_support::wait_for([&] { return status->text().startsWith("Recorded"); }));
    control->play();
    // The ReadStart handler sets text and colour in one go, so once the text shows, the new colour
    // is set too.
    ASSERT_TRUE(testing_support::wait_for([&] { return status->text().startsWith("Playing"); }));
    const QImage playing = host.grab().toImage();
    const QImage played = control->grab().toImage();
    EXPECT_GT(pixels_in(played, QColor(96, 255, 128)), control->width() / 2);
    // The whole waveform takes the new colour, with nothing left from the recording.
    EXPECT_EQ(pixels_in(played, QColor(255, 96, 64)), 0);
    control->stop();

    QImage shot(recording.width(), recording.height() * 2, QImage::Format_RGB32);
    QPainter painter(&shot);
    painter.drawImage(0, 0, recording);
    painter.drawImage(0, recording.height(), playing);
    // Ends painting before the image is saved, as the painter would otherwise still be active on
    // it.
    painter.end();
    ASSERT_TRUE(QDir().mkpath(MORIVANTA_ARTIFACTS_DIR));
    EXPECT_TRUE(shot.save(QStringLiteral(MORIVANTA_ARTIFACTS_DIR "/sonarik_demo.png")));
}

} // namespace
