#include "iLanguage.h"

#include "LanguageFile.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>

#include <atomic>

namespace {

std::atomic<void (*)(const QString&)> failureReporter = nullptr;

void ReportFailure(const verbaris::Failure& failure)
{
    const QString message = failure.description + " - " + QString::number(failure.number);
    if (const auto reporter = failureReporter.load()) {
        reporter(message);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Verbaris"), message, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QPixmap DrawIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(0.5, 0.5, 15, 11), 3, 3);
    bubble.moveTo(4, 11);
    bubble.lineTo(3, 15.5);
    bubble.lineTo(8, 11);
    p.setPen(QPen(QColor(20, 60, 140), 1));
    p.setBrush(QColor(70, 130, 220));
    p.drawPath(bubble.simplified());
    QFont font("DejaVu Sans");
    font.setPixelSize(8);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0.5, 0.5, 15, 11), Qt::AlignCenter, "Ab");
    return pixmap;
}

} // namespace

QIcon VerbarisIcon()
{
    QIcon icon;
    icon.addPixmap(DrawIcon(16));
    icon.addPixmap(DrawIcon(32));
    return icon;
}

extern "C" void VerbarisSetFailureReporter(void (*reporter)(const QString&))
{
    failureReporter = reporter;
}

iLanguage::iLanguage(QWidget* parent) : QWidget(parent), m_image1(new QLabel(this))
{
    setObjectName("iLanguage");
    m_image1->setObjectName("Image1");
    m_image1->setGeometry(0, 0, Size, Size);
    setFixedSize(Size, Size);
    // A helper of the window, not something to show on it.
    setVisible(false);
}

void iLanguage::showEvent(QShowEvent* event)
{
    // Drawn when first shown: on a window that never shows the control it costs nothing.
    if (m_image1->pixmap().isNull())
        m_image1->setPixmap(VerbarisIcon().pixmap(Size, Size));
    QWidget::showEvent(event);
}

void iLanguage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (size() != QSize(Size, Size))
        resize(Size, Size);
}

bool iLanguage::Load(QObject* Frm, const QString& PtLv, verbaris::ErrorInfo* error)
{
    using namespace verbaris::file;
    std::optional<verbaris::Failure> failure;
    LoadReport report;
    try {
        failure = ApplyFile(Frm, FileText(ReadBytes(PtLv)), &report);
    } catch (const verbaris::Failure& fileFailure) {
        failure = fileFailure;
    }
    if (failure) {
        if (error)
            *error = {failure->number, failure->description};
        return false;
    }
    const LoadOutcome outcome = Told(report);
    if (error)
        *error = {outcome.number, outcome.description};
    return !outcome.failed;
}

void iLanguage::Save(QObject* Frm, const QString& PtLv)
{
    // Every text is read, and read back, before the file is touched.
    const verbaris::file::SaveResult saved = verbaris::file::SaveText(Frm);
    if (saved.failure) {
        ReportFailure(*saved.failure);
        return;
    }
    try {
        verbaris::file::WriteBytes(PtLv, saved.bytes);
    } catch (const verbaris::Failure& failure) {
        ReportFailure(failure);
    }
}
