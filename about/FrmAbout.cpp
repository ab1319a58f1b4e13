#include "FrmAbout.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QUrl>

#include "Artwork.h"
#include "Gradient.h"
#include "LinkLabel.h"
#include "Maker.h"
#include "PlainButton.h"
#include "ReadingOrder.h"
#include "RoundCorners.h"
#include "Services.h"
#include "Timings.h"

namespace quindro {

namespace {

const QColor Blue(0, 0, 255);
const QColor Grey(128, 128, 128);
// The texts, lines and caption the design leaves in the desktop's default colours lie on the
// window's own light background and button face: they keep the colours of a light desktop,
// whatever colour scheme the player's desktop has. A dark scheme's light text there is unreadable.
const QColor DesignText(0, 0, 0);

struct LabelSpec
{
    const char* name;
    QRect geometry;
    QString caption;
    double points;
    bool bold;
    bool underline;
    QColor color; // invalid: the design's default text colour
};

} // namespace

void JumpURL(const QString& URL)
{
    services::OpenUrl(QUrl(URL));
}

FrmAbout::FrmAbout(QWidget* owner, bool SplashMode)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), m_tmrExit(timings::SplashMs)
{
    setObjectName("FrmAbout");
    setFixedSize(Width, Height);
    BuildControls();
    connect(&m_tmrExit, &Timer::tick, this, &FrmAbout::tmrExit_Timer);
    Form_Load(SplashMode);
    CentreOnOwner(owner);
}

void FrmAbout::BuildControls()
{
    const std::vector<LabelSpec> labels{
        {"Label6", {224, 0, 169, 17}, "Carte che volano", 9.75, true, false, Blue},
        {"Label7", {240, 24, 169, 17}, "Solitari animati", 9.75, true, false, Blue},
        {"Label8", {240, 48, 169, 17}, "Gratis per tutti", 9.75, true, false, Blue},
        {"Label5", {16, 80, 188, 17}, "Dal nostro tavolo verde:", 8.25, true, false, {}},
        {"Label5", {16, 104, 81, 17}, "Novita:", 8.25, true, false, {}},
        {"Label5", {264, 80, 49, 17}, "Quindro", 8.25, false, false, {}},
        {"Label5", {312, 104, 73, 25}, "Mazzi nuovi", 8.25, false, false, {}},
        {"Label5", {240, 128, 33, 17}, "e poi", 8.25, false, false, {}},
        {"Label5",
         {16, 120, 169, 33},
         "Un solitario da giocare con calma, una mossa alla volta.",
         8.25,
         false,
         false,
         {}},
        {"Label3", {65, 163, 33, 17}, "Web:", 8.25, true, false, Grey},
        {"Label4", {105, 163, 76, 17}, maker::WebCaption, 8.25, false, true, Blue},
        {"Label2", {77, 184, 49, 17}, "E-Mail:", 8.25, true, false, Grey},
        {"Label1", {133, 184, 78, 17}, maker::Email, 8.25, false, true, Blue},
    };
    for (const LabelSpec& spec : labels) {
        QLabel* label = nullptr;
        if (spec.name == QLatin1String("Label4"))
            label = m_label4 = new LinkLabel(spec.caption, this);
        else if (spec.name == QLatin1String("Label1"))
            label = m_label1 = new LinkLabel(spec.caption, this);
        else
            label = new QLabel(spec.caption, this);
        label->setObjectName(spec.name);
        label->setTextFormat(Qt::PlainText);
        label->setGeometry(spec.geometry);
        label->setFont(services::Font("Verdana", spec.points, spec.bold, false, spec.underline));
        label->setWordWrap(spec.geometry.height() > 17);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, spec.color.isValid() ? spec.color : DesignText);
        label->setPalette(pal);
    }
    for (QLabel* link : {m_label4, m_label1}) {
        // The addresses are longer than their designed boxes in the substitute font.
        link->resize(std::max(link->width(), link->sizeHint().width()), link->height());
    }
    connect(m_label4, &LinkLabel::activated, this, &FrmAbout::Label4_Click);
    connect(m_label1, &LinkLabel::activated, this, &FrmAbout::Label1_Click);

    // The pictures are named, in the window's own Italian, for whoever cannot see them.
    auto picture = [this](const char* name, QRect geometry, const QPixmap& pixmap,
                          const QString& spoken) {
        auto* image = new QLabel(this);
        image->setObjectName(name);
        image->setGeometry(geometry);
        image->setPixmap(pixmap);
        image->setAccessibleName(spoken);
    };
    picture("Image1", {0, 0, 250, 76}, MakerLogo(), "Logo di " + maker::Name);
    picture("Image3", {280, 99, 32, 32}, DecorativeIcon(3, 32), "Carta di cuori");
    picture("Image4", {224, 72, 32, 32}, DecorativeIcon(1, 32), "Carta di picche");
    picture("Image5", {200, 120, 32, 32}, DecorativeIcon(2, 32), "Carta di quadri");
    // Below the lower line only 24 pixels are left of the window: the club is drawn that high,
    // whole, where a 32-pixel one would lose its foot at the window's edge.
    picture("Image6", {24, 216, 24, 24}, DecorativeIcon(0, 24), "Carta di fiori");
    picture("Image2", {16, 165, 48, 48}, DecorativeIcon(4, 48), "Ventaglio di carte");
    // The logo's neighbours stand on top of it where they overlap.
    findChild<QLabel*>("Image1")->lower();

    m_command1 = new PlainButton("Continua", QColor(239, 239, 239), QColor(220, 220, 220),
                                 QColor(160, 160, 160), this);
    m_command1->setObjectName("Command1");
    m_command1->setGeometry(320, 176, 73, 25);
    m_command1->setFont(services::Font("Verdana", 8.25));
    QPalette face = m_command1->palette();
    face.setColor(QPalette::ButtonText, DesignText);
    m_command1->setPalette(face);
    connect(m_command1, &QPushButton::clicked, this, &FrmAbout::Command1_Click);

    // The keyboard starts on "Continua", as before the links took the focus; Tab then goes to
    // the web link and the e-mail link.
    setTabOrder(m_command1, m_label4);
    setTabOrder(m_label4, m_label1);
    m_command1->setFocus();
    ReadInReadingOrder(*this);
}

void FrmAbout::Form_Load(bool SplashMode)
{
    RoundCorners(*this, 0, 0, width() + 1, height() + 1, 10, 10);
    RoundCorners(*m_command1, 0, 0, m_command1->width() + 1, m_command1->height() + 1, 10, 10);
    GradientForm(*this, m_background, Rgb(255, 255, 255), Rgb(255, 255, 255), Rgb(250, 250, 255),
                 Rgb(240, 250, 255));
    if (SplashMode)
        m_tmrExit.start();
}

void FrmAbout::CentreOnOwner(QWidget* owner)
{
    if (!owner)
        return;
    const QWidget* top = owner->window();
    move(top->geometry().center() - QPoint(width() / 2, height() / 2));
}

void FrmAbout::Command1_Click()
{
    close();
}

void FrmAbout::tmrExit_Timer()
{
    m_tmrExit.stop();
    close();
}

void FrmAbout::Label4_Click()
{
    JumpURL(maker::WebAddress);
}

void FrmAbout::Label1_Click()
{
    JumpURL("mailto:" + m_label1->text());
}

void FrmAbout::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (testAttribute(Qt::WA_TranslucentBackground))
        p.setClipRegion(mask()); // the rounded outline, around which the window stays clear
    if (!m_background.isNull())
        p.drawImage(0, 0, m_background);
    p.setPen(DesignText);
    p.drawLine(0, 160, 400, 160);
    p.drawLine(0, 216, 400, 216);
}

} // namespace quindro
