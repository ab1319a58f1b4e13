// The start-up as the player sees it: the window's first frame comes before anything it does not
// show is made (the splash, the faces under the top card), and shows the grid and the top of the
// stack; the rest is in place before the cards first move.
#include <QtTest>

#include <QFontDatabase>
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
