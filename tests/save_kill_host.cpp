// A real window of a thousand labels that saves its texts through Verbaris over and over, for a
// test to kill at any moment: first its two versions to FIRST and SECOND, then each in turn to
// PATH, printing "saved N" after each Save.
//   save_kill_host LIBRARY PATH FIRST SECOND
#include "TestWindow.h"
#include "Verbaris/Verbaris.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLibrary>
#include <QWidget>

#include <cstdio>
#include <vector>

namespace {

class LabelControl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString TypeName READ typeName CONSTANT)
    Q_PROPERTY(QString Name MEMBER name CONSTANT)
    Q_PROPERTY(int Index MEMBER index CONSTANT)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)

public:
    LabelControl(QLabel* label, int index, QObject* parent)
        : QObject(parent), name("lblCell"), index(index), label(label)
    {
    }
    QString typeName() const { return "Label"; }
    QString caption() const { return label->text(); }
    void setCaption(const QString& text) { label->setText(text); }

    QString name;
    int index;
    QLabel* label;
};

class Window : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QObject* Controls READ controls CONSTANT)

public:
    Window()
    {
        auto* grid = new QGridLayout(this);
        for (int i = 0; i < 1000; ++i) {
            auto* label = new QLabel(this);
            grid->addWidget(label, i / 40, i % 40);
            m_controls.items << new LabelControl(label, i, this);
        }
    }
    QObject* controls() { return &m_controls; }
    // One of two versions of every text, each a few hundred characters.
    void version(int v)
    {
        for (QObject* item : m_controls.items) {
            auto* control = static_cast<LabelControl*>(item);
            control->setCaption(QString("%1 %2 ").arg(v ? "second" : "first").arg(control->index) +
                                QString(200, QChar(v ? 'b' : 'a')));
        }
    }

private:
    testwindow::Collection m_controls;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 5)
        return 2;
    QLibrary library(QString::fromLocal8Bit(argv[1]));
    const auto getClassObject =
        reinterpret_cast<decltype(&DllGetClassObject)>(library.resolve("DllGetClassObject"));
    void* factory = nullptr;
    void* object = nullptr;
    if (!getClassObject ||
        getClassObject(verbaris::ClassId, verbaris::IID_IClassFactory, &factory) !=
            verbaris::S_OK ||
        static_cast<verbaris::IClassFactory*>(factory)->CreateInstance(
            nullptr, verbaris::IID_iLanguage, &object) != verbaris::S_OK)
        return 3;
    auto* language = static_cast<verbaris::_iLanguage*>(object);
    Window window;
    window.show();
    app.processEvents();
    const QString path = QString::fromLocal8Bit(argv[2]);
    verbaris::ErrorInfo error;
    for (int v = 0; v < 2; ++v) {
        window.version(v);
        if (language->Invoke(verbaris::DispIdSave, &window, QString::fromLocal8Bit(argv[3 + v]),
                             &error) != verbaris::S_OK)
            return 4;
    }
    // The window is shown and painted; from here on only Save runs, so that a kill lands in
    // one.
    for (int round = 0;; ++round) {
        window.version(round % 2);
        if (language->Invoke(verbaris::DispIdSave, &window, path, &error) != verbaris::S_OK) {
            std::fprintf(stderr, "%s - %d\n", qPrintable(error.description), error.number);
            return 5;
        }
        std::printf("saved %d\n", round);
        std::fflush(stdout);
    }
}

#include "save_kill_host.moc"
