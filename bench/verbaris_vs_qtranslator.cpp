// Verbaris's Load against Qt's own way of re-texting a window, on one window of 10,000 labels
// and the same 10,000 texts. Verbaris: the component's Load of a language file, through the
// library as a host calls it. Qt: a .qm that lrelease made from a .ts of the same texts, loaded
// into a QTranslator, installed, and every label's text set from it. The labels are QLabel
// widgets on one window that is not shown, each offered to Verbaris as the host model's guide
// shows: a small QObject of the label's type, name, index (-1: in no array) and caption.
//   bench_verbaris_vs_qtranslator [ROUNDS]         interleaved rounds, "key value" lines
//   bench_verbaris_vs_qtranslator --memory SIDE    one switch in this fresh process; SIDE is
//                                                  verbaris or qtranslator
// Time: each round switches both ways once; the figure is the best round. Memory: the peak
// resident memory of one switch above what the process held before it (its high-water mark
// reset through /proc/self/clear_refs), the .qm mapped and the file read included.
#include "ProcStatus.h"
#include "Verbaris/Verbaris.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int Labels = 10000;
constexpr char Context[] = "Window";

class LabelControl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString TypeName READ typeName CONSTANT)
    Q_PROPERTY(QString Name MEMBER name CONSTANT)
    Q_PROPERTY(int Index MEMBER index CONSTANT)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)

public:
    LabelControl(QString name, QLabel* label, QObject* parent)
        : QObject(parent), name(std::move(name)), label(label)
    {
    }
    QString typeName() const { return QStringLiteral("Label"); }
    QString caption() const { return label->text(); }
    void setCaption(const QString& text) { label->setText(text); }

    QString name;
    int index = -1;
    QLabel* label;
};

class ControlList : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Count READ count CONSTANT)

public:
    int count() const { return int(items.size()); }
    Q_INVOKABLE QObject* Item(int i) const { return items.value(i); }
    QList<QObject*> items;
};

class Window : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QObject* Controls READ controls CONSTANT)

public:
    Window()
    {
        for (int i = 0; i < Labels; ++i) {
            auto* label = new QLabel(this);
            m_controls.items << new LabelControl("lbl" + QString::number(i), label, this);
            labels.push_back(label);
        }
    }
    QObject* controls() { return &m_controls; }
    std::vector<QLabel*> labels;

private:
    ControlList m_controls;
};

QString Source(int i)
{
    return "Label number " + QString::number(i);
}
QString Translation(int i)
{
    return QString::fromUtf8("Etichetta numero %1 è tradotta").arg(i);
}

QString Escaped(QString text)
{
    return text.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;");
}

// The same texts for both: a language file and a .qm made by lrelease.
struct Files
{
    QTemporaryDir dir;
    QString vcb = dir.filePath("Lan-IT.vcb");
    QString qm = dir.filePath("window_it.qm");
    bool made = false;

    Files()
    {
        const QString D(QChar(0x10));
        QString language;
        QString ts =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" "
            "language=\"it_IT\">\n<context>\n<name>" +
            QString(Context) + "</name>\n";
        for (int i = 0; i < Labels; ++i) {
            language += D + "ID=" + D + "LABEL" + D + "lbl" + QString::number(i) + D +
                        Translation(i) + D + "\r\n";
            ts += "<message>\n<source>" + Escaped(Source(i)) + "</source>\n<translation>" +
                  Escaped(Translation(i)) + "</translation>\n</message>\n";
        }
        ts += "</context>\n</TS>\n";
        // What Save writes: Windows-1252 holds every one of these texts.
        QByteArray bytes;
        for (QChar c : language)
            bytes += c == QChar(0xe8) ? '\xe8' : char(c.unicode());
        const QString tsPath = dir.filePath("window_it.ts");
        if (!Write(vcb, bytes) || !Write(tsPath, ts.toUtf8()))
            return;
        const QString lrelease = QLibraryInfo::path(QLibraryInfo::BinariesPath) + "/lrelease";
        QProcess run;
        run.start(lrelease, {"-silent", tsPath, "-qm", qm});
        made = run.waitForFinished(60000) && run.exitCode() == 0 && QFile::exists(qm);
        if (!made)
            std::fprintf(stderr, "lrelease (%s) did not make the .qm: %s\n", qPrintable(lrelease),
                         run.readAllStandardError().constData());
    }

    static bool Write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }
};

verbaris::_iLanguage* MakeLanguage(QWidget* window)
{
    void* factory = nullptr;
    void* object = nullptr;
    if (DllGetClassObject(verbaris::ClassId, verbaris::IID_IClassFactory, &factory) !=
            verbaris::S_OK ||
        static_cast<verbaris::IClassFactory*>(factory)->CreateInstance(
            window, verbaris::IID_iLanguage, &object) != verbaris::S_OK)
        return nullptr;
    return static_cast<verbaris::_iLanguage*>(object);
}

void ShowSources(Window& window)
{
    for (int i = 0; i < Labels; ++i)
        window.labels[i]->setText(Source(i));
}

bool Translated(const Window& window)
{
    for (int i = 0; i < Labels; ++i)
        if (window.labels[i]->text() != Translation(i))
            return false;
    return true;
}

// The sources as a program holds them: its string literals.
std::vector<QByteArray> SourceLiterals()
{
    std::vector<QByteArray> sources;
    for (int i = 0; i < Labels; ++i)
        sources.push_back(Source(i).toUtf8());
    return sources;
}

bool LoadVerbaris(verbaris::_iLanguage* language, Window& window, const QString& path)
{
    verbaris::ErrorInfo error;
    return language->Invoke(verbaris::DispIdLoad, &window, path, &error) == verbaris::S_OK;
}

std::unique_ptr<QTranslator> LoadQt(Window& window, const QString& qm,
                                    const std::vector<QByteArray>& sources)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(qm) || !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    for (int i = 0; i < Labels; ++i)
        window.labels[i]->setText(QCoreApplication::translate(Context, sources[i].constData()));
    return translator;
}

bool ResetHighWaterMark()
{
    QFile clear("/proc/self/clear_refs");
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

int Memory(const QString& side, Window& window, const Files& files)
{
    const std::vector<QByteArray> sources = SourceLiterals();
    verbaris::_iLanguage* language = MakeLanguage(&window);
    if (!language)
        return 1;
    ShowSources(window);
    const qint64 before = StatusKb("VmRSS:");
    if (!ResetHighWaterMark())
        return 1;
    std::unique_ptr<QTranslator> translator;
    const bool ok = side == "verbaris" ? LoadVerbaris(language, window, files.vcb)
                                       : bool(translator = LoadQt(window, files.qm, sources));
    const qint64 peak = StatusKb("VmHWM:");
    if (!ok || !Translated(window))
        return 1;
    std::printf("%s_peak_kb %lld\n", qPrintable(side), static_cast<long long>(peak - before));
    translator.reset();
    language->Release();
    return 0;
}

int Rounds(int rounds, Window& window, const Files& files)
{
    const std::vector<QByteArray> sources = SourceLiterals();
    verbaris::_iLanguage* language = MakeLanguage(&window);
    if (!language)
        return 1;
    QElapsedTimer clock;
    for (int round = 0; round < rounds; ++round) {
        ShowSources(window);
        clock.start();
        const bool loaded = LoadVerbaris(language, window, files.vcb);
        const double verbarisMs = double(clock.nsecsElapsed()) / 1e6;
        if (!loaded || !Translated(window))
            return 1;

        ShowSources(window);
        clock.start();
        std::unique_ptr<QTranslator> translator = LoadQt(window, files.qm, sources);
        const double qtMs = double(clock.nsecsElapsed()) / 1e6;
        if (!translator || !Translated(window))
            return 1;
        // Installing posted a language change to the window, which Qt passes on to every
        // label: timed apart, as a program whose labels do nothing with it still pays it.
        clock.start();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        const double eventMs = double(clock.nsecsElapsed()) / 1e6;
        QCoreApplication::removeTranslator(translator.get());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        std::printf("verbaris_ms %.3f\nqtranslator_ms %.3f\nqtranslator_language_change_ms %.3f\n",
                    verbarisMs, qtMs, eventMs);
    }
    language->Release();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Files files;
    if (!files.made)
        return 1;
    Window window;
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == "--memory")
        return Memory(args[2], window, files);
    return Rounds(args.size() > 1 ? args[1].toInt() : 5, window, files);
}

#include "verbaris_vs_qtranslator.moc"
