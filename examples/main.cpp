// Places the Verbaris control on a window, saves the window's texts to a language file,
// changes them, loads the file back and checks that every text returned. Exit status 0 when
// they all did. With an argument, the language file is written there and kept.
// First, to show that the installed header needs nothing before it.
#include <Verbaris/Verbaris.h>

#include "ExampleWindow.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

namespace {

// The host side of registration: the library tells which class id its class name has.
struct ClassTable
{
    QByteArray languageClassId;

    static verbaris::HRESULT Register(void* context, const char* className, const char* classId)
    {
        if (std::strcmp(className, verbaris::ClassName) == 0)
            static_cast<ClassTable*>(context)->languageClassId = classId;
        return verbaris::S_OK;
    }
    static verbaris::HRESULT Unregister(void*, const char*, const char*) { return verbaris::S_OK; }
};

QStringList saveFailures;
void CollectSaveFailure(const QString& message)
{
    saveFailures << message;
}

// A new control on window, through the class factory of the registered class.
verbaris::_iLanguage* CreateControl(const ClassTable& classes, QWidget* window)
{
    void* factory = nullptr;
    if (DllGetClassObject(classes.languageClassId.constData(), verbaris::IID_IClassFactory,
                          &factory) != verbaris::S_OK)
        return nullptr;
    void* control = nullptr;
    if (static_cast<verbaris::IClassFactory*>(factory)->CreateInstance(
            window, verbaris::IID__iLanguage, &control) != verbaris::S_OK)
        return nullptr;
    return static_cast<verbaris::_iLanguage*>(control);
}

int Fail(const QString& why)
{
    std::fprintf(stderr, "verbaris_example: %s\n", qPrintable(why));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ExampleWindow window;

    ClassTable classes;
    const verbaris::Registrar registrar{&classes, &ClassTable::Register, &ClassTable::Unregister};
    if (DllRegisterServer(&registrar) != verbaris::S_OK || classes.languageClassId.isEmpty())
        return Fail("the library registered no language control");
    verbaris::_iLanguage* language = CreateControl(classes, &window);
    if (!language)
        return Fail("no language control could be created");
    // Save reports a failure in a message box; here it is collected instead.
    VerbarisSetFailureReporter(&CollectSaveFailure);

    QTemporaryDir folder;
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : folder.filePath("Lan-EX.vcb");
    const QStringList original = window.texts();
    language->Invoke(verbaris::DispIdSave, &window, path, nullptr);
    if (!saveFailures.isEmpty())
        return Fail("Save failed: " + saveFailures.join("; "));

    window.changeTexts();
    if (window.texts() == original)
        return Fail("the texts did not change");
    verbaris::ErrorInfo error;
    if (language->Invoke(verbaris::DispIdLoad, &window, path, &error) != verbaris::S_OK)
        return Fail("Load failed: " + error.description + " - " + QString::number(error.number));

    const QStringList loaded = window.texts();
    language->Release();
    if (DllCanUnloadNow() != verbaris::S_OK)
        return Fail("the library is still in use after Release");
    int wrong = 0;
    for (int i = 0; i < original.size(); ++i)
        if (loaded.value(i) != original[i]) {
            std::fprintf(stderr, "text %d: \"%s\" instead of \"%s\"\n", i, qPrintable(loaded[i]),
                         qPrintable(original[i]));
            ++wrong;
        }
    if (wrong != 0)
        return Fail(QString("%1 of %2 texts did not come back").arg(wrong).arg(original.size()));
    std::printf("verbaris_example: %lld texts saved, changed and loaded back\n",
                static_cast<long long>(original.size()));
    return 0;
}
