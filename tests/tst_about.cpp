#include <QtTest>

#include <QLabel>
#include <QPushButton>

#include "FrmAbout.h"
#include "Gradient.h"
#include "RoundCorners.h"
#include "Services.h"
#include "SplashMode.h"

using namespace quindro;

Q_DECLARE_METATYPE(std::optional<Channels>)

class TestAbout : public QObject
{
    Q_OBJECT

private slots:
    void init() { SplashMode = false; }
    void cleanup()
    {
        services::testing::SetUrlOpener({});
        SplashMode = false;
    }

    void roundedOutlineCoversTheLastColumnAndRow()
    {
        const QRegion r = RoundedRegion(0, 0, 408, 242, 10, 10);
        QVERIFY(!r.contains(QPoint(0, 0)));
        QVERIFY(!r.contains(QPoint(407, 0)));
        QVERIFY(!r.contains(QPoint(0, 241)));
        QVERIFY(r.contains(QPoint(406, 120)));
        QVERIFY(r.contains(QPoint(200, 240)));
        QVERIFY(r.contains(QPoint(5, 0)));
        QVERIFY(r.contains(QPoint(0, 5)));
        QVERIFY(!r.contains(QPoint(1, 0)));
        QVERIFY(r.contains(QPoint(2, 2)));
        QVERIFY(!r.contains(QPoint(408, 120)));
        QCOMPARE(r.boundingRect(), QRect(0, 0, 408, 242));
    }

    void windowAndButtonAreRounded()
    {
        FrmAbout about(nullptr);
        QCOMPARE(about.size(), QSize(407, 241));
        QCOMPARE(about.mask(), RoundedRegion(0, 0, 408, 242, 10, 10));
        QCOMPARE(about.Command1().mask(), RoundedRegion(0, 0, 74, 26, 10, 10));
        QCOMPARE(about.Command1().text(), QString("Continua"));
        QVERIFY(about.windowFlags() & Qt::FramelessWindowHint);
    }

    void colorToChannels_data()
    {
        QTest::addColumn<quint32>("color");
        QTest::addColumn<std::optional<Channels>>("channels");
        QTest::newRow("pale blue")
            << quint32(Rgb(240, 250, 255))
            << std::optional<Channels>(Channels{240 * 256, 250 * 256, 255 * 256});
        QTest::newRow("stored value 16775930")
            << quint32(16775930)
            << std::optional<Channels>(Channels{250 * 256, 250 * 256, 255 * 256});
        QTest::newRow("black pads to six digits")
            << quint32(0) << std::optional<Channels>(Channels{0, 0, 0});
        QTest::newRow("pure red") << quint32(255)
                                  << std::optional<Channels>(Channels{0xFF00, 0, 0});
        QTest::newRow("unknown system colour fails")
            << quint32(SystemColor(0x7E)) << std::optional<Channels>{};
        QTest::newRow("beyond 24 bits fails") << quint32(0x01000000) << std::optional<Channels>{};
    }
    void colorToChannels()
    {
        QFETCH(quint32, color);
        QFETCH(std::optional<Channels>, channels);
        QCOMPARE(ColorToChannels(color), channels);
    }

    void systemColoursTranslate()
    {
        const QColor base = QApplication::palette().color(QPalette::Base);
        QCOMPARE(RealColor(SystemColor(0x05)), int64_t(Rgb(base.red(), base.green(), base.blue())));
        QCOMPARE(RealColor(SystemColor(0x7E)), int64_t(-1));
    }

    void gradientCorners()
    {
        FrmAbout about(nullptr);
        const QImage bg = about.background();
        QCOMPARE(bg.size(), QSize(407, 241));
        for (int x = 0; x < 407; x += 29)
            QCOMPARE(bg.pixel(x, 0), qRgb(255, 255, 255));
        QCOMPARE(bg.pixel(0, 240), qRgb(240, 250, 255));
        QCOMPARE(bg.pixel(406, 240), qRgb(250, 250, 255));
        // Halfway down the left edge lies on triangle (0, 2, 3): half of the bottom-left colour.
        const QColor mid = bg.pixelColor(0, 120);
        QVERIFY(qAbs(mid.red() - 248) <= 1);
    }

    void gradientIsTwoLinearTriangles()
    {
        QImage img(100, 100, QImage::Format_RGB32);
        img.fill(Qt::black);
        const Channels w{0xFF00, 0xFF00, 0xFF00}, k{0, 0, 0};
        // Top-left and bottom-right white, the others black: along the diagonal it stays white.
        GradientQuad(img, 0, 0, 100, 100, {w, k, w, k});
        QCOMPARE(img.pixel(50, 50), qRgb(255, 255, 255));
        QCOMPARE(img.pixel(99, 0), qRgb(3, 3, 3));
        // Inside triangle (0, 1, 2) at (75, 25): weights 0.25, 0.5, 0.25 -> half white.
        QVERIFY(qAbs(img.pixelColor(75, 25).red() - 128) <= 1);
    }

    void splashClosesItselfOnce()
    {
        SplashMode = true;
        FrmAbout about(nullptr);
        QVERIFY(about.tmrExit().isRunning());
        QCOMPARE(about.tmrExit().interval(), 2000);
        QSignalSpy ticks(&about.tmrExit(), &Timer::tick);
        QElapsedTimer clock;
        clock.start();
        about.show();
        QTRY_VERIFY_WITH_TIMEOUT(!about.isVisible(), 4000);
        QVERIFY2(clock.elapsed() >= 1900, qPrintable(QString::number(clock.elapsed())));
        QTest::qWait(2200);
        QCOMPARE(ticks.count(), 1);
        QVERIFY(!about.tmrExit().isRunning());
    }

    void aboutBoxStaysUntilContinua()
    {
        FrmAbout about(nullptr);
        QVERIFY(!about.tmrExit().isRunning());
        about.show();
        QTest::qWait(50);
        QVERIFY(about.isVisible());
        QTest::mouseClick(&about.Command1(), Qt::LeftButton);
        QVERIFY(!about.isVisible());
    }

    void linksOpenThroughTheDesktop()
    {
        QList<QUrl> opened;
        services::testing::SetUrlOpener([&](const QUrl& url) { opened << url; });
        FrmAbout about(nullptr);
        about.show();
        about.Label1().setText("someone@example.org");
        QTest::mouseClick(&about.Label1(), Qt::LeftButton);
        QTest::mouseClick(&about.Label4(), Qt::LeftButton);
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened[0].toString(), QString("mailto:someone@example.org"));
        QCOMPARE(opened[1].scheme(), QString("https"));
        QVERIFY(opened[1].toString().contains(about.Label4().text()));
    }

    void centredOnItsOwner()
    {
        QWidget owner;
        owner.setGeometry(100, 100, 800, 600);
        FrmAbout about(&owner);
        QCOMPARE(about.geometry().center(), owner.geometry().center());
    }
};

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
