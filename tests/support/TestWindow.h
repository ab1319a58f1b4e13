/*
 * Models a window as plain QObjects whose properties and invokable methods can be reached by name
 * through Qt's meta-object system. Window::add creates a control and appends it to the Collection
 * that Controls returns, and Everything calls it once for each of its controls, so the order of
 * its members is the order in the collection. A caption or text is one field with two ways in: a
 * test may change it through the property and read it from the member, or the reverse.
 */
#pragma once

#include <QObject>
#include <QStringList>
#include <QVariant>

// A host window holding every control type a language file knows, plain and in arrays, as a
// program using Verbaris would describe its own window.
namespace testwindow {

class Control : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString TypeName MEMBER typeName CONSTANT)
    Q_PROPERTY(QString Name MEMBER name CONSTANT)
    Q_PROPERTY(QVariant Index MEMBER index CONSTANT)

public:
    // Without an index the QVariant stays invalid, which tells a plain control from element 0 of
    // an array: isValid differs for the two, while toInt gives 0 for both.
    Control(QString type, QString n, QVariant i = {}) : typeName(type), name(n), index(i) {}
    QString typeName, name;
    QVariant index;
};

class Captioned : public Control
{
    Q_OBJECT
    Q_PROPERTY(QString Caption MEMBER caption)

public:
    Captioned(QString type, QString n, QString c, QVariant i = {}) : Control(type, n, i), caption(c)
    {
    }
    QString caption;
};

class TextBox : public Control
{
    Q_OBJECT
    Q_PROPERTY(QString Text MEMBER text)

public:
    TextBox(QString n, QString t, QVariant i = {}) : Control("TextBox", n, i), text(t) {}
    QString text;
};

class Item : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Caption MEMBER caption)

public:
    explicit Item(QString c) : caption(c) {}
    QString caption;
};

// Items numbered from 1, like a toolbar's buttons and a tab strip's tabs.
class Items : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Count READ Count)

public:
    explicit Items(QStringList captions)
    {
        // The class name is qualified because inside Items a bare Item means the method below.
        for (const QString& c : captions)
            items << new testwindow::Item(c);
    }
    // The items have no QObject parent, so nothing else deletes them.
    ~Items() override { qDeleteAll(items); }
    int Count() const { return int(items.size()); }
    Q_INVOKABLE QObject* Item(int k) const
    {
        // With three captions, Item(1) is items[0] and Item(3) is items[2]; 0 and 4 give null.
        return k >= 1 && k <= Count() ? items[k - 1] : nullptr;
    }
    QList<testwindow::Item*> items;
};

// Tabs and Buttons are the same list under two names, whatever the control's type.
class Listed : public Control
{
    Q_OBJECT
    Q_PROPERTY(QObject* Tabs READ list)
    Q_PROPERTY(QObject* Buttons READ list)

public:
    Listed(QString type, QString n, QStringList captions, QVariant i = {})
        : Control(type, n, i), items(captions)
    {
    }
    QObject* list() { return &items; }
    QStringList captions() const
    {
        QStringList c;
        for (auto* item : items.items)
            c << item->caption;
        return c;
    }
    Items items;
};

class SSTab : public Control
{
    Q_OBJECT
    Q_PROPERTY(int Tabs READ Tabs)

public:
    SSTab(QString n, QStringList c) : Control("SSTab", n), captions(c) {}
    int Tabs() const { return int(captions.size()); }
    // Tabs count from 0 here, unlike in Items; value gives an empty string for a k out of range.
    Q_INVOKABLE QString TabCaption(int k) const { return captions.value(k); }
    Q_INVOKABLE void setTabCaption(int k, const QString& c) { captions[k] = c; }
    QStringList captions;
};

class Collection : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Count READ Count)

public:
    int Count() const { return int(items.size()); }
    // Counts from 0, and gives null past either end.
    Q_INVOKABLE QObject* Item(int i) const { return items.value(i); }
    QList<QObject*> items;
};

class Window : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* Controls READ Controls)

public:
    // The collection only lists the controls; the window owns them, so each must come from new and
    // be deleted nowhere else.
    ~Window() override { qDeleteAll(controls.items); }
    QObject* Controls() { return &controls; }
    template <class T, class... A> T* add(A&&... args)
    {
        auto* c = new T(std::forward<A>(args)...);
        controls.items << c;
        return c;
    }
    Collection controls;
};

// Every type, plain and in arrays, in a fixed order.
struct Everything
{
    // Must stay the first member: members are initialised in order of declaration, and each
    // initialiser below calls window.add.
    Window window;
    Captioned* frame = window.add<Captioned>("Frame", "fraMain", "Main frame");
    Captioned* label = window.add<Captioned>("Label", "lblHello", "Hello");
    Captioned* label0 = window.add<Captioned>("Label", "lblRow", "Row zero", 0);
    // Index 1 is left out, so the array has a gap between its two elements.
    Captioned* label2 = window.add<Captioned>("Label", "lblRow", "Row two", 2);
    Captioned* button = window.add<Captioned>("CommandButton", "cmdOk", "OK");
    Control* timer = window.add<Control>("Timer", "tmrTick");
    Captioned* menu = window.add<Captioned>("Menu", "mnuFile", "File", 0);
    Captioned* separator = window.add<Captioned>("Menu", "mnuFile", "-", 1);
    TextBox* text = window.add<TextBox>("txtNote", "first line\r\nsecond line");
    TextBox* text0 = window.add<TextBox>("txtCell", "cell 0", 0);
    TextBox* text1 = window.add<TextBox>("txtCell", "cell 1", 1);
    TextBox* text2 = window.add<TextBox>("txtCell", "cell 2", 2);
    Captioned* option = window.add<Captioned>("OptionButton", "optFast", "Fast");
    Captioned* check = window.add<Captioned>("CheckBox", "chkSound", "Sound");
    Captioned* data = window.add<Captioned>("Data", "datScores", "Scores");
    Control* language = window.add<Control>("Language", "lanOther");
    Control* component = window.add<Control>("iLanguage", "iLanguage1");
    Listed* tabstrip =
        window.add<Listed>("TabStrip", "tabPages", QStringList{"One", "Two", "Three"});
    SSTab* sstab = window.add<SSTab>("sstOptions", QStringList{"General", "Sound", "Cards"});
    Listed* toolbar = window.add<Listed>("Toolbar", "tbrMain", QStringList{"Deal", "Undo"});

    // Every text of the window, in a fixed order, for comparing two windows.
    QStringList texts() const
    {
        // The timer, language and component have no text and are left out. A strip's captions are
        // joined into one entry, such as One|Two|Three.
        return {frame->caption,
                label->caption,
                label0->caption,
                label2->caption,
                button->caption,
                menu->caption,
                separator->caption,
                text->text,
                text0->text,
                text1->text,
                text2->text,
                option->caption,
                check->caption,
                data->caption,
                tabstrip->captions().join('|'),
                sstab->captions.join('|'),
                toolbar->captions().join('|')};
    }
};

} // namespace testwindow
