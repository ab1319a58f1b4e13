#include "iLanguage.h"

#include "LanguageFile.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>

#include <QMutex>

#include <new>
#include <optional>

namespace {

using LegacyReporter = void (*)(const QString&);
using Reporter = void (*)(void*, const verbaris::ErrorInfo&);

// Where Save's failures go when its caller gives no ErrorInfo: one reporter at a time, set
// and read together.
struct FailureReporter
{
    LegacyReporter legacy = nullptr;
    Reporter reporter = nullptr;
    void* context = nullptr;
};
QBasicMutex reporterLock;
FailureReporter failureReporter;

FailureReporter CurrentReporter()
{
    const QMutexLocker locker(&reporterLock);
    return failureReporter;
}

void SetReporter(const FailureReporter& reporter)
{
    const QMutexLocker locker(&reporterLock);
    failureReporter = reporter;
}

void ReportFailure(const verbaris::Failure& failure)
{
    const QString message = failure.description + " - " + QString::number(failure.number);
    const FailureReporter current = CurrentReporter();
    if (current.reporter) {
        current.reporter(current.context, {failure.number, failure.description});
        return;
    }
    if (current.legacy) {
        current.legacy(message);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Verbaris"), message, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// Whatever goes wrong inside a call ends as its failure: nothing is thrown to the host.
template <class Call> std::optional<verbaris::Failure> Guarded(Call call)
{
    try {
        return call();
    } catch (const verbaris::Failure& failure) {
        return failure;
    } catch (const std::bad_alloc&) {
        return verbaris::errors::OutOfMemory();
    } catch (...) {
        return verbaris::errors::Internal();
    }
}

QPixmap DrawIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawing uses a 16-unit square: at size 32 the factor is 2, so the bubble's 15 by 11 body
    // covers 30 by 22 pixels.
    p.scale(size / 16.0, size / 16.0);
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(0.5, 0.5, 15, 11), 3, 3);
    bubble.moveTo(4, 11);
    bubble.lineTo(3, 15.5);
    bubble.lineTo(8, 11);
    p.setPen(QPen(QColor(20, 60, 140), 1));
    p.setBrush(QColor(70, 130, 220));
    // The tail starts at y 11, inside the body ending at 11.5; merging them leaves no seam.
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
    SetReporter({reporter, nullptr, nullptr});
}

extern "C" void VerbarisSetFailureReporterWithContext(Reporter reporter, void* context)
{
    SetReporter({nullptr, reporter, reporter ? context : nullptr});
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
    // The resize leads to another resizeEvent, where this test fails and the recursion ends.
    if (size() != QSize(Size, Size))
        resize(Size, Size);
}

bool iLanguage::Load(QObject* Frm, const QString& PtLv, verbaris::ErrorInfo* error)
{
    using namespace verbaris::file;
    // The report is made inside the guard too: its words need memory.
    std::optional<LoadOutcome> outcome;
    const std::optional<verbaris::Failure> failure = Guarded([&] {
        LoadReport report;
        const std::optional<verbaris::Failure> applied =
            ApplyFile(Frm, FileText(ReadBytes(PtLv)), &report);
        if (!applied)
            outcome = Told(report);
        return applied;
    });
    if (failure) {
        if (error)
            Fill(*error, *failure);
        return false;
    }
    if (error)
        Fill(*error, {outcome->number, outcome->description});
    return !outcome->failed;
}

bool iLanguage::Save(QObject* Frm, const QString& PtLv, verbaris::ErrorInfo* error)
{
    using namespace verbaris::file;
    const std::optional<verbaris::Failure> failure = Guarded([&] {
        // Every text is read, and checked, before the file is touched.
        const SaveResult saved = SaveText(Frm);
        if (saved.failure)
            return saved.failure;
        try {
            WriteBytes(PtLv, saved.bytes);
        } catch (const verbaris::Failure& fileFailure) {
            return std::optional(verbaris::errors::OnFile(fileFailure, PtLv));
        }
        return std::optional<verbaris::Failure>();
    });
    if (!failure)
        return true;
    if (error) {
        Fill(*error, *failure);
        return false;
    }
    // Even the box may find no memory: the caller, who gave no ErrorInfo, then learns nothing.
    Guarded([&] {
        ReportFailure(*failure);
        return std::optional<verbaris::Failure>();
    });
    return true;
}

void iLanguage::Fill(verbaris::ErrorInfo& error, const verbaris::Failure& failure)
{
    try {
        error = {failure.number, failure.description};
    } catch (const std::bad_alloc&) {
        error.number = failure.number;
    }
}
