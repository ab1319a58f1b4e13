// The start-up as the player sees it: the window's first frame comes before anything it does not
// show is made (the splash, the faces under the top card), and shows the grid and the top of the
// stack; the rest is in place before the cards first move.
#include <QtTest>

#include <QFontDatabase>
#include <QLabel>
#include <QPainter>

#include "CardFaces.h"
#include "FrmAbout.h"
#include "GameDriver.h"

using namespace quindro;
using driver::Game;

namespace {

QImage Face(int picture)
{
    static const SuitImages seme = MakeSuitImages();
    Canvas canvas(71, 96, Qt::white);
    canvas.setFont(services::Font("Courier New", 14.25, true));
    DrawCard(canvas, seme, int16_t(picture % 8 + 1), int16_t(picture / 8 + 1));
    return canvas.snapshot();
}

// Runs a step on each paint of a widget.
class PaintHook : public QObject
{
public:
    PaintHook(QWidget* widget, std::function<void()> step) : m_step(std::move(step))
    {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_step();
        return false;
    }

private:
    std::function<void()> m_step;
};

// Notes, in order, the table's first paint and the first sign of the splash being built.
class StartUpOrder : public QObject
{
public:
    explicit StartUpOrder(frmMain& w) : m_w(w) { qApp->installEventFilter(this); }
    ~StartUpOrder() override { qApp->removeEventFilter(this); }

    QStringList order;
    int facesDrawnAtFirstPaint = -1;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!order.contains("paint") && watched == m_w.picTable().viewport() &&
            event->type() == QEvent::Paint) {
            order << "paint";
            facesDrawnAtFirstPaint = 0;
            for (int c = 0; c < 32; ++c)
                facesDrawnAtFirstPaint += m_w.imgCard(c).canvas().image() == Face(c);
        }
        if (!order.contains("splash") && qobject_cast<FrmAbout*>(watched))
            order << "splash";
        return false;
    }

private:
    frmMain& m_w;
};

// The font files the process has mapped, as FreeType maps them to draw in them.
QSet<QString> MappedFontFiles()
{
    QFile maps("/proc/self/maps");
    QSet<QString> files;
    if (!maps.open(QIODevice::ReadOnly))
        return files;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const int path = line.indexOf('/');
        if (path >= 0 && line.contains("/fonts/"))
            files << QString::fromLocal8Bit(line.mid(path));
    }
    return files;
}

} // namespace

class TestStartUp : public QObject
{
    Q_OBJECT

private slots:
    void firstFrameComesBeforeWhatItDoesNotShow()
    {
        Game g;
        StartUpOrder seen(*g.w);
        QImage tableUnderSplash;
        QList<int> wrongFaces;
        g.onSplash = [&] {
            tableUnderSplash = g.w->picTable().viewport()->grab().toImage();
            for (int c = 0; c < 32; ++c)
                if (g.w->imgCard(c).canvas().image() != Face(c))
                    wrongFaces << c;
        };
        g.script.when([&] { return g.Circling(); },
                      [&] {
                          g.answers = {services::Answer::Yes};
                          g.w->close();
                      });
        g.w->Form_Load();
        QVERIFY(g.ended);

        QCOMPARE(seen.order, QStringList({"paint", "splash"}));
        // Only the eight of hearts, on top of the stack, is drawn for the first frame.
        QCOMPARE(seen.facesDrawnAtFirstPaint, 1);
        // By the splash every face is drawn; nothing has moved, and the table shows the grid
        // and the top of the stack at (24, 146), as in the first frame.
        QCOMPARE(wrongFaces, QList<int>());
        QCOMPARE(tableUnderSplash.copy(24, 146, 71, 96), Face(31));
        QCOMPARE(tableUnderSplash.pixel(5, 5), qRgb(0, 128, 0));
        QCOMPARE(tableUnderSplash.pixel(10, 0), qRgb(0, 0, 0)); // a line of the grid
        QCOMPARE(tableUnderSplash.pixel(24 + 71 + 2, 146 + 5), qRgb(0, 128, 0));
    }

    // Once the splash has closed nothing of it is held: its pictures belong to nobody else, and
    // the font files only its texts were drawn in are no longer mapped.
    void theSplashLeavesNothingBehind()
    {
        Game g;
        QSet<QString> atFirstPaint, duringSplash, circling;
        PaintHook firstPaint(g.w->picTable().viewport(), [&] {
            if (atFirstPaint.isEmpty())
                atFirstPaint = MappedFontFiles();
        });
        QList<QPixmap> pictures;
        QImage background;
        g.onSplash = [&] {
            duringSplash = MappedFontFiles();
            const auto* about = g.w->findChild<FrmAbout*>();
            QVERIFY(about);
            for (const QLabel* label : about->findChildren<QLabel*>())
                if (!label->pixmap().isNull())
                    pictures << label->pixmap();
            background = about->background();
        };
        g.script.when([&] { return g.Circling(); },
                      [&] {
                          circling = MappedFontFiles();
                          g.answers = {services::Answer::Yes};
                          g.w->close();
                      });
        g.w->Form_Load();
        QVERIFY(g.ended);

        QCOMPARE(pictures.size(), 6); // the logo and five decorative pictures
        for (const QPixmap& picture : pictures)
            QVERIFY(picture.isDetached());
        QVERIFY(!background.isNull());
        QVERIFY(background.isDetached());
        const QSet<QString> splashOnly = duringSplash - atFirstPaint;
        QVERIFY2(!splashOnly.isEmpty(), "the splash drew in fonts of its own");
        QCOMPARE(circling & splashOnly, QSet<QString>());
    }

    // The window's fonts are asked for by an installed name, to spare fontconfig's search for a
    // missing one: the font drawn must stay the one Qt picks for the designed family.
    void aDesignedFamilyGivesTheFontQtWouldPick_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::newRow("the window's") << "Tahoma" << false << false;
        QTest::newRow("the title's") << "Tahoma" << true << true;
        QTest::newRow("the faces'") << "Courier New" << true << false;
        QTest::newRow("the splash's") << "Verdana" << false << false;
        QTest::newRow("an installed one") << "DejaVu Sans" << false << false;
        QTest::newRow("in another case") << "dejavu sans" << false << false;
        QTest::newRow("one nobody has") << "Quindro Missing Sans" << false << false;
    }
    void aDesignedFamilyGivesTheFontQtWouldPick()
    {
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFont asked = services::Font(family, 8.25, bold, italic);
        QFont designed(asked);
        designed.setFamily(family);
        const QFontInfo drawn(asked), wanted(designed);
        QCOMPARE(drawn.family(), wanted.family());
        QCOMPARE(drawn.styleName(), wanted.styleName());
        QCOMPARE(drawn.pixelSize(), wanted.pixelSize());
        if (QFontDatabase::hasFamily(family))
            QCOMPARE(services::InstalledFamily(family), family);
        // The same glyphs, pixel for pixel.
        auto text = [](const QFont& font) {
            QImage image(160, 30, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter p(&image);
            p.setFont(font);
            p.setPen(Qt::black);
            p.drawText(2, 22, "Nuova Partita 8");
            return image;
        };
        QCOMPARE(text(asked), text(designed));
    }
};

QTEST_MAIN(TestStartUp)
#include "tst_startup.moc"
